#include "platform/audio/sdl/SdlAudioDevice.h"

#include <cstring>
#include <string>

#include <SDL.h>

#include "platform/engine/Log.h"

namespace render {

SdlAudioDevice::~SdlAudioDevice() { Stop(); }

bool SdlAudioDevice::Start(Pull pullFunction) {
    Stop();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No sound: SDL audio does not start (") + SDL_GetError() + ")");
        return false;
    }
    subsystemStarted = true;
    pull = std::move(pullFunction);
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;  // about 21 ms: short enough for gunshots, long enough not to starve
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the rate may differ; SDL converts anything else for us.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        engine::Log::Warning(std::string("No sound: no audio output could be opened (") + SDL_GetError() + ")");
        Stop();
        return false;
    }
    sampleRate = obtained.freq;
    SDL_PauseAudioDevice(device, 0);
    engine::Log::Info("Sound: " + std::to_string(sampleRate) + " Hz stereo on " + SDL_GetCurrentAudioDriver());
    return true;
}

void SdlAudioDevice::Stop() {
    // Closing waits for a running callback, so no pull runs after this.
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted = false;
    pull = nullptr;
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* me = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (!me->pull) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    me->pull(reinterpret_cast<float*>(stream), frames, me->sampleRate);
}

}  // namespace render
