/*
 * Turns a source's settings into voices held by the world's AudioSystem; the source itself keeps
 * only the id of its main voice and a pending start time. Play and PlayOneShot look a clip up by
 * name and start a voice, while stopping, pausing and isPlaying cover all voices owned by this
 * source. AudioSystem drops a finished voice without telling the source, so the stored id can
 * outlive its voice and code that uses it must cope with an id that is no longer found.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace engine {

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

namespace {
// A hidden source would play on unheard of and outlive its Stop; refuse, as the engine we model does.
bool CanPlay(const AudioSource& source, AudioSystem& audio) {
    if (source.IsActiveAndEnabled()) return true;
    audio.WarnOnce("disabled:" + source.gameObject().Path(),
                   "Audio: cannot play a disabled audio source ('" + source.gameObject().Path() + "')");
    return false;
}
}  // namespace

void AudioSource::Play() {
    AudioSystem& audio = world().System<AudioSystem>();
    if (!CanPlay(*this, audio)) return;
    // Only the main voice is replaced; one-shots already started play on.
    if (mainVoice) audio.StopVoice(mainVoice);
    mainVoice = 0;
    auto c = audio.FindClip(clip);
    // The start time is used up even if the clip is not found, so one SetTime affects one Play.
    float from = startTime;
    startTime = 0;
    if (c) mainVoice = audio.StartVoice(*this, std::move(c), false, 1, from);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    AudioSystem& audio = world().System<AudioSystem>();
    if (!CanPlay(*this, audio)) return;
    if (auto c = audio.FindClip(clipName))
        audio.StartVoice(*this, std::move(c), true, std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0, 0);
}

void AudioSource::Stop() {
    // FindSystem: a source torn down with its world must not create the service anew.
    if (AudioSystem* audio = world().FindSystem<AudioSystem>()) audio->StopVoices(*this);
    mainVoice = 0;
    startTime = 0;
}

void AudioSource::Pause() { world().System<AudioSystem>().PauseVoices(*this, true); }

void AudioSource::UnPause() { world().System<AudioSystem>().PauseVoices(*this, false); }

bool AudioSource::isPlaying() const { return world().System<AudioSystem>().IsPlaying(*this); }

float AudioSource::time() const {
    float t = mainVoice ? world().System<AudioSystem>().VoiceTime(mainVoice) : -1;
    // VoiceTime gives -1 once the voice has ended, and the pending start time answers instead.
    return t >= 0 ? t : startTime;
}

void AudioSource::SetTime(float seconds) {
    float length = clipLength();
    // Without a clip the length is 0, so the time becomes 0; with a 2 s clip, 5 becomes 2.
    float t = std::isfinite(seconds) ? math::Clamp(seconds, 0.0f, length) : 0.0f;
    AudioSystem& audio = world().System<AudioSystem>();
    if (mainVoice && audio.HasVoice(mainVoice)) audio.SeekVoice(mainVoice, t);
    else startTime = t;
}

float AudioSource::clipLength() const {
    if (clip.empty()) return 0;
    auto c = world().System<AudioSystem>().FindClip(clip);
    return c ? c->length() : 0;
}

void AudioSource::PlayClipAtPoint(std::string_view clipName, const Vector3& position, float volume) {
    World* w = World::Current();
    // Checked first, so that an unknown clip leaves no object behind.
    if (!w || !w->System<AudioSystem>().FindClip(clipName)) return;
    GameObject* object = w->CreateGameObject("One shot audio");
    object->transform().SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = std::string(clipName);
    source->volume = volume;
    source->spatialBlend = 1;
    source->Play();
    w->System<AudioSystem>().DestroyWhenSilent(*source);
}

}  // namespace engine
