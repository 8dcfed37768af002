#pragma once
// The settings panel's two volume sliders, persisted and applied to the
// audio mixers in decibels (20 log10 of the slider value). The stored
// volumes also reach the mixers when the panel is enabled, so they hold from
// the start whether or not the sliders' change events are wired.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Slider;
}

namespace game {

class AudioSettings : public engine::Component {
public:
    engine::Ref<engine::Slider> musicSlider, sfxSlider;
    std::string musicMixer = "Main";  // mixer names with "MusicVol" / "SFXVol"
    std::string sfxMixer = "Main";

    void OnEnable() override;
    void SetMusic();
    void SetSFX();

    // 20 log10(value): 0.5 gives about -6.02 dB, 0 gives minus infinity.
    static float ToDecibels(float value);

private:
    void Apply(const std::string& mixer, const char* parameter, float value);
};

}  // namespace game
