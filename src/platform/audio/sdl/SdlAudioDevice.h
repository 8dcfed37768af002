#pragma once
// The windowed game's sound output: an SDL audio device playing 32-bit float
// stereo at the device's own rate, filled from SDL's audio thread by the
// audio system's pull (AudioSystem::MixInto). Where no audio output exists
// (a headless box, a virtual display) Start fails with a log line and the
// audio system keeps its silent null device.
#include <cstdint>

#include "platform/audio/AudioDevice.h"

namespace render {

class SdlAudioDevice final : public engine::AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;

    bool Start(Pull pull) override;
    void Stop() override;
    std::string_view Name() const override { return "sdl"; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    Pull pull;
    uint32_t device = 0;
    int sampleRate = 0;
    bool subsystemStarted = false;
};

}  // namespace render
