#include <gtest/gtest.h>

#include <cmath>

#include "UITestScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace uitest;

namespace {

// Shared setup for the widget tests. The world owns everything, and the two raw pointers refer to
// objects living in it, so they are good only as long as it is.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld();
        ui = &world->System<UISystem>();
        canvas = MakeCanvas(*world);
    }
    // Taps at an offset from the screen centre, with y upwards, and steps the world twice so that
    // the whole tap, up to the click, has been handled when the caller checks the result.
    void TapAt(Vector2 offset) {
        world->System<TouchInput>().Script().Tap(FromCentre(offset));
        world->Step();
        world->Step();
    }
    // Finds what an object draws. Null means it has no item in the list, which tests use to prove
    // that something is hidden.
    const UIDrawItem* ItemOf(const std::vector<UIDrawItem>& items, const GameObject* o) {
        for (const auto& i : items)
            if (i.object == o) return &i;
        return nullptr;
    }
    // Adds the objects to the active scene of the same world, next to the canvas made in SetUp, so
    // tests can mix loaded and hand-built widgets.
    LoadResult Load(const std::string& json) {
        return SceneLoader::BuildScene(*world, world->Scenes().EnsureActiveScene(), nlohmann::json::parse(json),
                                       "widgets.json");
    }
    std::unique_ptr<World> world;
    UISystem* ui = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, FillAmountStaysWithinZeroAndOne) {
    auto* bar = MakeWidget(canvas->gameObject(), "HealthBar", {0, 0}, {200, 20})->GetComponent<Image>();
    bar->type = Image::Type::Filled;
    struct Case {
        float set, expected;
    };
    const Case cases[] = {{0.5f, 0.5f}, {150.0f / 100, 1}, {-0.25f, 0}, {INFINITY, 1}, {0, 0}, {1, 1}};
    for (const Case& c : cases) {
        bar->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.expected) << "set " << c.set;
    }
    LogCapture log;
    bar->SetFillAmount(0.3f);
    bar->SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f) << "a NaN leaves the bar as it was";
    EXPECT_EQ(log.Count("fill amount NaN"), 1);

    // Scene data out of range is read clamped too, and drawn clamped.
    ASSERT_TRUE(Load(R"({"objects":[{"name":"Bar","components":[{"type":"Image","fields":{"fillAmount":3.5}}]}]})").ok());
    EXPECT_FLOAT_EQ(world->Find("Bar")->GetComponent<Image>()->fillAmount(), 1);
    const std::vector<UIDrawItem> items = ui->CollectDrawItems();  // kept alive while read
    const UIDrawItem* drawn = ItemOf(items, &bar->gameObject());
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(drawn->fillAmount, 0.3f);
    EXPECT_EQ(drawn->imageType, Image::Type::Filled);
}

TEST_F(WidgetTest, SliderClampsRoundsAndReportsOnlyRealChanges) {
    auto* slider = MakeWidget(canvas->gameObject(), "Volume", {0, 0}, {200, 20})->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    slider->SetValue(3.4f);
    slider->SetValue(3.2f);   // still 3
    slider->SetValue(25);     // clamped to 10
    slider->SetValue(10);     // no change
    // Moves the value from 10 to 5 with no entry in the list, so the next report is the 0.
    slider->SetValueWithoutNotify(5);
    slider->SetValue(-4);     // 0
    // Six assignments give three reports: 3.4 rounds to 3, 25 clamps to 10 and -4 clamps to 0. The
    // repeated 3 and 10 and the silent 5 add nothing.
    EXPECT_EQ(changes, (std::vector<float>{3, 10, 0}));
    slider->SetValue(5);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    // The limit is a plain field, so no setter runs here. The stored 5 has to be limited to 4 when
    // it is read.
    slider->maxValue = 4;
    EXPECT_FLOAT_EQ(slider->value(), 4) << "a narrowed range clamps the value read";
}

