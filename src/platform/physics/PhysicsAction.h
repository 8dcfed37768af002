#pragma once
// Work that must run inside every physics step, after contacts are solved and
// bodies integrated, before the step's poses are written back (a vehicle's
// wheels, say). Added to and removed from a PhysicsWorld by its owner; an
// action removed during a step is not called again. Actions run in the order
// they were added.
namespace engine {

class PhysicsAction {
public:
    virtual ~PhysicsAction() = default;
    // `dt`: the fixed step, seconds.
    virtual void StepAction(float dt) = 0;
};

}  // namespace engine
