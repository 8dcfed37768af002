#pragma once
// The audio service of a world: the clip library and mixers (read from
// content/sounds/sounds.json: {"clips": [...], "mixers": [...]}), the voices
// now playing, and the output device (the null device unless the app sets
// another).
//
// Timing: voices advance once per frame, after LateUpdate, by the frame's
// REAL time times their pitch, as sound does in the engine we model: audio
// runs on while the game is paused (time scale 0.00001) and is not sped up by
// the time scale. Headless that real time is the fixed frame step, so "is
// playing" lasts exactly length / pitch and every run is identical. A voice
// started during a frame begins advancing in the next one.
//
// Mixing: MixInto is called by the device from its own thread; it renders
// each voice from its own read position (resampled for pitch and rate),
// which follows the frame-clock position: it is re-synchronised on a seek or
// when it drifts more than DriftLimit seconds away. All voice data is guarded
// by one mutex; the main thread holds it only briefly.
//
// Mixers file format:
//   "mixers": [{"name": "Main", "groups": [{"name": "Master"},
//              {"name": "Music", "parent": "Master", "volume": 0, "exposed": "MusicVol"}]}]
// A source names its group as "Group" (the first of that name in any mixer)
// or "Mixer/Group".
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldSystem.h"

namespace engine {

class AudioListener;
class AudioSource;
class LoadContext;
class World;

class AudioSystem : public WorldSystem {
public:
    static constexpr double DriftLimit = 0.25;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    AudioClipLibrary& Clips() { return clips; }
    // Null for an empty name; null and one warning per name for an unknown clip.
    std::shared_ptr<const AudioClip> FindClip(std::string_view name);

    // Null when there is no mixer of that name.
    AudioMixer* FindMixer(std::string_view name) const;
    AudioMixer& AddMixer(std::string name);
    // Reads a "mixers" array (errors on ctx).
    void LoadMixers(const nlohmann::json& mixers, LoadContext& ctx);

    // Global volume on top of every mixer (the listener's volume), 0..1.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume.load(); }

    // Replaces the output; the old device is stopped first. A device that
    // fails to start is dropped for the null device.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    const AudioDevice& Device() const { return *device; }

    // Overwrites `frames` interleaved stereo frames with the mix. Any thread.
    void MixInto(float* interleavedStereo, int frames, int sampleRate);

    void AfterLateUpdate() override;

    // --- voices, for AudioSource ---
    uint64_t StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                        float volumeScale, float startTime);
    void StopVoices(const AudioSource& source);
    void StopVoice(uint64_t id);
    void PauseVoices(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    bool HasVoice(uint64_t id) const;
    // Seconds into the voice's clip; -1 when there is no such voice.
    float VoiceTime(uint64_t id) const;
    void SeekVoice(uint64_t id, float seconds);
    // The source's object is destroyed once it has nothing left to play.
    void DestroyWhenSilent(AudioSource& source);
    int voiceCount() const;

    // Listeners join while enabled (AudioListener does this itself).
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    void WarnOnce(const std::string& key, const std::string& text);

private:
    struct Voice {
        uint64_t id = 0;
        Ref<AudioSource> owner;  // main thread only
        std::shared_ptr<const AudioClip> clip;
        bool oneShot = false;
        float volumeScale = 1;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool mute = false;
        bool paused = false;
        float gainLeft = 1, gainRight = 1;
        const AudioMixer* mixer = nullptr;
        int group = -1;
        std::string groupName;  // what `group` was resolved from
        double position = 0;    // frame clock
        double renderPosition = 0;
        uint32_t seekGeneration = 1, renderGeneration = 0;
        uint64_t startFrame = 0;
    };
    void Sync(Voice& voice, const AudioSource& source, const Vector3* listenerPosition, const Vector3& listenerRight);
    void ResolveGroup(Voice& voice, const std::string& groupName);
    bool ListenerPose(Vector3& position, Vector3& right);
    Voice* FindVoice(uint64_t id);
    const Voice* FindVoice(uint64_t id) const;

    World& world;
    AudioClipLibrary clips;
    std::vector<std::unique_ptr<AudioMixer>> mixers;
    std::unique_ptr<AudioDevice> device;
    std::atomic<float> masterVolume{1};

    mutable std::mutex mutex;
    std::vector<Voice> voices;
    uint64_t nextVoiceId = 1;
    std::vector<Ref<AudioSource>> temporaries;
    std::vector<Ref<AudioListener>> listeners;
    std::set<std::string, std::less<>> warned;
};

}  // namespace engine
