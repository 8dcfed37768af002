#include "player/DriveVehicle.h"

#include "core/GameStateManager.h"
#include "hud/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/input/TouchInput.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/packages/minimap/HudNavigation.h"
#include "platform/packages/vehicles/AICarController.h"
#include "platform/packages/vehicles/TrafficManager.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/VehicleCamera.h"
#include "platform/packages/vehicles/VehicleControls.h"
#include "platform/packages/vehicles/VehicleController.h"
#include "platform/packages/vehicles/VehicleRecord.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/ThirdPersonAIDrive.h"
#include "player/ThirdPersonCharacter.h"
#include "player/ThirdPersonCombat.h"
#include "player/ThirdPersonHealth.h"
#include "player/ThirdPersonUserControl.h"

namespace game {

using namespace engine;

namespace {

constexpr float MoveSpeed = 3;  // units per second toward the handle and the seat

void ShowGetInButton(bool show) {
    if (TrafficManager* manager = TrafficManager::Instance()) manager->ShowGetInButton(show);
}

GameObject* FreeLookRig() {
    GameStateManager* state = GameStateManager::Instance();
    return state ? state->cameraRig.Get() : nullptr;
}

VehicleCamera* TheVehicleCamera() {
    TrafficManager* manager = TrafficManager::Instance();
    return manager ? manager->vehicleCamera.Get() : nullptr;
}

void HudNavigationCamera(Camera* camera) {
    GameStateManager* state = GameStateManager::Instance();
    GameObject* markers = state ? state->navigationMarkers.Get() : nullptr;
    if (!markers || !camera) return;
    if (HudNavigation* navigation = markers->GetComponent<HudNavigation>()) navigation->playerCamera = camera;
}

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void DriveVehicle::Start() {
    if (!animator) animator = GetComponent<Animator>();
}

bool DriveVehicle::EntryAsked() const {
    if (VehicleControls::controlMode == VehicleControlMode::Simple) return TouchInput::Current().GetKey(KeyCode::F);
    return VehicleControls::drivingFlag;
}

bool DriveVehicle::ExitAsked() const {
    if (VehicleControls::controlMode == VehicleControlMode::Simple) return TouchInput::Current().GetKey(KeyCode::F);
    return !VehicleControls::drivingFlag;
}

float DriveVehicle::StateTime() const {
    const Animator* a = animator.Get();
    return a ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : 1.0f;
}

void DriveVehicle::ForceTime(const char* state) {
    if (Animator* a = animator.Get()) a->Play(state, 0, 0);
}

GameObject* DriveVehicle::VehicleRoot() const {
    if (m_AIVehicle) return &m_AIVehicle->gameObject();
    if (carComponents) return &carComponents->gameObject();
    if (bikeComponents) return &bikeComponents->gameObject();
    return nullptr;
}

void DriveVehicle::OnTriggerStay(Collider& other) {
    GameObject& volume = other.gameObject();
    bool handle = volume.CompareTag("HandleTrigger");
    if (!handle && !volume.CompareTag("CarApproachAnySide")) return;
    if (gettingOnCar || gettingOnBike) return;
    col = &other;
    if (handle) {
        handleVolume = &other;
        lastStay = Time().time;
    }
    ShowGetInButton(true);
    if (!handle && VehicleControls::controlMode == VehicleControlMode::Touch && VehicleControls::drivingFlag) {
        CarComponents* car = other.transform().root().gameObject().GetComponent<CarComponents>();
        if (car && car->handleTrigger) {
            handleTrigger = car->handleTrigger.Get();
            if (ThirdPersonAIDrive* assist = GetComponent<ThirdPersonAIDrive>()) assist->GetToHandle(handleTrigger.Get());
        }
    }
}

void DriveVehicle::OnTriggerExit(Collider& other) {
    GameObject& volume = other.gameObject();
    if (!volume.CompareTag("HandleTrigger") && !volume.CompareTag("CarApproachAnySide")) return;
    if (col.Get() == &other) col.Reset();
    if (handleVolume.Get() == &other) handleVolume.Reset();
    ShowGetInButton(false);
}

void DriveVehicle::TakeCar(GameObject& root) {
    carComponents = root.GetComponent<CarComponents>();
    m_AIVehicle = root.GetComponent<TrafficVehicle>();
    m_VehicleControl = root.GetComponent<CarController>();
    door = carComponents->door.Get();
    handleTrigger = carComponents->handleTrigger.Get();
    sitPoint = carComponents->sitPoint.Get();
    bikeComponents.Reset();
    // The driver stops once his door is reached, so the player can open it.
    carComponents->isAIDriving = false;
    gettingOnCar = true;
    gettingOnBike = false;
    starAdded = false;
    ShowGetInButton(false);
    UpdateCarHealth();
}

void DriveVehicle::TakeBike(GameObject& root) {
    bikeComponents = root.GetComponent<BikeComponents>();
    m_AIVehicle = root.GetComponent<TrafficVehicle>();
    m_BikeControl = root.GetComponent<BikeController>();
    handleTrigger = bikeComponents->handleTrigger.Get();
    sitPoint = bikeComponents->sitPoint.Get();
    carComponents.Reset();
    gettingOnBike = true;
    gettingOnCar = false;
    ShowGetInButton(false);
}

void DriveVehicle::Entry(Collider& volume) {
    GameObject& root = volume.transform().root().gameObject();
    if (root.GetComponent<CarComponents>()) TakeCar(root);
    if (root.GetComponent<BikeComponents>()) TakeBike(root);
}

void DriveVehicle::GetIntoCarByAIAssist() {
    Transform* handle = handleTrigger.Get();
    if (!handle) return;
    GameObject& root = handle->root().gameObject();
    if (root.GetComponent<CarComponents>()) TakeCar(root);
}

void DriveVehicle::Update() {
    // Entry is read here, not in the physics step, so a key pressed for one frame is never missed;
    // the volume must still be where the player stands (not one he was just taken away from).
    if (!gettingOnCar && !gettingOnBike && handleVolume && Time().time - lastStay <= 0.1f && EntryAsked()) {
        Vector3 offset = handleVolume->transform().position() - transform().position();
        offset.y = 0;
        if (math::Length(offset) < 1.5f) Entry(*handleVolume.Get());
    }
    if (gettingOnCar) GetinCar();
    else if (gettingOnBike) GetinBike();
    if (playerCarStatus == PlayerCarStatus::Idle && !gettingOnCar)
        if (UIManager* ui = UIManager::Instance(); ui && !gettingOnBike) ui->ShowHideCarHealthBar(false);
}

void DriveVehicle::ComponentsStatus(bool active) {
    CharacterComponents& c = characterComponents;
    if (auto* v = c.myThirdPersonUserControl.Get()) v->SetEnabled(active);
    if (auto* v = c.myThirdPersonCharacter.Get()) v->SetEnabled(active);
    if (auto* v = c.navMeshObstacle.Get()) v->SetEnabled(active);
    if (auto* v = c.rigidbody.Get()) v->SetKinematic(!active);
    if (auto* v = c.collider.Get()) v->SetEnabled(active);
    if (auto* v = c.myThirdPersonCombat.Get()) v->SetEnabled(active);
    if (auto* v = c.myThirdPersonHealth.Get()) v->SetEnabled(active);
}

bool DriveVehicle::MoveTo(const Transform& target, float turnRate) {
    Transform& self = transform();
    float dt = Time().deltaTime;
    self.SetPosition(math::MoveTowards(self.position(), target.position(), MoveSpeed * dt));
    self.SetRotation(math::RotateTowards(self.rotation(), target.rotation(), turnRate * dt));
    // "Exactly there" within float noise: under a moving parent a world pose read back is never bit-equal.
    if (math::Distance(self.position(), target.position()) > 1e-3f || math::Angle(self.rotation(), target.rotation()) > 0.05f)
        return false;
    self.SetPositionAndRotation(target.position(), target.rotation());
    return true;
}

void DriveVehicle::TurnDoor(float angle, float rate) {
    if (Transform* d = door.Get())
        d->SetLocalRotation(math::RotateTowards(d->localRotation(), math::Euler(0, angle, 0), rate * Time().deltaTime));
}

void DriveVehicle::Upright() {
    transform().SetRotation(math::Euler(0, transform().eulerAngles().y, 0));
}

void DriveVehicle::CameraToVehicle(VehicleRecord& record) {
    SetShown(FreeLookRig(), false);
    VehicleCamera* cam = TheVehicleCamera();
    if (!cam) return;
    if (cam->target.Get() != &record.transform())
        cam->SetTarget(&record.transform(), record.cameraViews, record.distance, record.height, record.angle);
    cam->SetEnabled(true);
    SetShown(&cam->gameObject(), true);
}

void DriveVehicle::CameraToRig() {
    SetShown(FreeLookRig(), true);
    if (VehicleCamera* cam = TheVehicleCamera()) SetShown(&cam->gameObject(), false);
}

void DriveVehicle::LeaveSeat() {
    transform().SetParent(nullptr, true);
    ComponentsStatus(true);
    if (auto* agent = GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
    if (auto* ai = characterComponents.myAIThirdPersonCharacter.Get()) ai->SetEnabled(false);
    if (auto* assist = GetComponent<ThirdPersonAIDrive>()) assist->SetEnabled(false);
}

void DriveVehicle::GetinCar() {
    CarComponents* car = carComponents.Get();
    Transform* handle = handleTrigger.Get();
    Transform* seat = sitPoint.Get();
    Animator* anim = animator.Get();
    if (!car || !handle || !seat) {
        gettingOnCar = false;
        return;
    }
    float t = StateTime();
    TrafficVehicle* traffic = m_AIVehicle.Get();
    switch (playerCarStatus) {
        case PlayerCarStatus::Idle:
            gotIntoCar = false;
            if (transform().parent() != seat) transform().SetParent(seat, true);
            ComponentsStatus(false);
            if (MoveTo(*handle, 250)) {
                ForceTime("Drive Car");
                if (anim) {
                    anim->SetFloat("CarStatus", 1);
                    anim->SetBool("DriveCar", true);
                    anim->Play("Drive Car", 0, 0);
                }
                if (CarController* c = m_VehicleControl.Get()) c->PlayDoorOpening();
                GameObject& root = car->gameObject();
                if (!root.CompareTag("PlayerVehicle")) previousTag = root.tag;
                root.tag = "PlayerVehicle";
                if (traffic && traffic->vehicleStatus == VehicleStatus::AI && !starAdded) {
                    if (GameStateManager* state = GameStateManager::Instance()) state->wantedStars += 1;
                    starAdded = true;
                }
                playerCarStatus = PlayerCarStatus::OpenDoor;
            }
            break;
        case PlayerCarStatus::OpenDoor:
            if (t > 0.6f) TurnDoor(DoorOpenAngle, 300);
            if (t >= 1) {
                if (anim) anim->SetFloat("CarStatus", 2);
                ForceTime("Drive Car");
                playerCarStatus = PlayerCarStatus::inCar;
            }
            break;
        case PlayerCarStatus::inCar:
            car->isAIDriving = false;
            // The player takes the seat: whoever drove it is gone.
            if (GameObject* figure = car->driver.Get(); figure && figure->activeSelf()) figure->SetActive(false);
            if (t <= 0.3f) {
                Vector3 e = transform().localEulerAngles();
                transform().SetLocalRotation(math::RotateTowards(transform().localRotation(), math::Euler(0, e.y, 0),
                                                                 500 * Time().deltaTime));
            } else {
                MoveTo(*seat, 250);
            }
            if (t >= 1) {
                if (anim) anim->SetFloat("CarStatus", 3);
                ForceTime("Drive Car");
                playerCarStatus = PlayerCarStatus::RollDoor;
            }
            break;
        case PlayerCarStatus::RollDoor:
            if (t > 0.5f) TurnDoor(0, 250);
            if (t >= 1) {
                if (anim) anim->SetFloat("CarStatus", 4);
                ForceTime("Drive Car");
                if (CarController* c = m_VehicleControl.Get()) c->PlayDoorClosing();
                playerCarStatus = PlayerCarStatus::Sit;
            }
            break;
        case PlayerCarStatus::Sit: {
            CameraToVehicle(*car);
            if (VehicleCamera* cam = TheVehicleCamera()) HudNavigationCamera(cam->GetComponentInChildren<Camera>());
            if (traffic) traffic->vehicleStatus = VehicleStatus::Player;
            if (!gotIntoCar) {
                if (traffic) traffic->PlayerGotIntoVehicle();
                gotIntoCar = true;
            }
            if (UIManager* ui = UIManager::Instance()) ui->ShowHideCarHealthBar(true);
            if (traffic && traffic->isPolice)
                if (AICarController* ai = car->GetComponent<AICarController>()) {
                    ai->isAIDriving = false;
                    ai->SetEnabled(false);
                }
            if (t >= 1 && ExitAsked()) {
                if (anim) anim->SetFloat("CarStatus", 5);
                ForceTime("Drive Car");
                if (traffic) traffic->vehicleStatus = VehicleStatus::EmptyOn;
                if (CarController* c = m_VehicleControl.Get()) c->PlayDoorOpening();
                loggedOut = false;
                playerCarStatus = PlayerCarStatus::OutCar;
            }
            break;
        }
        case PlayerCarStatus::OutCar:
            gotIntoCar = false;
            CameraToRig();
            if (t > 0.3f) MoveTo(*handle, 250);
            else if (t > 0.1f) TurnDoor(DoorOpenAngle, 250);
            if (t >= 1) {
                if (anim) anim->SetFloat("CarStatus", 6);
                ForceTime("Drive Car");
                playerCarStatus = PlayerCarStatus::CloseDoor;
            }
            break;
        case PlayerCarStatus::CloseDoor: {
            CameraToRig();
            if (GameObject* rig = FreeLookRig()) HudNavigationCamera(rig->GetComponentInChildren<Camera>());
            if (!loggedOut) {
                Log::Info("Got out");
                loggedOut = true;
            }
            GameObject& root = car->gameObject();
            if (root.CompareTag("PlayerVehicle")) root.tag = previousTag.empty() ? "Untagged" : previousTag;
            if (t > 0.2f) {
                TurnDoor(0, 250);
                if (anim) anim->SetBool("DriveCar", false);
            }
            if (t > 0.5f) {
                gettingOnCar = false;
                LeaveSeat();
                if (CarController* c = m_VehicleControl.Get()) c->PlayDoorClosing();
                Upright();
                playerCarStatus = PlayerCarStatus::Idle;
            }
            break;
        }
    }
}

void DriveVehicle::GetinBike() {
    BikeComponents* bike = bikeComponents.Get();
    Transform* handle = handleTrigger.Get();
    Transform* seat = sitPoint.Get();
    Animator* anim = animator.Get();
    if (!bike || !handle || !seat) {
        gettingOnBike = false;
        return;
    }
    float t = StateTime();
    TrafficVehicle* traffic = m_AIVehicle.Get();
    switch (playerBikeStatus) {
        case PlayerBikeStatus::Idle:
            if (transform().parent() != seat) transform().SetParent(seat, true);
            ComponentsStatus(false);
            if (MoveTo(*handle, 250)) {
                ForceTime("Drive Bike");
                if (anim) {
                    anim->SetFloat("BikeStatus", 1);
                    anim->SetBool("DriveBike", true);
                    anim->Play("Drive Bike", 0, 0);
                }
                playerBikeStatus = PlayerBikeStatus::GettingOn;
            }
            break;
        case PlayerBikeStatus::GettingOn:
            bike->isAIDriving = false;
            if (t > 0.4f) MoveTo(*seat, 250);
            if (t >= 1) {
                if (anim) anim->SetFloat("BikeStatus", 2);
                ForceTime("Drive Bike");
                playerBikeStatus = PlayerBikeStatus::Sit;
            }
            break;
        case PlayerBikeStatus::Sit:
            CameraToVehicle(*bike);
            if (traffic) traffic->vehicleStatus = VehicleStatus::Player;
            if (t >= 1 && ExitAsked()) {
                if (anim) anim->SetFloat("BikeStatus", 3);
                ForceTime("Drive Bike");
                if (traffic) traffic->vehicleStatus = VehicleStatus::EmptyOn;
                if (UIManager* ui = UIManager::Instance()) ui->ShowHideCarHealthBar(false);
                loggedOut = false;
                playerBikeStatus = PlayerBikeStatus::GettingOff;
            }
            break;
        case PlayerBikeStatus::GettingOff:
            if (!loggedOut) {
                Log::Info("Got off");
                loggedOut = true;
            }
            CameraToRig();
            if (t > 0.4f) {
                MoveTo(*handle, 250);
                if (anim) anim->SetBool("DriveBike", false);
            }
            if (t > 0.8f) {
                gettingOnBike = false;
                LeaveSeat();
                Upright();
                if (UIManager* ui = UIManager::Instance()) ui->ShowHideCarHealthBar(false);
                playerBikeStatus = PlayerBikeStatus::Idle;
            }
            break;
    }
}

void DriveVehicle::UpdateCarHealth() {
    UIManager* ui = UIManager::Instance();
    TrafficVehicle* traffic = m_AIVehicle.Get();
    if (!ui || !traffic) return;
    ui->ShowHideCarHealthBar(true);
    ui->UpdateCarHealth(traffic->health);
}

void DriveVehicle::RepairCar() {
    TrafficVehicle* traffic = m_AIVehicle.Get();
    if (!traffic || traffic->health <= 0) return;
    traffic->Repair();
    UpdateCarHealth();
}

void DriveVehicle::TeleportOutOfCar() {
    VehicleControls::drivingFlag = false;
    gotIntoCar = false;
    playerCarStatus = PlayerCarStatus::Idle;
    if (TrafficVehicle* traffic = m_AIVehicle.Get()) traffic->vehicleStatus = VehicleStatus::EmptyOn;
    CameraToRig();
    if (GameObject* rig = FreeLookRig()) HudNavigationCamera(rig->GetComponentInChildren<Camera>());
    if (GameObject* root = VehicleRoot(); root && root->CompareTag("PlayerVehicle"))
        root->tag = previousTag.empty() ? "Untagged" : previousTag;
    gettingOnCar = false;
    transform().SetParent(nullptr, true);
    ComponentsStatus(true);
    Upright();
    if (Transform* d = door.Get()) d->SetLocalRotation(math::Identity());
    if (Animator* a = animator.Get()) a->SetBool("DriveCar", false);
}

}  // namespace game
