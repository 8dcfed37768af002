#pragma once
// An engine service that takes part in the frame (physics, animation, UI,
// audio...). Every world makes the systems of SystemCatalog (one list, filled
// by src/registration/RegisterSystems.cpp) when it is made, and calls them in
// the frame order of World.h, in the list's order within a stage.
namespace engine {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Step 1, after input was sampled (pointer dispatch).
    virtual void BeforeFrame() {}
    // Step 3, once per fixed step after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // Step 6: animators advance, root motion is handed out.
    virtual void Animate(float /*dt*/) {}
    // After LateUpdate, before the GUI pass (audio mixing, camera follow).
    virtual void AfterLateUpdate() {}
    // Step 8, the GUI pass (drawing only).
    virtual void Gui() {}
    // Step 9, after destroys and scene changes.
    virtual void EndFrame() {}
};

}  // namespace engine
