#include <gtest/gtest.h>

#include <string>

#include "hud/GameUI.h"

using game::GameUI;

namespace {

TEST(GameUITest, NeedleAngleFollowsEngineSpeedWithinItsStops) {
    const struct { float rpm, angle; } cases[] = {{5000, 75}, {7000, 90}, {9000, 90}, {1000, -125}, {0, -175}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GameUI::NeedleAngle(c.rpm), c.angle) << c.rpm;
}

TEST(GameUITest, AutomaticGearLabelShowsNeutralGearOrReverse) {
    const struct {
        int gear;
        float speed;
        const char* label;
        float green, red;
    } cases[] = {{1, 0, "N", 1, 1}, {2, 30, "2", 0.9f, 0.2f}, {-1, 8, "R", 0.2f, 0.95f}, {-1, 0.5f, "N", 1, 1}};
    for (const auto& c : cases) {
        engine::Color color;
        EXPECT_EQ(std::string(GameUI::GearLabel(c.gear, c.speed, color)), c.label);
        EXPECT_FLOAT_EQ(color.g, c.green) << c.label;
        EXPECT_FLOAT_EQ(color.r, c.red) << c.label;
    }
}

}  // namespace