TEST_F(WidgetTest, SliderFollowsTheFingerAndMovesItsFill) {
    GameObject* sliderObject = MakeWidget(canvas->gameObject(), "Sensitivity", {0, 0}, {200, 20});
    auto* slider = sliderObject->AddComponent<Slider>();
    GameObject* area = MakeWidget(*sliderObject, "Fill Area", {0, 0}, {0, 0}, false);
    auto* areaRect = area->GetComponent<RectTransform>();
    // Anchors at both corners with a zero sizeDelta make the area cover the slider's own
    // rectangle, so a fraction of the area equals the same fraction of the slider.
    areaRect->anchorMin = {0, 0};
    areaRect->anchorMax = {1, 1};
    GameObject* fill = MakeWidget(*area, "Fill", {0, 0}, {0, 0});
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->minValue = 0;
    slider->maxValue = 100;
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    // The slider spans x from -100 to 100 around the centre, so -50 is 50/200 = 0.25 of the way,
    // or 25 on the 0 to 100 range.
    TapAt({-50, 0});  // a quarter along
    EXPECT_NEAR(slider->value(), 25, 1e-3f);
    // The fill has no size of its own, so its right edge at 910 can only come from the slider
    // placing it.
    EXPECT_NEAR(slider->fillRect->GetCanvasRect().max.x, 960 - 50, 1e-3f) << "the fill ends under the finger";

    ScriptedInput& s = world->System<TouchInput>().Script();
    s.PointerDown(FromCentre({0, 0}));
    world->Step();
    s.PointerMove(FromCentre({400, 30}));  // far past the end
    world->Step();
    s.PointerUp(FromCentre({400, 30}));
    world->Step();
    EXPECT_FLOAT_EQ(slider->value(), 100);
    // One report each for the tap (25), the press at the centre (50) and the drag past the end
    // (clamped to 100). The release changes no value and so adds none.
    ASSERT_EQ(changes.size(), 3u);

    slider->interactable = false;
    // On an unlocked slider this tap would give 10/200 of the range, which is 5.
    TapAt({-90, 0});
    EXPECT_FLOAT_EQ(slider->value(), 100) << "a locked slider does not move";
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
    GameObject* box = MakeWidget(canvas->gameObject(), "Music", {0, 0}, {60, 60});
    GameObject* check = MakeWidget(*box, "Checkmark", {0, 0}, {40, 40});
    // The check mark lies over the middle of the box, where the taps land. Without raycasts it
    // does not take them from the box that holds the toggle.
    check->GetComponent<Image>()->raycastTarget = false;
    auto* toggle = box->AddComponent<Toggle>();
    toggle->graphic = check->GetComponent<Image>();
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    TapAt({0, 0});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(ItemOf(ui->CollectDrawItems(), check), nullptr) << "the check mark is hidden while off";
    // The toggle is already off, so this must not be reported; the list below would otherwise hold
    // an extra false.
    toggle->SetIsOn(false);
    TapAt({0, 0});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_NE(ItemOf(ui->CollectDrawItems(), check), nullptr);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

// The panel and everything below it are drawn before the button, its later sibling. Inner has no
// graphic and Hidden is inactive, so neither has an item, yet Inner's group still affects its
// children.
TEST_F(WidgetTest, DrawItemsComeBackToFrontWithGroupsTintsAndTexts) {
    GameObject* panel = MakeWidget(canvas->gameObject(), "Panel", {0, 0}, {800, 600});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = MakeWidget(*panel, "Inner", {0, 0}, {400, 300}, false);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* label = MakeWidget(*inner, "Label", {0, 0}, {300, 50}, false);
    auto* text = label->AddComponent<Text>();
    text->text = "Mission complete";
    text->fontSize = 40;
    // "Mission" is exactly seven characters long, so the cut falls right before the space.
    text->maxVisibleCharacters = 7;
    text->color = Color{1, 0, 0, 0.8f};
    GameObject* own = MakeWidget(*inner, "Own", {0, 0}, {50, 50});
    own->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    GameObject* hidden = MakeWidget(*panel, "Hidden", {0, 0}, {50, 50});
    hidden->SetActive(false);
    GameObject* buttonObject = MakeWidget(canvas->gameObject(), "Retry", {0, 0}, {100, 50});
    auto* button = buttonObject->AddComponent<Button>();
    world->Step();

    // The canvas scale drops to 0.5, which turns the font size of 40 into 20 pixels and the panel
    // width of 800 into 400.
    ui->SetScreenSize({960, 540});  // half scale
    auto items = ui->CollectDrawItems();
    std::vector<const GameObject*> order;
    for (const auto& i : items) order.push_back(i.object);
    EXPECT_EQ(order, (std::vector<const GameObject*>{panel, label, own, buttonObject}));

    const UIDrawItem* t = ItemOf(items, label);
    EXPECT_EQ(t->kind, UIDrawItem::Kind::Text);
    EXPECT_EQ(t->text, "Mission");
    EXPECT_FLOAT_EQ(t->fontSizePixels, 20);
    // The label's own 0.8 times 0.5 from Panel and 0.5 from Inner gives 0.2.
    EXPECT_FLOAT_EQ(t->color.a, 0.8f * 0.25f) << "group alphas multiply down the tree";
    EXPECT_FLOAT_EQ(ItemOf(items, own)->color.a, 1) << "a group ignoring its parents starts afresh";
    EXPECT_FLOAT_EQ(ItemOf(items, panel)->screenRect.width(), 400);

    EXPECT_FLOAT_EQ(ItemOf(items, buttonObject)->color.r, button->colors.normalColor.r);
    button->interactable = false;
    // The items are collected again without a step in between, so the disabled tint has to follow
    // the flag at once.
    EXPECT_FLOAT_EQ(ItemOf(ui->CollectDrawItems(), buttonObject)->color.a, button->colors.disabledColor.a);
}

TEST_F(WidgetTest, MasksClipDrawingAndTouches) {
    GameObject* window = MakeWidget(canvas->gameObject(), "Window", {0, 0}, {200, 200});
    window->AddComponent<Mask>();
    GameObject* content = MakeWidget(*window, "Content", {150, 0}, {200, 100});
    auto* probe = content->AddComponent<PointerProbe>();
    const std::vector<UIDrawItem> items = ui->CollectDrawItems();  // kept alive while read
    const UIDrawItem* item = ItemOf(items, content);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->clipped);
    EXPECT_FLOAT_EQ(item->clipRect.max.x, 1060);
    TapAt({200, 0});  // on the content, outside the window
    EXPECT_TRUE(probe->events.empty());
    TapAt({80, 0});
    EXPECT_FALSE(probe->events.empty());
}

