/*
 * Names a position by using it as an index, so the table must keep the order of the enumerators;
 * the range check comes before the lookup.
 */
#include "platform/packages/ads/AdPositions.h"

namespace ads {

std::string_view PositionName(int32_t position) {
    static constexpr std::string_view names[] = {"TopLeft",     "TopCenter",  "TopRight",
                                                 "Centered",    "CenterLeft", "CenterRight",
                                                 "BottomLeft",  "BottomCenter", "BottomRight"};
    return IsValidPosition(position) ? names[position] : std::string_view("invalid");
}

}  // namespace ads
