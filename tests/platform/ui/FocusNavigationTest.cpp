#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/FocusNavigation.h"

using namespace engine;

namespace {

UIRect Box(float x, float y, float w = 100, float h = 50) { return UIRect{Vector2(x, y), Vector2(x + w, y + h)}; }

// A screen of controls (pixels, y down), the focused one at (400, 400):
//
//        [up far 400,100]
//        [up near 420,250]                [up-right 700,300]
// [left 100,400]  [from 400,400]  [right near 600,410]  [right far 900,400]
//        [below 380,600]
const UIRect kFrom = Box(400, 400);
const std::vector<UIRect> kScreen = {
    Box(400, 100),  // 0 up far
    Box(420, 250),  // 1 up near, a little off the line
    Box(700, 300),  // 2 up and far right
    Box(100, 400),  // 3 left
    Box(600, 410),  // 4 right near
    Box(900, 400),  // 5 right far, straight ahead
    Box(380, 600),  // 6 below
    kFrom,          // 7 the focused one itself
};

struct Case {
    const char* what;
    Vector2 direction;
    int expected;
};

class FocusNavigationTable : public ::testing::TestWithParam<Case> {};

TEST_P(FocusNavigationTable, TakesTheNearestControlThatWay) {
    const Case& c = GetParam();
    EXPECT_EQ(FocusNavigation::FindInDirection(kFrom, c.direction, kScreen), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Directions, FocusNavigationTable,
    ::testing::Values(Case{"up: the near one slightly off the line beats the far one on it", {0, -1}, 1},
                      Case{"right: the near one beats the far one straight ahead", {1, 0}, 4},
                      Case{"left", {-1, 0}, 3}, Case{"down", {0, 1}, 6},
                      Case{"a long direction is the same direction", {0, 25}, 6},
                      Case{"zero direction: nothing", {0, 0}, -1}));

TEST(FocusNavigationTest, AControlStraightAheadBeatsANearerDiagonalOne) {
    std::vector<UIRect> two = {Box(700, 700), Box(1100, 400)};  // down-right close, right far
    EXPECT_EQ(FocusNavigation::FindInDirection(kFrom, {1, 0}, two), 1);
}

TEST(FocusNavigationTest, NothingThatWayOrBesideTheEdgeFindsNothing) {
    // Only controls beside the focused one: nothing lies ahead of its top edge.
    std::vector<UIRect> row = {Box(100, 400), Box(700, 400), kFrom};
    EXPECT_EQ(FocusNavigation::FindInDirection(kFrom, {0, -1}, row), -1);
    EXPECT_EQ(FocusNavigation::FindInDirection(kFrom, {0, 1}, row), -1);
    EXPECT_EQ(FocusNavigation::FindInDirection(kFrom, {1, 0}, {}), -1) << "no candidates";
    // A wide control's own half is not distance: the one just past its edge wins.
    UIRect wide = Box(0, 400, 1000, 50);
    std::vector<UIRect> two = {Box(1050, 400), Box(480, 200)};
    EXPECT_EQ(FocusNavigation::FindInDirection(wide, {1, 0}, two), 0);
}

}  // namespace
