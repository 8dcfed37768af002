#pragma once
// The vehicle camera rig: follows `target` from behind at the current view's
// distance, height and angle, turning with the vehicle smoothly, and pulls
// in toward the vehicle when a solid collider (a building, a wall) stands
// between, so it never looks from inside one. The vehicle's own colliders
// and triggers do not count. Sits on the camera object (a Camera on the same
// object or below it). The touch button "VehicleView" cycles the views.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/packages/vehicles/VehicleView.h"

namespace engine {

class Transform;

class VehicleCamera : public Component {
public:
    Ref<Transform> target;
    std::vector<VehicleView> views;  // NextView cycles through them
    int currentView = 0;
    float distance = 6;
    float height = 2;
    float angle = 10;                // degrees looking down
    float followSpeed = 6;           // 1/s, how fast the heading catches up
    float lookHeight = 1;            // m above the target looked at
    float clipMargin = 0.3f;         // m kept free in front of an obstacle
    int obstacleMask = -1;           // layers that block the view

    // Takes a vehicle: its views and starting view, and snaps behind it.
    void SetTarget(Transform* newTarget, const std::vector<VehicleView>& newViews, float newDistance,
                   float newHeight, float newAngle);
    void NextView();
    // Places the camera behind the target at once.
    void Snap();

    void LateUpdate() override;

private:
    void Place(float dt, bool immediate);
    float heading = 0;  // degrees about +Y
};

}  // namespace engine
