#pragma once
// Screen positions of banner and medium-rectangle ad views. Both enumerations
// share one numbering, as the ad network's SDK does, so a stored int means the
// same corner for either kind of view.
#include <cstdint>
#include <string_view>

namespace ads {

enum class BannerPosition : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

enum class AdViewPosition : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

inline constexpr int32_t kLastPosition = 8;

// "TopCenter" for 1; "invalid" outside 0..8.
std::string_view PositionName(int32_t position);
inline bool IsValidPosition(int32_t position) { return position >= 0 && position <= kLastPosition; }

}  // namespace ads
