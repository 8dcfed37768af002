#pragma once
// A joint holding this object's Rigidbody to `connectedBody` (its parent
// part) at `anchor`, with limits, on Bullet's cone-twist and hinge
// constraints. The pose at Start is the joint's rest: limits are measured from
// it, so a figure built standing has its limbs straight at 0.
//   ConeTwist: `axis` is the twist axis; the other end may swing away from it
//              by up to swingSpan1 / swingSpan2 degrees and twist by twistSpan.
//   Hinge:     turns about `axis` only, between lowerLimit and upperLimit
//              degrees (positive by the right-hand rule about the axis).
// The joint holds while both bodies are simulated and at least one of them
// is dynamic; between two kinematic bodies (a figure alive) it costs nothing.
// The jointed pair never collide with each other unless enableCollision.
// `axis` and `anchor` are in this object's local space.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Rigidbody;
class JointProxy;

enum class JointType : int { ConeTwist = 0, Hinge = 1 };

// Where a joint stands against its limits, in degrees, and how far its two
// ends have drifted apart (metres).
struct JointState {
    bool active = false;  // the constraint is simulated now
    float swing = 0;      // ConeTwist: angle of the twist axis from rest
    float twist = 0;      // ConeTwist: about the twist axis
    float angle = 0;      // Hinge: about the hinge axis
    float separation = 0;
};

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    JointType jointType = JointType::ConeTwist;
    Vector3 anchor{0, 0, 0};
    Vector3 axis{1, 0, 0};
    float swingSpan1 = 45;
    float swingSpan2 = 45;
    float twistSpan = 0;
    float lowerLimit = -90;
    float upperLimit = 90;
    bool enableCollision = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    JointState State() const;
    // True when the joint's angles are within its limits plus `toleranceDegrees`.
    bool WithinLimits(float toleranceDegrees) const;
    // Rotation of this object relative to the connected body's at rest.
    Quaternion RestRotation() const { return restRotation; }
    bool HasRest() const { return restCaptured; }

    JointProxy* Proxy() const { return proxy.get(); }

private:
    friend class JointProxy;
    void CaptureRest();

    bool restCaptured = false;
    Quaternion restRotation{1, 0, 0, 0};
    std::unique_ptr<JointProxy> proxy;
};

}  // namespace engine
