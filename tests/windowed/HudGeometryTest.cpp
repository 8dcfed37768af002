#include <gtest/gtest.h>

#include "platform/render/HudGeometry.h"

using render::HudFill;
using render::HudGeometry;
using engine::Vector2;

namespace {

bool Covers(const std::vector<Vector2>& triangles, Vector2 p) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vector2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        auto side = [&](Vector2 u, Vector2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
        float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
}

}  // namespace

TEST(HudGeometryTest, FillsCoverTheirShareOfTheImage) {
    // A sweep's area is not linear in its angle on a square; these amounts
    // land on corners or diagonals, where the area is known exactly.
    struct Case {
        HudFill method;
        int origin;
        float fill;
        float area;
    };
    const Case cases[] = {
        {HudFill::Horizontal, 0, 0.7f, 0.7f},  {HudFill::Horizontal, 1, 0.25f, 0.25f},
        {HudFill::Vertical, 0, 0.4f, 0.4f},    {HudFill::Radial360, 0, 0.125f, 0.125f},
        {HudFill::Radial360, 2, 0.5f, 0.5f},   {HudFill::Radial360, 1, 1, 1},
        {HudFill::Radial180, 0, 0.5f, 0.5f},   {HudFill::Radial180, 3, 0.25f, 0.125f},
        {HudFill::Radial90, 0, 0.5f, 0.5f},    {HudFill::Radial90, 2, 1, 1},
        {HudFill::Horizontal, 0, 1.5f, 1},     {HudFill::Radial360, 0, -0.2f, 0},
    };
    for (const Case& c : cases)
        for (bool clockwise : {true, false}) {
            SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                            << " fill " << c.fill << (clockwise ? " cw" : " ccw"));
            EXPECT_NEAR(HudGeometry::Area(HudGeometry::Filled(false, c.method, c.origin, c.fill, clockwise)), c.area,
                        1e-4f);
        }
}

TEST(HudGeometryTest, FillsStartAtTheirOriginAndTurnTheWayAsked) {
    // A bar filled from the right shows its right end only.
    auto right = HudGeometry::Filled(false, HudFill::Horizontal, 1, 0.3f, true);
    EXPECT_TRUE(Covers(right, {0.9f, 0.5f}));
    EXPECT_FALSE(Covers(right, {0.5f, 0.5f}));
    // A quarter of a clock sweep from the top covers the top-right, not the top-left.
    auto clockwise = HudGeometry::Filled(false, HudFill::Radial360, 2, 0.25f, true);
    EXPECT_TRUE(Covers(clockwise, {0.8f, 0.8f}));
    EXPECT_FALSE(Covers(clockwise, {0.2f, 0.8f}));
    auto counter = HudGeometry::Filled(false, HudFill::Radial360, 2, 0.25f, false);
    EXPECT_TRUE(Covers(counter, {0.2f, 0.8f}));
    EXPECT_FALSE(Covers(counter, {0.8f, 0.8f}));
    // A half sweep about the bottom edge from the left keeps the left half.
    auto half = HudGeometry::Filled(false, HudFill::Radial180, 0, 0.5f, true);
    EXPECT_TRUE(Covers(half, {0.2f, 0.3f}));
    EXPECT_FALSE(Covers(half, {0.8f, 0.3f}));
}

TEST(HudGeometryTest, RoundSpritesStayInsideTheirEllipse) {
    const float disc = engine::math::Pi * 0.25f;
    EXPECT_NEAR(HudGeometry::Area(HudGeometry::Fan(HudGeometry::Outline(true))), disc, 0.01f);
    EXPECT_NEAR(HudGeometry::Area(HudGeometry::Filled(true, HudFill::Radial360, 0, 0.5f, true)), disc * 0.5f, 0.01f);
    EXPECT_NEAR(HudGeometry::Area(HudGeometry::Filled(true, HudFill::Horizontal, 0, 0.5f, true)), disc * 0.5f, 0.01f);
    auto corner = HudGeometry::Filled(true, HudFill::Radial90, 0, 1, true);
    EXPECT_NEAR(HudGeometry::Area(corner), disc, 0.01f) << "a full corner sweep shows the whole knob";
    EXPECT_FALSE(Covers(corner, {0.03f, 0.03f})) << "never the square's corner outside the knob";
}
