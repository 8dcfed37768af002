#include "hud/GameUI.h"

#include <cmath>
#include <string>

#include "hud/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/vehicles/TrafficManager.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/packages/vehicles/VehicleCamera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

using namespace engine;

Ref<GameObject> GameUI::instPlayerIcon;

namespace {
const Color Green{0.2f, 0.9f, 0.3f, 1};
const Color Red{0.95f, 0.2f, 0.2f, 1};
const Color White{1, 1, 1, 1};

void Shown(GameObject* object, bool show) {
    if (object && object->activeSelf() != show) object->SetActive(show);
}
}  // namespace

float GameUI::NeedleAngle(float rpm) { return math::Clamp(rpm / 20.0f - 175.0f, -180.0f, 90.0f); }

const char* GameUI::GearLabel(int gear, float speed, Color& color) {
    static std::string number;
    if (gear > 0 && speed > 1) {
        number = std::to_string(gear);
        color = Green;
        return number.c_str();
    }
    if (speed > 1) {
        color = Red;
        return "R";
    }
    color = White;
    return "N";
}

void GameUI::Start() {
    if (Camera* view = mapUI.bigMapView.Get()) curPosBigMap = view->transform().position();
    if (GameObject* icon = mapUI.playerIcon.Get()) {
        GameObject* copy = world().Instantiate(*icon);
        copy->transform().SetPositionAndRotation(Vector3(0), math::Identity());
        copy->SetActive(true);
        instPlayerIcon = copy;
    }
}

void GameUI::Update() {
    if (GameObject* big = panels.bigMap.Get(); big && big->activeInHierarchy()) return;
    TrafficManager* manager = TrafficManager::Instance();
    if (manager && manager->VehicleCameraActive()) {
        ShowVehicleUI();
        Shown(panels.vehicleControl.Get(), true);
        Shown(panels.playerControl.Get(), false);
        Shown(panels.playerTouchControls.Get(), false);
        Shown(playerControls.Get(), false);
    } else {
        Shown(panels.tachometer.Get(), false);
        Shown(panels.vehicleControl.Get(), false);
        Shown(panels.playerControl.Get(), true);
        Shown(panels.playerTouchControls.Get(), true);
        Shown(playerControls.Get(), true);
    }
}

void GameUI::ShowVehicleUI() {
    TrafficManager* manager = TrafficManager::Instance();
    VehicleCamera* cam = manager ? manager->vehicleCamera.Get() : nullptr;
    Transform* target = cam ? cam->target.Get() : nullptr;
    if (!target) return;
    AIVehicleComponent = target->gameObject().GetComponent<TrafficVehicle>();
    Shown(panels.tachometer.Get(), true);
    Vehicle* vehicle = target->gameObject().GetComponent<Vehicle>();
    if (!vehicle) return;
    gearst = vehicle->CurrentGear();
    float speed = std::fabs(vehicle->SpeedKmh());
    if (Text* t = vehicleUI.speedText.Get()) t->text = std::to_string(static_cast<int>(speed));
    if (Text* g = vehicleUI.gearText.Get()) {
        Color color;
        if (vehicle->automaticGears) {
            g->text = GearLabel(gearst, speed, color);
        } else if (vehicle->IsNeutral()) {
            g->text = "N";
            color = White;
        } else if (gearst != 0) {
            g->text = std::to_string(gearst);
            color = Green;
        } else {
            g->text = "R";
            color = Red;
        }
        g->color = color;
    }
    thisAngle = NeedleAngle(vehicle->EngineRpm());
    if (Image* needle = vehicleUI.tachometerNeedle.Get())
        needle->transform().SetLocalEulerAngles(Vector3(0, 0, -thisAngle));
    if (Image* bar = vehicleUI.barShiftGUI.Get()) bar->transform().SetLocalScale(Vector3(vehicle->shiftPower / 100.0f, 1, 1));
}

}  // namespace game
