/*
 * Computes easing curves as pure functions of progress. EaseValue clamps t, returns the two ends
 * exactly, then picks a formula; the polynomial curves share Power and the bounce curves share
 * OutBounce. The in-out forms other than InOutSine switch formula at t 0.5.
 */
#include "platform/packages/tween/Ease.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace engine {
namespace {

// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t 0.42.
constexpr float kBack = 1.70158f;
constexpr float kHalfPi = math::Pi * 0.5f;

// Four parabolas of the same steepness, each shifted to its own low point. At t 0.5 the second
// applies: t becomes about -0.045 and the result is about 0.766.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Power(float t, int n, int kind) {  // kind 0 in, 1 out, 2 in-out
    if (kind == 0) return std::pow(t, static_cast<float>(n));
    if (kind == 1) return 1 - std::pow(1 - t, static_cast<float>(n));
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(n)) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = math::Clamp01(t);
    // InExpo's formula gives about 0.001 at 0 and OutExpo's about 0.999 at 1, so the exact ends
    // are returned here.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(math::Pi * t) - 1) / 2;
        case Ease::InQuad: return Power(t, 2, 0);
        case Ease::Unset:
        case Ease::OutQuad: return Power(t, 2, 1);
        case Ease::InOutQuad: return Power(t, 2, 2);
        case Ease::InCubic: return Power(t, 3, 0);
        case Ease::OutCubic: return Power(t, 3, 1);
        case Ease::InOutCubic: return Power(t, 3, 2);
        case Ease::InQuart: return Power(t, 4, 0);
        case Ease::OutQuart: return Power(t, 4, 1);
        case Ease::InOutQuart: return Power(t, 4, 2);
        case Ease::InQuint: return Power(t, 5, 0);
        case Ease::OutQuint: return Power(t, 5, 1);
        case Ease::InOutQuint: return Power(t, 5, 2);
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InElastic: {
            const float c = 2 * math::Pi / 3;
            // The sine repeats every 0.3 of t while the power of two grows from about 0.001 to 1,
            // so the swings widen toward the end.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
        }
        case Ease::OutElastic: {
            const float c = 2 * math::Pi / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
        case Ease::InOutElastic: {
            const float c = 2 * math::Pi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        // Bounce in is bounce out mirrored in both time and value.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half runs a whole bounce at double speed and half height: t 0.75 gives (1 +
        // OutBounce(0.5)) / 2, about 0.883.
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached by a number outside the enum, such as 99.
    return Power(t, 2, 1);
}

}  // namespace engine
