#pragma once
// A third-person free-look camera rig. The rig object follows `target`; it
// turns about the vertical axis by the horizontal look axis (its heading,
// `lookAngle`, degrees), and its child `pivot` tilts by the vertical look axis
// within [-tiltMin, tiltMax] degrees (positive looks down, so tiltMin bounds
// looking up). The camera sits below the pivot; where it sits is the scene's
// choice.
//
// Look input is read from the named touch axes each frame, scaled by
// turnSpeed (degrees per axis unit) and by `lookSensitivity`, which only ever
// holds a value in (0, 1]: SetSensitivity ignores anything else, because
// gameplay writes it every physics step and a bad value must not freeze or
// flip the view. Following happens in LateUpdate, after physics moved the
// target this frame.
//
// Aiming pulls the camera in: SetAimZoom moves it from where the scene put
// it to `aimCameraPosition` (pivot space, over the shoulder) and narrows the
// field of view to `aimFieldOfView`, or `scopedFieldOfView` through a scope,
// over `zoomTime` seconds of game time with an eased blend, and back out the
// same way. SetFieldOfView sets the unzoomed view the blend returns to.
//
// LockOn keeps the screen centre on an object (the middle of its collider)
// until released or until the object is gone or inactive; look input is
// ignored meanwhile. Cut-scenes and scripted runs use it to frame a target.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Camera;

class FreeLookRig : public Component {
public:
    // --- settings ---
    Ref<Transform> target;              // followed; empty: the object tagged "Player"
    bool autoTargetPlayer = true;
    Ref<Transform> pivot;               // the tilting child; empty: the first child
    Ref<Camera> cam;                    // empty: the first camera below the rig
    float moveSpeed = 10;               // follow rate, 1/s; 0 or less snaps to the target
    float turnSpeed = 3;                // degrees per unit of look axis
    float turnSmoothing = 0;            // 0: the rig turns at once; else the rate of catching up, 1/s
    float tiltMax = 70;                 // degrees, looking down
    float tiltMin = 45;                 // degrees, looking up
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    Vector3 aimCameraPosition{0.55f, 0.3f, -1.8f};  // camera, pivot space, while aimed
    float aimFieldOfView = 45;          // degrees, aimed over the shoulder
    float scopedFieldOfView = 20;       // degrees, through a scope
    float zoomTime = 0.25f;             // seconds to move in or out; 0 or less: at once

    // --- state ---
    float lookAngle = 0;                // heading, degrees about +Y
    float tiltAngle = 0;                // degrees, positive looks down
    float lookSensitivity = 1;          // in (0, 1]
    float zoom = 0;                     // 0 out .. 1 fully in (linear; the view uses it eased)
    Ref<GameObject> lockTarget;         // kept at the screen centre while set

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Accepts only 0 < value <= 1; other values (NaN included) are ignored.
    void SetSensitivity(float value);
    // Vertical field of view of the rig's camera, degrees.
    void SetFieldOfView(float degrees);
    float FieldOfView() const;
    // The current heading in degrees about the vertical axis.
    float HeadingAngle() const { return lookAngle; }
    // Takes the heading of `rotation` at once and jumps to the target, so a
    // teleported player is seen from behind without a sweep.
    void SnapToRotation(const Quaternion& rotation);

    enum class AimZoom { Out, OverShoulder, Scoped };
    void SetAimZoom(AimZoom mode);
    AimZoom CurrentAimZoom() const { return zoomMode; }

    // Null releases the lock.
    void LockOn(GameObject* target);

private:
    Transform* FollowedTarget();
    Transform* Pivot() const;
    void ApplyRotation(bool immediate);
    void ApplyZoom();
    // Turns heading and tilt so the camera's forward passes through `point`.
    void Face(const Vector3& point);

    AimZoom zoomMode = AimZoom::Out;
    float restFieldOfView = 60;         // the unzoomed view, from the camera at Awake
    float zoomFieldOfView = 45;         // the narrow end of the current (or last) zoom
    Vector3 restCameraPosition;         // the camera's own place, from the scene
};

}  // namespace engine
