#pragma once
// The vehicle package's scene object: the vehicle camera, the get-in and
// get-out buttons and the control mode. Its get-in button sets the static
// driving flag (VehicleControls::drivingFlag), the get-out button clears it.
// One per scene (Instance, the engine's one singleton rule).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/packages/vehicles/VehicleControls.h"

namespace engine {

class GameObject;
class VehicleCamera;

class TrafficManager : public Component {
public:
    static TrafficManager* Instance();

    Ref<VehicleCamera> vehicleCamera;
    Ref<GameObject> getInButton;
    Ref<GameObject> getOutButton;
    VehicleControlMode controlMode = VehicleControlMode::Touch;

    void Awake() override;
    void Update() override;

    // Bound to the on-screen buttons.
    void GetInButton();
    void GetOutButton();
    void ShowGetInButton(bool show);
    // The vehicle camera's object is showing: the player drives.
    bool VehicleCameraActive() const;
};

}  // namespace engine
