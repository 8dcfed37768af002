#pragma once
// What the player's vehicle entry needs to know of a car or bike: where to
// stand at the handle, the door (cars), the seat, the camera views, the
// driver figure and whether an AI driver is at the wheel. Sits on the
// vehicle's root; CarComponents and BikeComponents tell the two kinds apart.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/packages/vehicles/VehicleView.h"

namespace engine {

class Transform;
class GameObject;

class VehicleRecord : public Component {
public:
    Ref<Transform> handleTrigger;  // where the player stands to get in
    Ref<Transform> sitPoint;
    std::vector<VehicleView> cameraViews;
    float distance = 6;            // the view the vehicle camera starts with
    float height = 2;
    float angle = 10;
    // An AI driver is driving it; cleared when the player takes the seat.
    bool isAIDriving = false;
    Ref<GameObject> driver;        // the figure at the wheel, when one is shown
    bool parked = false;           // placed empty at a parking spot (no driver figure)
};

class CarComponents : public VehicleRecord {
public:
    Ref<Transform> door;           // hinged about its own vertical axis
};

class BikeComponents : public VehicleRecord {};

}  // namespace engine
