#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace engine {

AudioSystem::AudioSystem(World& w) : world(w), device(std::make_unique<NullAudioDevice>()) {
    std::filesystem::path dir = world.ContentDir() / "sounds";
    std::filesystem::path file = dir / "sounds.json";
    if (!std::filesystem::exists(file)) return;  // a content set without sounds plays nothing
    Result<nlohmann::json> read = SceneLoader::ReadJsonFile(file);
    if (!read.ok()) {
        Log::Error("Sounds not loaded: " + read.ErrorText());
        return;
    }
    const nlohmann::json& document = read.value;
    LoadContext ctx(world, "sounds/sounds.json");
    if (!document.is_object()) {
        ctx.Error("a sounds file is an object with \"clips\" and \"mixers\"");
    } else {
        for (auto it = document.begin(); it != document.end(); ++it)
            if (it.key() != "clips" && it.key() != "mixers") {
                LoadContext::Scope scope(ctx, it.key());
                ctx.Error("unknown key");
            }
        if (document.contains("clips")) clips.Load(document["clips"], dir, ctx);
        if (document.contains("mixers")) LoadMixers(document["mixers"], ctx);
    }
    for (const auto& e : ctx.Errors()) Log::Error(e);
}

AudioSystem::~AudioSystem() {
    // The device thread must be gone before the voices it reads.
    if (device) device->Stop();
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(std::string_view name) {
    if (name.empty()) return nullptr;
    auto clip = clips.Find(name);
    if (!clip) WarnOnce("clip:" + std::string(name), "Audio: no clip named '" + std::string(name) + "'");
    return clip;
}

AudioMixer* AudioSystem::FindMixer(std::string_view name) const {
    for (const auto& m : mixers)
        if (m->name() == name) return m.get();
    return nullptr;
}

AudioMixer& AudioSystem::AddMixer(std::string name) {
    // Each mixer is allocated on its own, so the pointers that voices keep to it stay valid when
    // this vector grows.
    mixers.push_back(std::make_unique<AudioMixer>(std::move(name)));
    return *mixers.back();
}

void AudioSystem::LoadMixers(const nlohmann::json& list, LoadContext& ctx) {
    LoadContext::Scope scope(ctx, "mixers");
    if (!list.is_array()) {
        ctx.Error("expected an array of mixers");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
        const auto& m = list[i];
        if (!m.is_object() || !m.contains("name") || !m["name"].is_string() || !m.contains("groups") ||
            !m["groups"].is_array()) {
            ctx.Error("a mixer is an object with a \"name\" and a \"groups\" array");
            continue;
        }
        std::string name = m["name"].get<std::string>();
        if (FindMixer(name)) {
            ctx.Error("the mixer '" + name + "' is declared twice");
            continue;
        }
        // The mixer exists before its groups are read, so a bad group costs only itself and the
        // groups that name it as parent.
        AudioMixer& mixer = AddMixer(name);
        LoadContext::Scope groups(ctx, "groups");
        for (size_t g = 0; g < m["groups"].size(); ++g) {
            LoadContext::Scope groupScope(ctx, "[" + std::to_string(g) + "]");
            const auto& group = m["groups"][g];
            if (!group.is_object() || !group.contains("name") || !group["name"].is_string()) {
                ctx.Error("a group is an object with a \"name\"");
                continue;
            }
            for (auto it = group.begin(); it != group.end(); ++it)
                if (it.key() != "name" && it.key() != "parent" && it.key() != "volume" && it.key() != "exposed") {
                    LoadContext::Scope key(ctx, it.key());
                    ctx.Error("unknown key");
                }
            std::string groupName = group["name"].get<std::string>();
            if (mixer.FindGroup(groupName) >= 0) {
                ctx.Error("the group '" + groupName + "' is declared twice in this mixer");
                continue;
            }
            int parent = -1;
            if (group.contains("parent")) {
                LoadContext::Scope key(ctx, "parent");
                // FindGroup sees only the groups added so far, so a parent must come earlier in
                // the array. This also rules out cycles in the tree. Without a "parent" key the
                // index stays -1, a root.
                parent = group["parent"].is_string() ? mixer.FindGroup(group["parent"].get<std::string>()) : -1;
                if (parent < 0) {
                    ctx.Error("must name a group declared before this one");
                    continue;
                }
            }
            float volume = 0;
            if (group.contains("volume")) {
                LoadContext::Scope key(ctx, "volume");
                if (group["volume"].is_number() && std::isfinite(group["volume"].get<float>())) {
                    volume = group["volume"].get<float>();
                } else {
                    ctx.Error("expected decibels");
                    continue;
                }
            }
            int index = mixer.AddGroup(groupName, parent, volume);
            if (group.contains("exposed")) {
                LoadContext::Scope key(ctx, "exposed");
                // The group itself is kept when its parameter is refused.
                if (!group["exposed"].is_string() || !mixer.ExposeVolume(group["exposed"].get<std::string>(), index))
                    ctx.Error("must be a parameter name not yet used in this mixer");
            }
        }
    }
}

void AudioSystem::SetMasterVolume(float volume) {
    // A NaN or infinite volume is ignored and the previous one stays in force.
    if (std::isfinite(volume)) masterVolume = math::Clamp01(volume);
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> next) {
    // The old device's callback reads this object's voices, so it is stopped before the pointer to
    // it is replaced.
    if (device) device->Stop();
    device = next ? std::move(next) : std::make_unique<NullAudioDevice>();
    if (!device->Start([this](float* out, int frames, int rate) { MixInto(out, frames, rate); })) {
        Log::Warning("Audio device '" + std::string(device->Name()) + "' did not start; playing silently");
        device = std::make_unique<NullAudioDevice>();
    }
}

void AudioSystem::WarnOnce(const std::string& key, const std::string& text) {
    // insert reports whether the key was new. Callers prefix their keys ("clip:", "group:",
    // "disabled:") so that a clip and a group of the same name each get their warning.
    if (warned.insert(key).second) Log::Warning(text);
}

// The caller must hold the mutex, and may use the pointer only until voices are added or erased,
// since they live in a vector.
AudioSystem::Voice* AudioSystem::FindVoice(uint64_t id) {
    for (auto& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::FindVoice(uint64_t id) const {
    for (const auto& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioSystem::ResolveGroup(Voice& voice, const std::string& groupName) {
    // The name is stored even when the search below fails. Sync compares it with the source's
    // name, so a failed search is not repeated every frame.
    voice.groupName = groupName;
    voice.mixer = nullptr;
    voice.group = -1;
    if (groupName.empty()) return;
    // The split is at the first slash: "Main/Music" looks for the group "Music" in the mixer
    // "Main" only, while "Music" tries every mixer in the order they were added.
    size_t slash = groupName.find('/');
    for (const auto& m : mixers) {
        std::string_view group = groupName;
        if (slash != std::string::npos) {
            if (m->name() != std::string_view(groupName).substr(0, slash)) continue;
            group = std::string_view(groupName).substr(slash + 1);
        }
        if (int g = m->FindGroup(group); g >= 0) {
            voice.mixer = m.get();
            voice.group = g;
            return;
        }
    }
    WarnOnce("group:" + groupName, "Audio: no mixer group named '" + groupName + "'; playing it unmixed");
}

void AudioSystem::AddListener(AudioListener& listener) {
    for (const auto& l : listeners)
        if (l.Get() == &listener) return;
    listeners.emplace_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    // References whose listener no longer exists are swept out on the same pass.
    std::erase_if(listeners, [&](const Ref<AudioListener>& l) { return !l || l.Get() == &listener; });
}

bool AudioSystem::ListenerPose(Vector3& position, Vector3& right) {
    // With several listeners enabled, the one that joined first is used.
    for (const auto& l : listeners)
        if (AudioListener* listener = l.Get(); listener && listener->IsActiveAndEnabled()) {
            position = listener->transform().position();
            right = listener->transform().right();
            return true;
        }
    return false;
}

// Copies everything the mixer needs from the source into the voice, so that the device thread does
// not have to touch the source. Both callers, StartVoice and AfterLateUpdate, hold the mutex.
void AudioSystem::Sync(Voice& voice, const AudioSource& source, const Vector3* listenerPosition,
                       const Vector3& listenerRight) {
    // The source's volume is held to 0..1 before scaling, and NaN or infinity counts as 0. A
    // one-shot's scale comes after the limit, so volume 1 with scale 2 gives 2.
    voice.volume = std::max(0.0f, std::isfinite(source.volume) ? std::min(source.volume, 1.0f) : 0.0f) *
                   voice.volumeScale;
    voice.pitch = std::isfinite(source.pitch) ? math::Clamp(source.pitch, -3.0f, 3.0f) : 1.0f;
    voice.mute = source.mute;
    // A one-shot keeps loop false, so it ends after one pass even on a looping source.
    if (!voice.oneShot) voice.loop = source.loop;
    if (voice.groupName != source.outputAudioMixerGroup) ResolveGroup(voice, source.outputAudioMixerGroup);
    float blend = math::Clamp01(source.spatialBlend);
    // Full gain on both sides is the result for a 2D source, or when no listener is enabled.
    voice.gainLeft = voice.gainRight = 1;
    if (blend <= 0 || !listenerPosition) return;
    Vector3 offset = source.transform().position() - *listenerPosition;
    float distance = math::Length(offset);
    // The floor of 0.01 keeps the division below away from zero, and max(nearest, maxDistance)
    // keeps the clamp's bounds in order. With distances 1 and 500, a source 4 away gets 1/4, one
    // at 0.5 gets 1, and one at 1000 gets 1/500.
    float nearest = std::max(source.minDistance, 0.01f);
    float attenuation = nearest / math::Clamp(distance, nearest, std::max(nearest, source.maxDistance));
    // The pan is the cosine between the direction to the source and the listener's right: 1 is
    // fully right, -1 fully left. At almost no distance there is no direction to divide out, so it
    // is centred.
    float pan = distance > math::Epsilon ? math::Clamp(math::Dot(offset / distance, listenerRight), -1.0f, 1.0f) : 0;
    // Panning only lowers the far side: pan 0.5 halves the left gain and leaves the right at the
    // full attenuation.
    float left = attenuation * (1 - std::max(pan, 0.0f));
    float right = attenuation * (1 + std::min(pan, 0.0f));
    // Blends from the 2D gain of 1: with blend 0.5 and a left gain of 0.25 the result is 0.625.
    voice.gainLeft = math::LerpUnclamped(1, left, blend);
    voice.gainRight = math::LerpUnclamped(1, right, blend);
}

uint64_t AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                                 float volumeScale, float startTime) {
    Vector3 listenerPosition, listenerRight;
    bool heard = source.spatialBlend > 0 && ListenerPose(listenerPosition, listenerRight);
    std::lock_guard lock(mutex);
    Voice voice;
    voice.id = nextVoiceId++;
    voice.owner = &source;
    voice.clip = std::move(clip);
    voice.oneShot = oneShot;
    voice.volumeScale = volumeScale;
    voice.startFrame = world.clock.frameCount;
    // Has to run before the position is chosen, which depends on the clamped pitch.
    Sync(voice, source, heard ? &listenerPosition : nullptr, listenerRight);
    float length = voice.clip->length();
    // Backwards playback without a start time begins at the end: a 2 s clip at pitch -1 starts at
    // 2, but a start time of 0.5 is kept.
    voice.position = voice.pitch < 0 && startTime <= 0 ? length : math::Clamp(startTime, 0.0f, length);
    voices.push_back(std::move(voice));
    return voices.back().id;
}

void AudioSystem::StopVoices(const AudioSource& source) {
    std::lock_guard lock(mutex);
    std::erase_if(voices, [&](const Voice& v) { return v.owner.Get() == &source; });
}

void AudioSystem::StopVoice(uint64_t id) {
    std::lock_guard lock(mutex);
    std::erase_if(voices, [&](const Voice& v) { return v.id == id; });
}

void AudioSystem::PauseVoices(const AudioSource& source, bool paused) {
    std::lock_guard lock(mutex);
    for (auto& v : voices)
        if (v.owner.Get() == &source) v.paused = paused;
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    std::lock_guard lock(mutex);
    return std::any_of(voices.begin(), voices.end(),
                       [&](const Voice& v) { return v.owner.Get() == &source && !v.paused; });
}

bool AudioSystem::HasVoice(uint64_t id) const {
    std::lock_guard lock(mutex);
    return FindVoice(id) != nullptr;
}

float AudioSystem::VoiceTime(uint64_t id) const {
    std::lock_guard lock(mutex);
    const Voice* v = FindVoice(id);
    return v ? static_cast<float>(v->position) : -1.0f;
}

void AudioSystem::SeekVoice(uint64_t id, float seconds) {
    std::lock_guard lock(mutex);
    if (Voice* v = FindVoice(id)) {
        v->position = math::Clamp(seconds, 0.0f, v->clip->length());
        // Tells MixInto to jump to the new position even when the move is shorter than DriftLimit,
        // which it would otherwise treat as ordinary drift.
        ++v->seekGeneration;
    }
}

void AudioSystem::DestroyWhenSilent(AudioSource& source) { temporaries.emplace_back(&source); }

int AudioSystem::voiceCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(voices.size());
}

void AudioSystem::AfterLateUpdate() {
    Vector3 listenerPosition, listenerRight;
    bool heard = ListenerPose(listenerPosition, listenerRight);
    const double dt = world.clock.unscaledDeltaTime;
    const uint64_t frame = world.clock.frameCount;
    {
        std::lock_guard lock(mutex);
        for (auto& v : voices) {
            AudioSource* source = v.owner.Get();
            if (!source) {
                // A voice without a clip is marked for removal. The erase below runs under the
                // same lock, so MixInto, which uses the clip unchecked, does not meet such a
                // voice.
                v.clip.reset();  // its source is gone: the voice ends with it
                continue;
            }
            Sync(v, *source, heard ? &listenerPosition : nullptr, listenerRight);
            // Paused voices and those started this frame still take new settings from Sync; only
            // their position holds still.
            if (v.paused || v.startFrame == frame) continue;
            double length = v.clip->length();
            v.position += dt * v.pitch;
            bool over = v.pitch >= 0 ? v.position >= length : v.position <= 0;
            if (!over) continue;
            // Adding the length first lets one formula wrap both ways: in a 2 s loop 2.05 becomes
            // 0.05, and -0.05 becomes 1.95.
            if (v.loop && length > 0) v.position = std::fmod(v.position + length, length);
            else v.clip.reset();
        }
        std::erase_if(voices, [](const Voice& v) { return !v.clip; });
    }
    // Temporary one-shot objects leave once silent.
    std::vector<Ref<AudioSource>> keep;
    // IsPlaying locks the mutex itself, and std::mutex is not recursive, so this loop must stay
    // outside the locked block above.
    for (auto& t : temporaries) {
        AudioSource* source = t.Get();
        if (!source) continue;
        if (IsPlaying(*source) || source->gameObject().IsDestroying()) {
            if (!source->gameObject().IsDestroying()) keep.push_back(t);
            continue;
        }
        world.Destroy(&source->gameObject());
    }
    temporaries = std::move(keep);
}

void AudioSystem::MixInto(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0) return;
    // Cleared before the sample rate is checked, so a bad rate yields silence and not stale
    // samples; the voices below add to it.
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    if (sampleRate <= 0) return;
    const float master = masterVolume.load();
    std::lock_guard lock(mutex);
    for (auto& v : voices) {
        if (v.paused || v.clip->samples().empty()) continue;
        const double length = v.clip->length();
        double drift = std::fabs(v.renderPosition - v.position);
        // In a loop the distance is taken the short way round: in a 2 s loop, 0.05 against 1.95 is
        // 0.1 s apart, not 1.9, so crossing the seam does not force a jump.
        if (v.loop) drift = std::min(drift, length - drift);
        // A new voice starts with differing generations, so its first mix picks up the position it
        // was given.
        if (v.renderGeneration != v.seekGeneration || drift > DriftLimit) {
            v.renderPosition = v.position;
            v.renderGeneration = v.seekGeneration;
        }
        // Read once per call, so a change of group or master volume takes hold with the next
        // buffer.
        float gain = v.mute ? 0.0f : v.volume * master * (v.mixer ? v.mixer->GroupGain(v.group) : 1.0f);
        // Clip seconds per output frame: pitch 2 at 48000 Hz moves 1/24000 s each frame.
        const double step = static_cast<double>(v.pitch) / sampleRate;
        for (int i = 0; i < frames; ++i) {
            double t = v.renderPosition;
            if (step >= 0 ? t >= length : t < 0) {
                // A voice that runs out here just falls silent; AfterLateUpdate removes it when
                // its frame-clock position reaches the end.
                if (!v.loop || length <= 0) break;
                t = std::fmod(t + length, length);
                v.renderPosition = t;
            }
            float s = v.clip->SampleAt(t) * gain;
            out[2 * i] += s * v.gainLeft;
            out[2 * i + 1] += s * v.gainRight;
            v.renderPosition += step;
        }
    }
    // Voices are summed without scaling, so two at 0.8 reach 1.6 and are cut to 1.
    for (int i = 0; i < 2 * frames; ++i) out[i] = math::Clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
