#pragma once
// A sound output. The audio system hands the device a pull function when it
// starts it; the device calls it from its own thread whenever it needs more
// sound, with a buffer of `frames` interleaved stereo floats (left, right) at
// its own sample rate, which the function overwrites with the mix.
//
// Playback time is kept by the frame clock, not by the device (see
// AudioSystem), so a device only decides when sound is pulled, never whether
// a clip is still playing. The null device pulls nothing: headless runs keep
// exactly the same timing, silently.
#include <functional>
#include <string_view>

namespace engine {

class AudioDevice {
public:
    using Pull = std::function<void(float* interleavedStereo, int frames, int sampleRate)>;

    virtual ~AudioDevice() = default;
    // Opens the output and starts pulling. False when it cannot (the device
    // logs why); the system then goes on with the null device.
    virtual bool Start(Pull pull) = 0;
    // Stops pulling; returns only when no pull call is running any more.
    // Safe to call when not started, and more than once.
    virtual void Stop() = 0;
    virtual std::string_view Name() const = 0;
};

// The default device: no output, no thread.
class NullAudioDevice final : public AudioDevice {
public:
    bool Start(Pull) override { return true; }
    void Stop() override {}
    std::string_view Name() const override { return "null"; }
};

}  // namespace engine