// An entry without an argument receives the slider's value; one with an argument of its own keeps
// that. Graphic as the component name finds the Image on the target.
TEST_F(WidgetTest, DesignerEntriesTakeTheRaisedValueOrTheirOwn) {
    LoadResult loaded = Load(R"({"objects":[
        {"name":"Bar","id":"bar","components":[{"type":"Image"}]},
        {"name":"Slider","components":[{"type":"Slider","fields":{"maxValue":2,"value":0.5,"onValueChanged":[
            {"target":"bar","component":"Image","operation":"SetFillAmount"},
            {"target":"bar","component":"Graphic","operation":"SetAlpha","float":0.25}]}}]}]})");
    ASSERT_TRUE(loaded.ok()) << loaded.ErrorText();
    auto* slider = world->Find("Slider")->GetComponent<Slider>();
    auto* bar = world->Find("Bar")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    slider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f) << "dynamic entry got the value";
    EXPECT_FLOAT_EQ(bar->color.a, 0.25f) << "static entry kept its own argument";

    // One wrong entry and a part of the load error it has to produce.
    struct Broken {
        const char* entry;
        const char* error;
    };
    // In turn: a dynamic entry that also carries an argument, an operation name that does not
    // exist, and an operation that exists for a different argument type than the float a slider
    // raises.
    const Broken broken[] = {
        {R"({"target":"bar","component":"Image","operation":"SetFillAmount","dynamic":true,"float":1})",
         "at most one argument, and a dynamic entry none"},
        {R"({"target":"bar","component":"Graphic","operation":"Nope"})", "Graphic has no operation 'Nope' taking no argument"},
        {R"({"target":"bar","component":"Toggle","operation":"SetIsOn","dynamic":true})", "Toggle has no operation 'SetIsOn' taking a float"},
    };
    for (const Broken& b : broken) {
        // The object carries the id that the entries aim at, so the target resolves and the load
        // fails on the entry itself.
        std::string json = std::string(R"({"objects":[{"name":"B","id":"bar","components":[{"type":"Image"},{"type":"Slider","fields":{"onValueChanged":[)") +
                           b.entry + "]}}]}]}";
        LoadResult r = Load(json);
        EXPECT_FALSE(r.ok()) << b.entry;
        EXPECT_NE(r.ErrorText().find(b.error), std::string::npos) << r.ErrorText();
    }
}

