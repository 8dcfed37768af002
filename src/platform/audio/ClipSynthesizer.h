#pragma once
// Builds the samples of a clip from a small description, so the game's
// placeholder sounds are data and nothing is downloaded. A clip is a list of
// parts played one after another, optionally repeated:
//
//   {"parts": [{"kind": "tone", "waveform": "sine", "frequency": 480, "duration": 0.4},
//              {"kind": "silence", "duration": 0.2}], "repeat": 2}
//
// or a single part given inline ({"kind": "noise", "duration": 1, ...}).
// Part keys:
//   kind       "tone" | "noise" | "sweep" | "silence" (required)
//   duration   seconds, above 0 (required)
//   volume     peak amplitude, 0..1 (default 0.5)
//   waveform   tone and sweep: "sine" (default) | "square" | "triangle" | "saw"
//   frequency  tone: Hz; or "frequencies": [Hz, ...] for a chord (summed, same peak)
//   from, to   sweep: start and end Hz (exponential glide)
//   cutoff     noise: one-pole low-pass in Hz (default: none, white noise)
//   seed       noise: generator seed (default 1), so a clip is the same every run
//   attack, decay, release: seconds; sustain: level 0..1 (ADSR envelope;
//              defaults 0.005, 0, 1, 0.01 so no part clicks)
// A part's peak is exactly `volume` when its envelope reaches 1.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class LoadContext;

// A validated description, ready to render.
struct ClipRecipe {
    struct Part {
        std::string kind;
        std::string waveform = "sine";
        float duration = 0;
        float volume = 0.5f;
        std::vector<float> frequencies;
        float from = 0, to = 0;
        float cutoff = 0;
        uint32_t seed = 1;
        float attack = 0.005f, decay = 0, sustain = 1, release = 0.01f;
    };
    std::vector<Part> parts;
    int repeat = 1;
    float Length() const;
};

class ClipSynthesizer {
public:
    // Checks a description; errors are recorded on `ctx` at their place.
    static std::optional<ClipRecipe> Parse(const nlohmann::json& description, LoadContext& ctx);
    // Samples at AudioClip::SampleRate. Rendering is left until a clip is
    // first played, so loading the library stays cheap.
    static std::vector<float> Render(const ClipRecipe& recipe);
};

}  // namespace engine
