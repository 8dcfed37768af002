/*
 * Checks how anchors, pivots, canvas scale and parent transforms turn into rectangles and
 * positions, against values worked out by hand. The fixture gives each test a fresh world and
 * canvas, and rects are read straight after a change, with no world step between. Canvas rects
 * count up from the bottom-left corner in canvas units, while screen points are pixels counted
 * down from the top.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/engine/Log.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace uitest;

namespace {

// The four checks are non-fatal, so a failure shows each wrong edge, tagged with its case. The
// tolerance absorbs float rounding.
void ExpectRect(const UIRect& r, Vector2 min, Vector2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        canvas = MakeCanvas(*world);
    }
    // Anchors and pivot are set after the widget is made, so pos and size count against the new
    // anchors: size adds to the span between them, and pos shifts the pivot from its place in that
    // span.
    RectTransform* Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size) {
        GameObject* o = MakeWidget(canvas->gameObject(), "W", pos, size);
        auto* rt = o->GetComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        return rt;
    }
    std::unique_ptr<World> world;
    Canvas* canvas = nullptr;
};

TEST_F(RectTransformTest, AnchorsAndPivotsFollowTheScreenSize) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Vector2 min1080, max1080;  // canvas rect on 1920x1080
        Vector2 min1440, max1440;  // on 1920x1440 (taller; width matched, scale stays 1)
    };
    // In the bar case the anchors span 1920, so a width of -100 leaves 1820; with the pivot at the
    // middle, x = 960, that runs from 50 to 1870. The top-right case has its pivot at (1920 - 10,
    // 1080 - 10), and only its y values grow, by 360, on the taller screen.
    const Case cases[] = {
        {"stretched with a 10 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20},
         {10, 10}, {1910, 1070}, {10, 10}, {1910, 1430}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
         {1810, 1020}, {1910, 1070}, {1810, 1380}, {1910, 1430}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 100},
         {20, 30}, {120, 130}, {20, 30}, {120, 130}},
        {"off centre, centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100},
         {960, 540}, {1160, 640}, {960, 720}, {1160, 820}},
        {"bar anchored along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-100, 40},
         {50, 5}, {1870, 45}, {50, 5}, {1870, 45}},
    };
    UISystem& ui = world->System<UISystem>();
    for (const Case& c : cases) {
        RectTransform* rt = Place(c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
        ui.SetScreenSize({1920, 1080});
        ExpectRect(rt->GetCanvasRect(), c.min1080, c.max1080, std::string(c.what) + " at 1080");
        ui.SetScreenSize({1920, 1440});
        ExpectRect(rt->GetCanvasRect(), c.min1440, c.max1440, std::string(c.what) + " at 1440");
        world->DestroyImmediate(&rt->gameObject());
    }
}

TEST_F(RectTransformTest, ScreenRectScalesWithTheCanvasAndFlipsY) {
    RectTransform* rt = Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100});
    world->System<UISystem>().SetScreenSize({1280, 720});  // scale 2/3
    // The canvas rect is still (960, 540) to (1160, 640). Flipping y swaps the edges: the top,
    // 640, becomes the screen's min y, 720 - 426.7 = 293.3, and the bottom, 540, becomes max y,
    // 360.
    ExpectRect(rt->GetScreenRect(), {640, 720 - 640 * 2.0f / 3}, {1160 * 2.0f / 3, 360}, "1280x720");
    Vector2 local;
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({1060 * 2.0f / 3, 720 - 590 * 2.0f / 3}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // Pixel (700, 330) is canvas (1050, 585), inside the rect; a y of 400 maps to 480, below the
    // bottom edge at 540.
    EXPECT_TRUE(rt->ContainsScreenPoint({700, 330}));
    EXPECT_FALSE(rt->ContainsScreenPoint({700, 400}));
}

TEST_F(RectTransformTest, CanvasScaleFactor) {
    struct Case {
        Canvas::ScaleMode mode;
        float match;
        float constant;
        Vector2 screen;
        float expected;
    };
    // A 1920x2160 screen has a width ratio of 1 and a height ratio of 2, so match moves the result
    // from 1 to 2. Halfway gives the square root of 2, about 1.414, not the 1.5 of a plain
    // average.
    const Case cases[] = {
        {Canvas::ScaleMode::ScaleWithScreenSize, 0, 1, {1920, 1080}, 1},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0, 1, {960, 540}, 0.5f},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0, 1, {1920, 2160}, 1},
        {Canvas::ScaleMode::ScaleWithScreenSize, 1, 1, {1920, 2160}, 2},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1, {1920, 2160}, std::sqrt(2.0f)},
        {Canvas::ScaleMode::ConstantPixelSize, 0, 2, {1280, 720}, 2},
    };
    for (const Case& c : cases) {
        canvas->uiScaleMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        canvas->scaleFactor = c.constant;
        EXPECT_NEAR(canvas->ScaleFactorFor(c.screen), c.expected, 1e-5f)
            << "screen " << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    LogCapture log;
    canvas->uiScaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {0, 0};
    // A zero reference size gives no ratio to scale by, so the factor falls back to 1. The second
    // call is there to show that the message is not repeated.
    EXPECT_FLOAT_EQ(canvas->ScaleFactorFor({1920, 1080}), 1);
    EXPECT_FLOAT_EQ(canvas->ScaleFactorFor({1920, 1080}), 1);
    EXPECT_EQ(log.Count("give no usable scale"), 1) << "reported once, not every frame";
}

TEST_F(RectTransformTest, ParentScaleAndRotationCarryToChildren) {
    GameObject* panel = MakeWidget(canvas->gameObject(), "Panel", {0, 0}, {400, 200});
    GameObject* child = MakeWidget(*panel, "Child", {10, 10}, {50, 50});
    auto* rt = child->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    ExpectRect(rt->GetCanvasRect(), {770, 450}, {820, 500}, "plain");

    // The child's lower-left corner lies (-190, -90) from the panel's pivot at (960, 540).
    // Doubled, that is (-380, -180), hence (580, 360), and the 50-unit sides become 100.
    panel->transform().SetLocalScale({2, 2, 1});
    ExpectRect(rt->GetCanvasRect(), {580, 360}, {680, 460}, "parent scaled 2x about its pivot");

    panel->transform().SetLocalScale({1, 1, 1});
    panel->transform().SetLocalEulerAngles({0, 0, 90});
    auto corners = rt->GetWorldCorners();
    // Child pivot at parent-local (-190, -90) turns counter-clockwise to (90, -190).
    EXPECT_NEAR(corners[0].x, 1050, 1e-3f);
    EXPECT_NEAR(corners[0].y, 350, 1e-3f);
    // Its local +x edge now points up the screen.
    EXPECT_NEAR(corners[3].x, 1050, 1e-3f);
    EXPECT_NEAR(corners[3].y, 400, 1e-3f);
}

TEST_F(RectTransformTest, SetPositionPlacesThePivotEvenUnderTurnedParents) {
    GameObject* panel = MakeWidget(canvas->gameObject(), "Panel", {30, -20}, {400, 200});
    panel->transform().SetLocalEulerAngles({0, 0, 30});
    panel->transform().SetLocalScale({1.5f, 0.5f, 1});
    auto* rt = MakeWidget(*panel, "Token", {5, 5}, {20, 20})->GetComponent<RectTransform>();
    rt->SetPosition({300, 400});
    EXPECT_NEAR(rt->position().x, 300, 1e-2f);
    EXPECT_NEAR(rt->position().y, 400, 1e-2f);
    Vector2 before = rt->anchoredPosition;
    // A step of 10 along the parent's x axis must change anchoredPosition.x by 10, whatever the
    // panel's 30 degree turn and 1.5 scale make of it on the canvas.
    rt->SetLocalPosition(rt->localPosition() + Vector2(10, 0));
    EXPECT_NEAR(rt->anchoredPosition.x - before.x, 10, 1e-2f) << "local moves are in the parent's units";
}

TEST_F(RectTransformTest, BadScreenSizesAreRefused) {
    UISystem& ui = world->System<UISystem>();
    LogCapture log;
    // NaN gets its own case because it fails every ordered comparison, so a check for zero or less
    // would let it through. A refusal keeps the previous size and logs one message.
    for (Vector2 bad : {Vector2(0, 1080), Vector2(-5, 10), Vector2(std::nanf(""), 100)})
        EXPECT_FALSE(ui.SetScreenSize(bad));
    EXPECT_EQ(ui.ScreenSize(), Vector2(1920, 1080));
    EXPECT_EQ(log.Count("screen size"), 3);
}

}  // namespace
