#include "platform/audio/RegisterAudio.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

void RegisterAudioComponents(TypeRegistry& registry) {
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause)
        .Call<std::string>("PlayOneShot", [](AudioSource& s, std::string clip) { s.PlayOneShot(clip); })
        .Call<std::string>("SetClip", [](AudioSource& s, std::string clip) { s.clip = std::move(clip); })
        .Call<bool>("SetMute", [](AudioSource& s, bool mute) { s.mute = mute; })
        .Call<bool>("SetLoop", [](AudioSource& s, bool loop) { s.loop = loop; })
        .Call<float>("SetVolume", [](AudioSource& s, float volume) { s.volume = volume; })
        .Call<float>("SetPitch", [](AudioSource& s, float pitch) { s.pitch = pitch; })
        .Call<float>("SetTime", [](AudioSource& s, float seconds) { s.SetTime(seconds); });
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace engine
