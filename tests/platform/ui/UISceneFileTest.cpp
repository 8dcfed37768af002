#include <gtest/gtest.h>

#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/TouchInput.h"
#include "platform/packages/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A small HUD as designers write it: a scaled canvas, a banner with a tween,
// a button wired to designer events and an on-screen fire button.
constexpr const char* kHud = R"({"objects":[
  {"name":"HUD","components":[
     {"type":"Canvas","fields":{"sortingOrder":2,"referenceResolution":[1280,720],"matchWidthOrHeight":0.5}},
     {"type":"GraphicRaycaster"}],
   "children":[
     {"name":"Wasted","id":"wasted","components":[
        {"type":"RectTransform","fields":{"anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,1],
                                          "anchoredPosition":[0,-20],"sizeDelta":[400,80]}},
        {"type":"Text","fields":{"text":"WASTED","fontSize":48,"alignment":4,"color":[1,0,0,1],"raycastTarget":false}},
        {"type":"TweenAnimation","fields":{"animationType":3,"from":[0,0,0,0],"to":[1,1,1,0],"duration":0.5,
                                           "ease":27,"autoPlay":false}}]},
     {"name":"Retry","components":[
        {"type":"RectTransform","fields":{"sizeDelta":[200,60]}},
        {"type":"Image","fields":{"sprite":"button_red"}},
        {"type":"Button","fields":{"colors":{"pressedColor":[0.5,0.5,0.5,1]},"onClick":[
            {"target":"wasted","component":"TweenAnimation","operation":"Restart"},
            {"target":"relay","component":"InputRelay","operation":"PressButton","string":"Jump"}]}}]},
     {"name":"Fire","components":[
        {"type":"RectTransform","fields":{"anchorMin":[1,0],"anchorMax":[1,0],"anchoredPosition":[-100,100],
                                          "sizeDelta":[120,120]}},
        {"type":"Image"},
        {"type":"TouchButton","fields":{"buttonName":"Aim"}}]}]},
  {"name":"Relay","id":"relay","components":[{"type":"InputRelay"}]}]})";

TEST(UISceneFileTest, AHudFromAFileLaysOutAndReactsToClicks) {
    auto world = testing_support::MakeWorld();
    LoadResult loaded = SceneLoader::BuildScene(*world, world->Scenes().EnsureActiveScene(),
                                                nlohmann::json::parse(kHud), "hud.json");
    ASSERT_TRUE(loaded.ok()) << loaded.ErrorText();
    world->Step();
    UISystem& ui = world->System<UISystem>();
    TouchInput& input = world->System<TouchInput>();

    // 1920x1080 against 1280x720: scale 1.5 either way.
    UIRect fire = world->Find("HUD/Fire")->GetComponent<RectTransform>()->GetScreenRect();
    // The button is 120 units wide and centred 100 in from the right edge, so it spans 160 to 40
    // units from that edge. Its left side lands at 1920 - 240 = 1680 pixels.
    EXPECT_NEAR(fire.min.x, 1920 - 160 * 1.5f, 1e-3f);
    // Screen y grows downwards while anchored y grows upwards, so the edge 40 units above the
    // bottom becomes max.y: 1080 - 60 = 1020.
    EXPECT_NEAR(fire.max.y, 1080 - 40 * 1.5f, 1e-3f);

    GameObject* wasted = world->Find("HUD/Wasted");
    EXPECT_EQ(wasted->transform().localScale(), Vector3(1)) << "autoPlay off: nothing ran yet";
    ASSERT_TRUE(ui.Click(*world->Find("HUD/Retry")));
    // No step has run since the click, so the start value has to be applied within the click
    // itself.
    EXPECT_EQ(wasted->transform().localScale(), Vector3(0)) << "the banner restarted from its start";
    world->Step();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // Together with the step above this covers the full 0.5 s duration, so the scale must have
    // reached its end value.
    world->RunFor(0.5f);
    EXPECT_NEAR(wasted->transform().localScale().x, 1, 1e-4f);

    ASSERT_TRUE(ui.Click(*world->Find("HUD/Fire")));
    world->Step();
    EXPECT_TRUE(input.GetButtonDown("Aim"));

    auto items = ui.CollectDrawItems();
    // The banner text, Retry's image and Fire's image, in the order of the file. The canvas and
    // the relay carry no graphic and add nothing.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "WASTED");
    // Font size 48 times the canvas scale of 1.5.
    EXPECT_FLOAT_EQ(items[0].fontSizePixels, 72);
    EXPECT_EQ(items[0].alignment, Text::Anchor::MiddleCenter);
    EXPECT_EQ(items[1].sprite, "button_red");
}

}  // namespace
