/*
 * Checks when two trigger rectangles start and stop touching, and that both sides are told. A
 * small token is moved against a tall wall, and each side's contact log records enters and exits
 * in order. Overlaps are found during a world step, so a test moves something, steps, then reads
 * the logs; hiding a trigger is the exception and reports its exit at once.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/ITrigger2DReceiver.h"
#include "platform/ui/RectTrigger2D.h"
#include "platform/ui/Trigger2DSystem.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace uitest;

namespace {

class ContactLog : public Component, public ITrigger2DReceiver {
public:
    std::vector<std::string> lines;
    void OnTriggerEnter2D(RectTrigger2D& other) override { lines.push_back("enter " + other.gameObject().name); }
    void OnTriggerExit2D(RectTrigger2D& other) override { lines.push_back("exit " + other.gameObject().name); }
};

// Follows the finger: the pivot goes to the pointer's canvas point.
class DraggedToken : public Component {
public:
    // The event position is in screen pixels with y down, so it has to be converted before
    // SetPosition, which works in canvas units with y up.
    void OnDrag(const PointerEventData& e) override {
        auto* rt = GetComponent<RectTransform>();
        rt->SetPosition(rt->ScreenToCanvasPoint(e.position));
    }
};

class RectTrigger2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        canvas = MakeCanvas(*world);
        token = MakeWidget(canvas->gameObject(), "Token", {0, 0}, {20, 20});
        token->AddComponent<RectTrigger2D>();
        log = token->AddComponent<ContactLog>();
        wall = MakeWidget(canvas->gameObject(), "Wall", {100, 0}, {20, 200});
        wall->AddComponent<RectTrigger2D>();
        wallLog = wall->AddComponent<ContactLog>();
        // This first step runs with the two apart, so a test starts with empty logs and no
        // contact.
        world->Step();
    }
    void MoveToken(Vector2 p) {
        token->GetComponent<RectTransform>()->anchoredPosition = p;
        world->Step();
    }
    std::unique_ptr<World> world;
    Canvas* canvas = nullptr;
    GameObject* token = nullptr;
    GameObject* wall = nullptr;
    ContactLog* log = nullptr;
    ContactLog* wallLog = nullptr;
};

TEST_F(RectTrigger2DTest, EnterOnceWhileOverlappingAndExitWhenApart) {
    EXPECT_TRUE(log->lines.empty());
    // The wall covers x 90 to 110 and the token reaches 10 each side of its centre: at 85 it ends
    // at 95, at 91 it ends at 101, and at 200 it is well clear. The move to 95 stays in contact
    // and must add no line.
    MoveToken({85, 50});  // edges overlap by 5
    MoveToken({95, 60});
    MoveToken({200, 0});
    MoveToken({91, 0});
    EXPECT_EQ(log->lines, (std::vector<std::string>{"enter Wall", "exit Wall", "enter Wall"}));
    EXPECT_EQ(wallLog->lines, (std::vector<std::string>{"enter Token", "exit Token", "enter Token"}));
    EXPECT_TRUE(world->System<Trigger2DSystem>().AreTouching(*token->GetComponent<RectTrigger2D>(),
                                                               *wall->GetComponent<RectTrigger2D>()));
}

TEST_F(RectTrigger2DTest, TurnedShapesOverlapByTheirTrueCorners) {
    // A thin wall turned 45 degrees: its bounding box covers the token, the wall does not.
    wall->GetComponent<RectTransform>()->sizeDelta = {10, 300};
    wall->transform().SetLocalEulerAngles({0, 0, 45});
    // The turned wall's bounds reach about 110 from its centre at (100, 0), so the token's offset
    // of (60, 70) is within them. Across the wall's thin side the distance is about 92, far more
    // than the 5 and 14 the two shapes reach.
    MoveToken({160, 70});  // inside the bounds, beside the diagonal
    EXPECT_TRUE(log->lines.empty());
    MoveToken({100, 0});
    EXPECT_EQ(log->lines, std::vector<std::string>{"enter Wall"});
}

TEST_F(RectTrigger2DTest, HidingOrDestroyingEndsTheContact) {
    MoveToken({100, 0});
    wall->SetActive(false);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"enter Wall", "exit Wall"})) << "told at once";
    world->Step();
    wall->SetActive(true);
    world->Step();
    EXPECT_EQ(log->lines.back(), "enter Wall");
    // Destroy is followed by a step before the exit is checked. The extra step after that shows
    // the exit is not repeated: enter, exit, enter, exit makes four lines.
    world->Destroy(wall);
    world->Step();
    EXPECT_EQ(log->lines.back(), "exit Wall");
    world->Step();
    EXPECT_EQ(log->lines.size(), 4u);
}

TEST_F(RectTrigger2DTest, SizeAndOffsetReshapeTheTrigger) {
    auto* trigger = wall->GetComponent<RectTrigger2D>();
    trigger->size = {20, 20};
    // The trigger now covers y 80 to 100 instead of the wall's full -100 to 100, so a token at y 0
    // crosses the wall's picture without a contact.
    trigger->offset = {0, 90};  // only the wall's top end
    MoveToken({100, 0});
    EXPECT_TRUE(log->lines.empty());
    MoveToken({100, 90});
    EXPECT_EQ(log->lines, std::vector<std::string>{"enter Wall"});
}

TEST_F(RectTrigger2DTest, ADraggedTokenMeetsTheWallInTheFrameItIsDragged) {
    token->AddComponent<DraggedToken>();
    ScriptedInput& s = world->System<TouchInput>().Script();
    s.PointerDown(FromCentre({0, 0}));
    world->Step();
    // One step has to deliver the drag first and look for overlaps afterwards; the other way
    // round, the enter would come a frame late. The expected x is the centre, 960, plus 100.
    s.PointerMove(FromCentre({100, 40}));
    world->Step();
    EXPECT_EQ(log->lines, std::vector<std::string>{"enter Wall"});
    EXPECT_NEAR(token->GetComponent<RectTransform>()->position().x, 1060, 1e-3f);
    s.PointerMove(FromCentre({300, 40}));
    world->Step();
    EXPECT_EQ(log->lines.back(), "exit Wall");
}

}  // namespace
