#pragma once
// The ragdoll of a figure: the Rigidbody parts below this object, jointed to
// one another (Joint). Alive, the parts are kinematic with their colliders
// off; whoever turns them dynamic (the health components' TransformsRecurse)
// starts the ragdoll, and this component makes it behave:
//   - the parts never collide with the character's own movement body
//     (`characterBody`, by default the nearest Rigidbody above this object);
//   - when the ragdoll starts, every part takes the character's last velocity
//     (so a running body tumbles on) and the hit that felled it, if one came
//     within `hitWindow` seconds before (AddHit).
// A ragdoll is started by the hips' part turning dynamic.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Rigidbody;

class Ragdoll : public Component {
public:
    Ref<Rigidbody> characterBody;
    float hitWindow = 0.5f;  // seconds

    void Start() override;
    void FixedUpdate() override;

    // A blow (N s) at a world point: pushes the nearest part now when
    // ragdolled, otherwise waits `hitWindow` seconds for the ragdoll to start.
    void AddHit(const Vector3& impulse, const Vector3& point);
    bool IsRagdolled() const;
    // Kilograms of all the parts together.
    float mass() const;
    // The parts, hips first.
    std::vector<Rigidbody*> Parts() const;

private:
    void ApplyHit(const Vector3& impulse, const Vector3& point);
    void IgnoreCharacter();

    std::vector<Ref<Rigidbody>> parts;
    bool wasRagdolled = false;
    Vector3 characterVelocity{0, 0, 0};
    bool hasHit = false;
    Vector3 hitImpulse{0, 0, 0};
    Vector3 hitPoint{0, 0, 0};
    double hitTime = 0;
};

}  // namespace engine
