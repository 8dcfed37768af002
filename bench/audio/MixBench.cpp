// The device callback's work: mixing V playing voices (resampled from the
// clips' 44.1 kHz to a 48 kHz device, routed through a mixer group) into one
// 512-frame stereo buffer. At 48 kHz a buffer lasts 10.7 ms; the mix must
// take a small fraction of that.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {

using namespace engine;

void MixVoices(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    WorldOptions options;
    options.contentDir = CITY_CONTENT_DIR;
    options.persistPrefs = false;
    auto world = std::make_unique<World>(options);
    AudioSystem& audio = world->System<AudioSystem>();
    std::vector<float> tone(AudioClip::SampleRate * 2);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(0.0627f * static_cast<float>(i));
    audio.Clips().Add(std::make_shared<AudioClip>("Tone", std::move(tone)));
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        auto* source = world->CreateGameObject("Speaker")->AddComponent<AudioSource>();
        source->clip = "Tone";
        source->loop = true;
        source->pitch = 0.8f + 0.01f * static_cast<float>(i);
        source->outputAudioMixerGroup = "SFX";
        source->Play();
    }
    std::vector<float> buffer(2 * 512);
    for (auto _ : state) {
        audio.MixInto(buffer.data(), 512, 48000);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * voices * 512);
}
BENCHMARK(MixVoices)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
