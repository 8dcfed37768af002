/*
 * Applies one edited JSON value to a component field and rolls it back on failure. Apply parses
 * the text, saves the current value, reads the new one, resolves references and only then decides
 * whether the edit stands.
 */
#include "platform/render/FieldEditor.h"

#include "platform/engine/LoadContext.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace render {

namespace {

engine::LoadContext ContextFor(engine::World& world) {
    engine::LoadContext ctx(world, "inspector");
    for (const auto& scene : world.Scenes().Scenes())
        if (scene->isLoaded())
            for (engine::GameObject* root : scene->RootObjects()) ctx.roots.push_back(root);
    return ctx;
}

}  // namespace

bool FieldEditor::Apply(engine::World& world, engine::Component& component, const engine::FieldInfo& field,
                        const std::string& jsonText, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value, caught before the field
    // is touched.
    engine::Json value = engine::Json::parse(jsonText, nullptr, false);
    if (value.is_discarded()) {
        error = field.name + ": not valid JSON";
        return false;
    }
    const engine::Json before = field.write(&component);
    engine::LoadContext ctx = ContextFor(world);
    {
        engine::LoadContext::Scope scope(ctx, field.name);
        field.read(&component, value, ctx);
    }
    ctx.ResolveAll();
    // Checked after ResolveAll, so a reference that cannot be resolved also refuses the edit.
    if (!ctx.Failed()) return true;
    error = ctx.Errors().front();
    // A reader may have written part of the value before it failed.
    engine::LoadContext restore = ContextFor(world);
    // Restoring uses a fresh context because the first one already holds the errors of the refused
    // edit.
    field.read(&component, before, restore);
    restore.ResolveAll();
    return false;
}

}  // namespace render
