/*
 * Checks which widget receives a touch and what it then does with it. Scripted touches, direct
 * raycasts and UISystem's own Click are aimed at overlapping buttons; button clicks are collected
 * in one list and the probes' pointer events in another. The tests vary draw order, canvas groups,
 * visibility and parenting, then compare the lists. Both lists run on through a test, so later
 * checks count earlier taps too.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "platform/engine/Log.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace uitest;

namespace {

// Two overlapping buttons on one canvas ("Back" first, "Front" later, so on
// top), each counting its clicks, over a full-screen background probe.
class UIDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        ui = &world->System<UISystem>();
        input = &world->System<TouchInput>();
        canvas = MakeCanvas(*world);
        background = MakeWidget(canvas->gameObject(), "Background", {0, 0}, {1920, 1080});
        Probe(*background, "background");
        // Back covers x -100 to 100 and Front -50 to 150, measured from the screen centre. Offset
        // 60 is therefore on both, -80 on Back alone, and (-600, 300) on the background alone.
        back = MakeButton("Back", {0, 0});
        front = MakeButton("Front", {50, 0});
    }
    Button* MakeButton(const std::string& name, Vector2 position) {
        GameObject* o = MakeWidget(canvas->gameObject(), name, position, {200, 100});
        auto* button = o->AddComponent<Button>();
        // The name is captured by value because the listener outlives this call; the click list is
        // reached through the fixture.
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    PointerProbe* Probe(GameObject& o, const std::string& label) {
        auto* p = o.AddComponent<PointerProbe>();
        p->label = label;
        p->journal = &journal;
        return p;
    }
    // Press and release at a point relative to the screen centre, one frame each.
    void TapAt(Vector2 offset) {
        // Tap queues both the press and the release, and it takes two steps to play them out, so a
        // click can be checked only after the second.
        input->Script().Tap(FromCentre(offset));
        world->Step();
        world->Step();
    }
    std::unique_ptr<World> world;
    UISystem* ui = nullptr;
    TouchInput* input = nullptr;
    Canvas* canvas = nullptr;
    GameObject* background = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;
    std::vector<std::string> clicks;
    std::vector<std::string> journal;
};

TEST_F(UIDispatchTest, TheTopMostTargetTakesTheTouch) {
    TapAt({60, 0});  // both buttons there
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
    TapAt({-80, 0});  // only the back one
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
    // The journal holds just this tap's events, which shows that the two earlier taps on the
    // buttons did not also reach the background beneath them.
    TapAt({-600, 300});
    EXPECT_EQ(journal, (std::vector<std::string>{"background.down", "background.up", "background.click"}));

    // A canvas with a higher sorting order draws, and takes touches, on top
    // even though it was made earlier in the hierarchy's terms.
    Canvas* overlay = MakeCanvas(*world, "Overlay", 5);
    GameObject* cover = MakeWidget(overlay->gameObject(), "Cover", {60, 0}, {40, 40});
    Probe(*cover, "cover");
    // Raising the first canvas to 10 puts it above the overlay's 5, so Front wins although the
    // cover lies at the same point. Back at 0, the cover takes the tap and the click count stays
    // at three.
    canvas->sortingOrder = 10;
    TapAt({60, 0});
    EXPECT_EQ(clicks.back(), "Front");
    canvas->sortingOrder = 0;
    TapAt({60, 0});
    EXPECT_EQ(journal.back(), "cover.click");
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(UIDispatchTest, GroupsThatDoNotBlockLetTouchesThrough) {
    auto* group = front->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    TapAt({60, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
    // A graphic that is not a raycast target is transparent the same way.
    back->GetComponent<Image>()->raycastTarget = false;
    // Front already lets touches through, so with Back's image out of the way too the tap falls to
    // the background. The click list keeps its single entry from the first tap.
    TapAt({60, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
    EXPECT_EQ(journal.back(), "background.click");
}

TEST_F(UIDispatchTest, NonInteractableGroupsTakeTheTouchButTheirButtonsIgnoreIt) {
    GameObject* panel = MakeWidget(canvas->gameObject(), "Panel", {0, 0}, {600, 400}, false);
    // The panel's centre is the canvas centre, so Front stays at offset 50 and still covers the
    // tap point. Being under the panel, it now also falls under the panel's group.
    front->transform().SetParent(&panel->transform(), false);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->interactable = false;
    TapAt({60, 0});
    // This is the difference from blocksRaycasts: a locked group still stops the touch, so Back
    // must not get it either.
    EXPECT_TRUE(clicks.empty()) << "neither the locked button nor the one below it";
    EXPECT_FALSE(front->IsInteractable());
    group->interactable = true;
    // The button's own flag is tested with the group unlocked again, so that only one of the two
    // locks is at work at a time.
    front->interactable = false;
    TapAt({60, 0});
    EXPECT_TRUE(clicks.empty());
    front->interactable = true;
    TapAt({60, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
}

TEST_F(UIDispatchTest, HiddenOrDisabledWidgetsGetNothing) {
    front->gameObject().SetActive(false);
    TapAt({60, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"}) << "a hidden widget does not cover the one below";
    // Only the Button component is switched off; its image still catches raycasts. The background
    // is a sibling and not a parent, so the unhandled touch does not pass on to it.
    back->SetEnabled(false);
    TapAt({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
    EXPECT_TRUE(journal.empty()) << "the disabled button's image still takes the touch, nothing handles it";
    canvas->gameObject().AddComponent<GraphicRaycaster>()->SetEnabled(false);
    TapAt({-600, 300});
    EXPECT_TRUE(journal.empty()) << "a canvas with its receiver off takes no touches";
}

TEST_F(UIDispatchTest, EventsBubbleToTheFirstHandlerAndClicksNeedTheReleaseOnIt) {
    GameObject* label = MakeWidget(front->gameObject(), "Label", {0, 0}, {100, 40}, false);
    label->AddComponent<Text>()->text = "Play";
    TapAt({60, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"}) << "a touch on the label reaches its button";

    // The finger goes down on the button in one frame, then moves off and lifts in the next. The
    // button must drop its pressed state although the release happens over the background.
    input->Script().PointerDown(FromCentre({60, 0}));
    world->Step();
    EXPECT_TRUE(front->isPointerDown);
    input->Script().PointerMove(FromCentre({600, 300}));
    input->Script().PointerUp(FromCentre({600, 300}));
    world->Step();
    world->Step();
    EXPECT_FALSE(front->isPointerDown);
    EXPECT_EQ(clicks.size(), 1u) << "released elsewhere: no click";
    EXPECT_TRUE(journal.empty()) << "the background gets no up or click for a press it never took";
}

TEST_F(UIDispatchTest, DragsGoToTheObjectPressedWithTheirDeltas) {
    GameObject* map = MakeWidget(canvas->gameObject(), "Map", {-500, 0}, {300, 300});
    auto* drag = map->AddComponent<DragProbe>();
    ScriptedInput& s = input->Script();
    s.PointerDown(FromCentre({-500, 0}));
    world->Step();
    s.PointerMove(FromCentre({-490, 5}));
    world->Step();
    s.PointerMove(FromCentre({-200, 5}));  // leaves the map: the drag stays with it
    // This repeat must not be recorded, which is why two drags are expected from three moves.
    s.PointerMove(FromCentre({-200, 5}));  // no movement, no drag
    world->Step();
    s.PointerUp(FromCentre({-200, 5}));
    world->Step();
    // Fatal on purpose: the checks below index into the list and must not run if it is shorter.
    ASSERT_EQ(drag->drags.size(), 2u);
    EXPECT_EQ(drag->drags[0].delta, Vector2(10, -5)) << "screen pixels, y down";
    EXPECT_EQ(drag->drags[1].delta, Vector2(290, 0));
    // The press position stays where the finger first went down, while delta is measured from the
    // previous position.
    EXPECT_EQ(drag->drags[1].pressPosition, FromCentre({-500, 0}));
    EXPECT_EQ(drag->drags[1].pointerDrag.Get(), map);
    EXPECT_TRUE(drag->drags[1].dragging);
}

TEST_F(UIDispatchTest, RaycastListsTargetsTopMostFirst) {
    auto hits = ui->RaycastAll(FromCentre({60, 0}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], &front->gameObject());
    EXPECT_EQ(hits[1], &back->gameObject());
    EXPECT_EQ(hits[2], background);
    // A point off the screen hits nothing, even though the background fills the whole screen.
    EXPECT_FALSE(ui->IsPointerOverUI({-5, -5}));
}

TEST_F(UIDispatchTest, ScriptedClickPressesLikeAFingerOrRefusesSayingWhy) {
    // No world step follows, so the click has to be complete by the time Click returns.
    EXPECT_TRUE(ui->Click(front->gameObject()));
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
    {
        LogCapture log;
        // Back's centre is offset (0, 0), which Front covers from -50 on, so the click is refused
        // although Back's left part is free. The message gives that centre in screen pixels.
        EXPECT_FALSE(ui->Click(back->gameObject()));
        EXPECT_TRUE(log.Contains("UI click on 'Canvas/Back' refused: 'Canvas/Front' covers its centre (960, 540)"));
    }

    struct Refusal {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> undo;
        const char* reason;
    };
    GameObject& frontObject = front->gameObject();
    // Declared outside the table because one lambda sets it and another reads it later, both by
    // reference.
    CanvasGroup* group = nullptr;
    // Each entry spoils one condition and then restores it, so the next refusal has a single
    // cause. The covered case must stay last: its undo does nothing, and the popup goes on hiding
    // Front.
    const Refusal refusals[] = {
        {"hidden", [&] { frontObject.SetActive(false); }, [&] { frontObject.SetActive(true); }, "it is hidden"},
        {"not interactable", [&] { front->interactable = false; }, [&] { front->interactable = true; },
         "it is not interactable"},
        {"group lets touches through", [&] { group = frontObject.AddComponent<CanvasGroup>(); group->blocksRaycasts = false; },
         [&] { group->blocksRaycasts = true; }, "its canvas group lets touches through"},
        {"covered", [&] { MakeWidget(canvas->gameObject(), "Popup", {50, 0}, {300, 300}); }, [] {},
         "'Canvas/Popup' covers its centre"},
    };
    for (const Refusal& r : refusals) {
        r.arrange();
        // A new capture for each case keeps the count of 1 from including messages of earlier
        // cases.
        LogCapture log;
        EXPECT_FALSE(ui->Click(frontObject)) << r.what;
        EXPECT_EQ(log.Count(r.reason), 1) << r.what;
        r.undo();
    }
    // Still the one click from the start: a refused click must not fire the listener.
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});

    GameObject* loose = world->CreateGameObject("Loose");
    loose->AddComponent<Button>();
    LogCapture log;
    EXPECT_FALSE(ui->Click(*loose));
    EXPECT_TRUE(log.Contains("UI click on 'Loose' refused: it is not under a canvas"));
}

}  // namespace
