/*
 * Moves two volumes between the stored prefs, the sliders and the audio mixers. OnEnable goes from
 * prefs to sliders and mixers, while SetMusic and SetSFX go from a slider to its pref and mixer;
 * both ways end in Apply, which converts to decibels.
 */
#include "core/AudioSettings.h"

#include <cmath>
#include <limits>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Slider.h"

namespace game {

using namespace engine;

float AudioSettings::ToDecibels(float value) {
    // The logarithm has no finite value at 0 or below, so these become silence. A value of 1 gives
    // 0 dB and 0.1 gives -20.
    if (value <= 0) return -std::numeric_limits<float>::infinity();
    return 20.0f * std::log10(value);
}

void AudioSettings::OnEnable() {
    // With nothing stored the volume is 1, which is 0 dB.
    float music = world().prefs.GetFloat("MusicPrefs", 1);
    float sfx = world().prefs.GetFloat("SFXPrefs", 1);
    if (Slider* s = musicSlider.Get()) s->SetValue(music);
    if (Slider* s = sfxSlider.Get()) s->SetValue(sfx);
    Apply(musicMixer, "MusicVol", music);
    Apply(sfxMixer, "SFXVol", sfx);
}

void AudioSettings::SetMusic() {
    Slider* s = musicSlider.Get();
    if (!s) return;
    world().prefs.SetFloat("MusicPrefs", s->value());
    Apply(musicMixer, "MusicVol", s->value());
}

void AudioSettings::SetSFX() {
    Slider* s = sfxSlider.Get();
    if (!s) return;
    world().prefs.SetFloat("SFXPrefs", s->value());
    Apply(sfxMixer, "SFXVol", s->value());
}

void AudioSettings::Apply(const std::string& mixer, const char* parameter, float value) {
    AudioMixer* m = world().System<AudioSystem>().FindMixer(mixer);
    if (!m) {
        Log::Warning("AudioSettings: no audio mixer named '" + mixer + "'");
        return;
    }
    m->SetFloat(parameter, ToDecibels(value));
}

}  // namespace game
