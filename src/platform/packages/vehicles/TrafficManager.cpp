#include "platform/packages/vehicles/TrafficManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"
#include "platform/input/TouchInput.h"
#include "platform/packages/vehicles/VehicleCamera.h"

namespace engine {

TrafficManager* TrafficManager::Instance() { return Singleton<TrafficManager>::Instance(); }

void TrafficManager::Awake() {
    Singleton<TrafficManager>::Claim(*this);
    VehicleControls::controlMode = controlMode;
}

void TrafficManager::Update() {
    VehicleControls::controlMode = controlMode;
    // In simple mode the F key stands for whichever of the two buttons is showing.
    if (controlMode == VehicleControlMode::Simple && TouchInput::Current().GetKeyDown(KeyCode::F)) {
        if (GameObject* in = getInButton.Get(); in && in->activeInHierarchy()) GetInButton();
        else if (GameObject* out = getOutButton.Get(); out && out->activeInHierarchy()) GetOutButton();
    }
    if (GameObject* out = getOutButton.Get()) {
        bool show = VehicleCameraActive() && VehicleControls::drivingFlag;
        if (out->activeSelf() != show) out->SetActive(show);
    }
}

void TrafficManager::GetInButton() {
    VehicleControls::drivingFlag = true;
    ShowGetInButton(false);
}

void TrafficManager::GetOutButton() { VehicleControls::drivingFlag = false; }

void TrafficManager::ShowGetInButton(bool show) {
    if (GameObject* in = getInButton.Get(); in && in->activeSelf() != show) in->SetActive(show);
}

bool TrafficManager::VehicleCameraActive() const {
    VehicleCamera* cam = vehicleCamera.Get();
    return cam && cam->IsActiveAndEnabled();
}

}  // namespace engine
