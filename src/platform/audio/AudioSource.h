#pragma once
// A sound source on an object. `clip` names a clip of the world's library
// (AudioSystem); Play() plays it from the start (restarting it), with
// `volume`, `pitch`, `loop` and `mute` read every frame, so changing them
// acts on a playing clip. Muting silences without stopping: time runs on.
//
// PlayOneShot plays a clip over whatever plays, once, at volume x volumeScale
// and the source's pitch; it does not touch `clip` or `time`. isPlaying is
// true while the clip or any one-shot plays and is not paused; Stop ends them
// all, Pause / UnPause hold and resume them all. Disabling the source (or
// hiding its object) stops it; enabling it plays `clip` when playOnAwake.
// Timing is real time (see AudioSystem): a clip plays for length / |pitch|
// seconds, even while the game is paused. A disabled source (or one on a
// hidden object) plays nothing and says so once. pitch is clamped to [-3, 3];
// a negative pitch plays the clip backwards from its end.
//
// spatialBlend 0 is 2D; 1 is attenuated with distance to the listener
// (minDistance / distance beyond minDistance, held from maxDistance on) and
// panned; values between mix the two.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    std::string outputAudioMixerGroup;

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Seconds into `clip`; setting it seeks a playing clip or sets where the next Play starts.
    float time() const;
    void SetTime(float seconds);
    // Length in seconds of `clip`, 0 when it names none.
    float clipLength() const;

    // Plays a clip once at a point in space from a temporary object
    // ("One shot audio"), which is destroyed when the clip ends.
    static void PlayClipAtPoint(std::string_view clipName, const Vector3& position, float volume = 1);

private:
    uint64_t mainVoice = 0;
    float startTime = 0;
};

}  // namespace engine
