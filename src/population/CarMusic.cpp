#include "population/CarMusic.h"

#include "core/Utils.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace game {

using namespace engine;

void CarMusic::OnEnable() {
    _audioSource = GetComponent<AudioSource>();
    // A fresh generator seeded from the clock: every start of the radio
    // shuffles anew, while a headless run (fixed frame step) stays repeatable.
    const Clock& clock = Time();
    uint64_t seed = world().Options().seed ^ (static_cast<uint64_t>(clock.frameCount) * 0x9E3779B97F4A7C15ull) ^
                    static_cast<uint64_t>(static_cast<double>(clock.unscaledTime) * 1e6);
    Random rng(seed);
    Utils::Shuffler(rng, carSongs);
    currentIndex = 0;
    PlaySong();
}

void CarMusic::Update() {
    AudioSource* source = _audioSource.Get();
    if (source && !source->isPlaying()) Next();
}

void CarMusic::PlaySong() {
    AudioSource* source = _audioSource.Get();
    if (!source || carSongs.empty()) return;
    if (currentIndex < 0 || currentIndex >= static_cast<int>(carSongs.size())) currentIndex = 0;
    source->clip = carSongs[static_cast<size_t>(currentIndex)];
    source->Play();
}

void CarMusic::Next() {
    if (carSongs.empty()) return;
    currentIndex = currentIndex + 1 >= static_cast<int>(carSongs.size()) ? 0 : currentIndex + 1;
    PlaySong();
}

void CarMusic::Perv() {
    if (carSongs.empty()) return;
    currentIndex = currentIndex - 1 < 0 ? static_cast<int>(carSongs.size()) - 1 : currentIndex - 1;
    PlaySong();
}

void CarMusic::TogglePlayPause() {
    Toggle* toggle = radioToggle.Get();
    if (!toggle) return;
    const bool on = toggle->isOn();
    if (AudioSource* source = _audioSource.Get()) source->mute = !on;
    if (Image* mark = checkMark.Get()) {
        size_t entry = on ? 0 : 1;
        if (entry < radioControls.size()) mark->sprite = radioControls[entry];
    }
    if (Image* off = radioOffImage.Get()) off->gameObject().SetActive(!on);
}

}  // namespace game
