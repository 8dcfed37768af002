#pragma once
// Easing curves by the names and numbers designers know from the tweening
// package we model (Robert Penner's set). Unset means the package default,
// OutQuad. EaseValue maps t in [0, 1] to the eased fraction: 0 at 0 and 1
// at 1 for every curve (Back and Elastic overshoot in between).
namespace engine {

enum class Ease : int {
    Unset = 0, Linear = 1,
    InSine = 2, OutSine = 3, InOutSine = 4,
    InQuad = 5, OutQuad = 6, InOutQuad = 7,
    InCubic = 8, OutCubic = 9, InOutCubic = 10,
    InQuart = 11, OutQuart = 12, InOutQuart = 13,
    InQuint = 14, OutQuint = 15, InOutQuint = 16,
    InExpo = 17, OutExpo = 18, InOutExpo = 19,
    InCirc = 20, OutCirc = 21, InOutCirc = 22,
    InElastic = 23, OutElastic = 24, InOutElastic = 25,
    InBack = 26, OutBack = 27, InOutBack = 28,
    InBounce = 29, OutBounce = 30, InOutBounce = 31,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// An unknown value (bad designer data) eases like the default.
float EaseValue(Ease ease, float t);

}  // namespace engine
