/*
 * Builds clip samples from JSON recipes made of tones, sweeps, noise and silence. Parse checks a
 * description and returns a recipe only if no error was added to the context on the way; Render
 * then turns the parts into samples, joins them in order and repeats the whole. Render does no
 * checking of its own, so it relies on what Parse enforces, such as a positive duration and at
 * least one frequency in a tone.
 */
#include "platform/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Math.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Scope = LoadContext::Scope;

constexpr float TwoPi = 2.0f * math::Pi;

using Part = ClipRecipe::Part;

// Returns true only when `out` was written; otherwise the caller's default stays. An absent
// optional key also gives false but adds no error, so ReadPart judges success by the error count
// and not by this result.
bool Number(const Json& part, const char* key, float& out, float min, float max, LoadContext& ctx, bool required) {
    auto it = part.find(key);
    if (it == part.end()) {
        if (required) ctx.Error(std::string("\"") + key + "\" is required");
        return false;
    }
    Scope scope(ctx, key);
    if (!it->is_number() || !std::isfinite(it->get<float>()) || it->get<float>() < min || it->get<float>() > max) {
        ctx.Error("must be a number from " + std::to_string(min) + " to " + std::to_string(max));
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadPart(const Json& json, Part& part, LoadContext& ctx) {
    if (!json.is_object()) {
        ctx.Error("a part is an object");
        return false;
    }
    static const char* const keys[] = {"kind",  "duration", "volume", "waveform", "frequency", "frequencies",
                                       "from",  "to",       "cutoff", "seed",     "attack",    "decay",
                                       "sustain", "release"};
    // Compared with the count at the end, so that one pass can report several mistakes in a part
    // before rejecting it.
    size_t errors = ctx.Errors().size();
    for (auto it = json.begin(); it != json.end(); ++it)
        if (std::find(std::begin(keys), std::end(keys), it.key()) == std::end(keys)) {
            Scope scope(ctx, it.key());
            ctx.Error("unknown key");
        }
    auto kind = json.find("kind");
    if (kind == json.end() || !kind->is_string()) {
        ctx.Error("\"kind\" is required: tone, noise, sweep or silence");
        return false;
    }
    part.kind = kind->get<std::string>();
    if (part.kind != "tone" && part.kind != "noise" && part.kind != "sweep" && part.kind != "silence") {
        Scope scope(ctx, "kind");
        ctx.Error("'" + part.kind + "' is not tone, noise, sweep or silence");
        return false;
    }
    Number(json, "duration", part.duration, 0.001f, 600, ctx, true);
    Number(json, "volume", part.volume, 0, 1, ctx, false);
    Number(json, "attack", part.attack, 0, 600, ctx, false);
    Number(json, "decay", part.decay, 0, 600, ctx, false);
    Number(json, "sustain", part.sustain, 0, 1, ctx, false);
    Number(json, "release", part.release, 0, 600, ctx, false);
    // Half the sample rate is the highest frequency that samples can represent; anything above
    // would fold back to a lower pitch.
    const float nyquist = AudioClip::SampleRate / 2.0f;
    if (auto w = json.find("waveform"); w != json.end()) {
        Scope scope(ctx, "waveform");
        if (!w->is_string() || (*w != "sine" && *w != "square" && *w != "triangle" && *w != "saw"))
            ctx.Error("must be sine, square, triangle or saw");
        else part.waveform = w->get<std::string>();
    }
    if (part.kind == "tone") {
        float f = 0;
        // "frequency" and "frequencies" may both be present; their values then sound together as
        // one chord.
        if (Number(json, "frequency", f, 1, nyquist, ctx, false)) part.frequencies.push_back(f);
        if (auto list = json.find("frequencies"); list != json.end()) {
            Scope scope(ctx, "frequencies");
            if (!list->is_array() || list->empty()) ctx.Error("expected a non-empty array of Hz");
            else
                for (const auto& v : *list) {
                    if (v.is_number() && v.get<float>() >= 1 && v.get<float>() <= nyquist) part.frequencies.push_back(v.get<float>());
                    else ctx.Error("every frequency must be a number from 1 to " + std::to_string(nyquist));
                }
        }
        // Reported only if the part has no other error, so a frequency that was out of range does
        // not also count as missing.
        if (part.frequencies.empty() && ctx.Errors().size() == errors) ctx.Error("a tone needs \"frequency\" or \"frequencies\"");
    } else if (part.kind == "sweep") {
        Number(json, "from", part.from, 1, nyquist, ctx, true);
        Number(json, "to", part.to, 1, nyquist, ctx, true);
    } else if (part.kind == "noise") {
        Number(json, "cutoff", part.cutoff, 1, nyquist, ctx, false);
        if (auto s = json.find("seed"); s != json.end()) {
            Scope scope(ctx, "seed");
            // The value is compared as 64 bits before it is narrowed, so a seed that is too large
            // is refused and not cut down.
            if (s->is_number_unsigned() && s->get<uint64_t>() <= 0xFFFFFFFFu) part.seed = s->get<uint32_t>();
            else ctx.Error("must be a whole number from 0 to 4294967295");
        }
    }
    return ctx.Errors().size() == errors;
}

float Wave(const std::string& waveform, float phase) {  // phase in cycles, [0, 1)
    if (waveform == "square") return phase < 0.5f ? 1.0f : -1.0f;
    if (waveform == "saw") return 2.0f * phase - 1.0f;
    // Rises and falls in straight lines: phase 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75
    // gives 0.
    if (waveform == "triangle") return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    return std::sin(TwoPi * phase);
}

// With attack 0.1, decay 0.1, sustain 0.5, release 0.2 and duration 1, the level is 0.5 at t =
// 0.05, 0.75 at 0.15, 0.5 from 0.2 on, and 0.25 at 0.9. An attack or decay of 0 skips its branch,
// so neither division meets a zero.
float Envelope(const Part& p, float t) {
    float level = p.sustain;
    if (t < p.attack) level = t / p.attack;
    else if (t < p.attack + p.decay) level = 1.0f - (1.0f - p.sustain) * (t - p.attack) / p.decay;
    float untilEnd = p.duration - t;
    // The release is counted back from the end and scales whatever level was reached, so a part
    // too short for its attack and decay still fades out.
    if (p.release > 0 && untilEnd < p.release) level *= std::max(0.0f, untilEnd / p.release);
    return level;
}

void RenderPart(const Part& p, std::vector<float>& out) {
    auto count = static_cast<size_t>(std::lround(p.duration * AudioClip::SampleRate));
    const float dt = 1.0f / AudioClip::SampleRate;
    // One running phase per frequency, and at least one because a sweep has no frequency list but
    // uses the first.
    std::vector<double> phases(std::max<size_t>(1, p.frequencies.size()), 0.0);
    // Xorshift stays at 0 once it is 0, so a seed of 0 is swapped for a fixed non-zero value.
    uint32_t state = p.seed ? p.seed : 0x9E3779B9u;
    float filtered = 0;
    // The weight of a one-pole low-pass filter. Without a cutoff it is 1, and the noise passes
    // unfiltered.
    float alpha = p.cutoff > 0 ? 1.0f - std::exp(-TwoPi * p.cutoff * dt) : 1.0f;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) * dt;
        float value = 0;
        if (p.kind == "tone") {
            for (size_t k = 0; k < p.frequencies.size(); ++k) {
                value += Wave(p.waveform, static_cast<float>(phases[k]));
                // Wrapping at one cycle keeps the phase small, so precision does not fade over a
                // long part.
                phases[k] = std::fmod(phases[k] + p.frequencies[k] * dt, 1.0);
            }
            // The average keeps a chord within -1..1, however many notes it has.
            value /= static_cast<float>(p.frequencies.size());
        } else if (p.kind == "sweep") {
            // The frequency changes by equal ratios in equal times: from 100 to 400 Hz it is 200
            // Hz at the midpoint. The phase is summed step by step because the frequency differs
            // at each sample.
            float f = p.from * std::pow(p.to / p.from, t / p.duration);
            value = Wave(p.waveform, static_cast<float>(phases[0]));
            phases[0] = std::fmod(phases[0] + f * dt, 1.0);
        } else if (p.kind == "noise") {
            state ^= state << 13;  // xorshift32: the same noise on every platform
            state ^= state >> 17;
            state ^= state << 5;
            // Maps the 32-bit state to about -1..1; 2147483648 lands on 0.
            float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
            filtered += alpha * (white - filtered);
            value = filtered;
        }
        out.push_back(value * p.volume * Envelope(p, t));
    }
}

}  // namespace

