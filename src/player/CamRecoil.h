#pragma once
// Kicks the view up and sideways at each shot and springs back; sits on the
// main camera (whose local rotation the rig leaves alone). Explosions shake
// the view through the same spring.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace game {

class CamRecoil : public engine::Component {
public:
    static CamRecoil* Instance();

    float rotationSpeed = 6;
    float returnSpeed = 25;
    engine::Vector3 recoilRotation{2, 2, 2};  // degrees: x up, y and z the largest sideways and roll kicks
    engine::Vector3 currentRotation{0, 0, 0};
    engine::Vector3 Rot{0, 0, 0};

    void Awake() override;
    void FixedUpdate() override;

    // One shot's kick.
    void Fire();
    // A jolt of up to `degrees` on each axis (explosions); 0 or less does nothing.
    void Shake(float degrees);
    // The jolt of a blast at `position`: strongest close by, none from kShakeDistance on.
    void ExplosionAt(const engine::Vector3& position);

    static constexpr float kShakeDegrees = 3;
    static constexpr float kShakeDistance = 25;
};

}  // namespace game