// Value lists read their entries as scene files do: a toggle shows and hides
// an object through the object itself, taking the raised bool.
TEST_F(WidgetTest, AToggleShowsAndHidesAnObjectThroughTheSharedEntryReader) {
    LoadResult loaded = Load(R"({"objects":[
        {"name":"Panel","id":"panel"},
        {"name":"Toggle","components":[{"type":"Toggle","fields":{"onValueChanged":[
            {"target":"panel","component":"GameObject","operation":"SetActive"}]}}]}]})");
    ASSERT_TRUE(loaded.ok()) << loaded.ErrorText();
    auto* toggle = world->Find("Toggle")->GetComponent<Toggle>();
    GameObject* panel = world->Find("Panel");
    toggle->SetIsOn(false);
    EXPECT_FALSE(panel->activeSelf());
    toggle->SetIsOn(true);
    EXPECT_TRUE(panel->activeSelf());

    LoadResult plain = Load(R"({"objects":[{"name":"P","id":"p"},{"name":"B","components":[{"type":"Button","fields":{"onClick":[
        {"target":"p","component":"GameObject","operation":"SetActive","bool":true,"dynamic":true}]}}]}]})");
    EXPECT_NE(plain.ErrorText().find("\"dynamic\" is for event lists raised with a value"), std::string::npos)
        << plain.ErrorText();
}

}  // namespace

namespace {

TEST(RawImageTest, ATextureIsDrawnOverItsRectangleFadedByItsGroupAndTakesTouches) {
    auto world = testing_support::MakeWorld();
    Canvas* canvas = MakeCanvas(*world);
    GameObject* panel = MakeWidget(canvas->gameObject(), "Panel", Vector2(0), Vector2(800, 600), false);
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* map = MakeWidget(*panel, "Map", Vector2(100, 50), Vector2(300, 200), false);
    auto* raw = map->AddComponent<RawImage>();
    raw->texture = "minimap";
    raw->uvRect = Vector4(0.25f, 0, 0.5f, 1);
    std::vector<UIDrawItem> items = world->System<UISystem>().CollectDrawItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, UIDrawItem::Kind::RawImage);
    EXPECT_EQ(items[0].texture, "minimap");
    EXPECT_EQ(items[0].uvRect, Vector4(0.25f, 0, 0.5f, 1));
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_EQ(items[0].screenRect.min, Screen(Vector2(960 + 100 - 150, 540 + 50 + 100)));
    EXPECT_EQ(world->System<UISystem>().Raycast(FromCentre(Vector2(100, 50))), map);
    raw->raycastTarget = false;
    EXPECT_EQ(world->System<UISystem>().Raycast(FromCentre(Vector2(100, 50))), nullptr);
}

}  // namespace