float ClipRecipe::Length() const {
    float once = 0;
    // Rounds each part to whole samples as RenderPart does, so the length matches what Render
    // produces.
    for (const auto& p : parts) once += static_cast<float>(std::lround(p.duration * AudioClip::SampleRate));
    return once * static_cast<float>(repeat) / AudioClip::SampleRate;
}

std::optional<ClipRecipe> ClipSynthesizer::Parse(const Json& description, LoadContext& ctx) {
    const size_t errorsBefore = ctx.Errors().size();
    ClipRecipe recipe;
    auto list = description.find("parts");
    if (list != description.end()) {
        Scope scope(ctx, "parts");
        if (!list->is_array() || list->empty()) {
            ctx.Error("expected a non-empty array of parts");
            return std::nullopt;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            Scope item(ctx, "[" + std::to_string(i) + "]");
            Part part;
            // A bad part is left out, but the loop goes on to report errors in later parts; the
            // count check at the end rejects the whole recipe.
            if (ReadPart((*list)[i], part, ctx)) recipe.parts.push_back(part);
        }
    } else {
        Json inlinePart = description;
        // These two keys belong to the clip, and ReadPart would report them as unknown.
        inlinePart.erase("name");
        inlinePart.erase("repeat");
        Part part;
        if (ReadPart(inlinePart, part, ctx)) recipe.parts.push_back(part);
    }
    if (auto r = description.find("repeat"); r != description.end()) {
        Scope scope(ctx, "repeat");
        if (r->is_number_integer() && r->get<int>() >= 1 && r->get<int>() <= 1000) recipe.repeat = r->get<int>();
        else ctx.Error("must be a whole number from 1 to 1000");
    }
    if (ctx.Errors().size() != errorsBefore) return std::nullopt;
    return recipe;
}

std::vector<float> ClipSynthesizer::Render(const ClipRecipe& recipe) {
    std::vector<float> once;
    for (const auto& part : recipe.parts) RenderPart(part, once);
    std::vector<float> out;
    out.reserve(once.size() * static_cast<size_t>(recipe.repeat));
    // The parts are rendered once and copied, so every repeat is identical, noise included.
    for (int r = 0; r < recipe.repeat; ++r) out.insert(out.end(), once.begin(), once.end());
    return out;
}

}  // namespace engine
