#pragma once
// The car radio: a shuffled playlist played through the object's sound
// source, with next, previous and an on/off toggle (muting keeps the playlist
// running, so the songs go on advancing while the radio is off).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
class Image;
class Toggle;
}  // namespace engine

namespace game {

class CarMusic : public engine::Component {
public:
    std::vector<std::string> carSongs;  // clip names
    engine::Ref<engine::Toggle> radioToggle;
    engine::Ref<engine::Image> checkMark;
    engine::Ref<engine::Image> radioOffImage;
    std::vector<std::string> radioControls;  // sprites: 0 while on, 1 while off
    int currentIndex = 0;
    engine::Ref<engine::AudioSource> _audioSource;

    // Finds the sound source, shuffles the playlist and plays its first song.
    void OnEnable() override;
    void Update() override;

    void PlaySong();
    void Next();
    void Perv();
    void TogglePlayPause();
};

}  // namespace game
