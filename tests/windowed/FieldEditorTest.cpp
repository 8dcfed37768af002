/*
 * Applies JSON text to component fields through FieldEditor and checks the stored result. Fields
 * are found by name in the component's type information, then passed to Apply with the world, the
 * component and an error string. Accepted text changes the field; refused text returns false,
 * explains itself in the error and leaves the old value.
 */
#include <gtest/gtest.h>

#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/render/FieldEditor.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/TestWorld.h"

using render::FieldEditor;

namespace {

// The name must be a registered field, because the result is dereferenced. EXPECT is used since
// ASSERT macros need a function returning void.
const engine::FieldInfo& FieldOf(const engine::Component& component, const char* name) {
    const engine::FieldInfo* field = component.Type()->FindField(name);
    EXPECT_NE(field, nullptr) << name;
    return *field;
}

}  // namespace

TEST(FieldEditorTest, EditsGoThroughTheFieldReaderAndRefusalsChangeNothing) {
    auto world = testing_support::MakeWorld();
    world->Scenes().EnsureActiveScene();
    auto* renderer = world->CreateGameObject("Box")->AddComponent<engine::MeshRenderer>();
    std::string error;
    EXPECT_TRUE(FieldEditor::Apply(*world, *renderer, FieldOf(*renderer, "color"), "[1, 0, 0]", error)) << error;
    EXPECT_EQ(renderer->color, (engine::Color{1, 0, 0, 1}));

    struct Case {
        const char* field;
        const char* json;
        const char* message;
    };
    // The last row fails in parsing; the others are valid JSON of the wrong type or length. Each
    // message is only a fragment to look for in the error.
    const Case refused[] = {
        {"radius", "\"wide\"", "expected a number"},
        {"size", "[1, 2]", "size"},
        {"castShadows", "1", "expected true or false"},
        {"color", "[1, 0", "not valid JSON"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.field);
        const engine::FieldInfo& field = FieldOf(*renderer, c.field);
        // The field's own writer takes a snapshot, so one comparison works for numbers, arrays and
        // booleans alike.
        engine::Json before = field.write(renderer);
        EXPECT_FALSE(FieldEditor::Apply(*world, *renderer, field, c.json, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(field.write(renderer), before);
    }
}

TEST(FieldEditorTest, ReferencesAreEditedAsPathsFromTheSceneRoots) {
    auto world = testing_support::MakeWorld();
    world->Scenes().EnsureActiveScene();
    engine::GameObject* hud = world->CreateGameObject("HUD");
    engine::GameObject* fill = world->CreateGameObject("Fill");
    fill->transform().SetParent(&hud->transform());
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    auto* slider = world->CreateGameObject("Slider")->AddComponent<engine::Slider>();
    const engine::FieldInfo& field = FieldOf(*slider, "fillRect");
    std::string error;
    // The path names a game object, but the field receives the RectTransform found on it.
    ASSERT_TRUE(FieldEditor::Apply(*world, *slider, field, "\"HUD/Fill\"", error)) << error;
    EXPECT_EQ(slider->fillRect.Get(), fillRect);
    EXPECT_FALSE(FieldEditor::Apply(*world, *slider, field, "\"HUD/Nothing\"", error));
    EXPECT_NE(error.find("HUD/Nothing"), std::string::npos) << error;
    EXPECT_EQ(slider->fillRect.Get(), fillRect) << "a bad path keeps the old reference";
    // Unlike an unknown path, null is accepted and clears the reference.
    EXPECT_TRUE(FieldEditor::Apply(*world, *slider, field, "null", error));
    EXPECT_EQ(slider->fillRect.Get(), nullptr);
}
