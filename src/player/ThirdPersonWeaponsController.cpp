#include "player/ThirdPersonWeaponsController.h"

#include <cmath>
#include <string>

#include "hud/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "player/ThirdPersonHealth.h"
#include "player/ThirdPersonStateController.h"
#include "player/ThirdPersonUserControl.h"
#include "player/Weapon.h"

namespace game {

using namespace engine;

namespace {
constexpr int kScopedSlot = 4;
constexpr int kFireButtonSlot = 5;
constexpr KeyCode kSlotKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                 KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6};
const Vector3 kDroppedSize{0.12f, 0.2f, 0.6f};
}  // namespace

void ThirdPersonWeaponsController::Awake() {
    if (Transform* grip = hand.Get()) {
        transform().SetParent(grip, false);
        transform().SetLocalPosition(Vector3(0));
        transform().SetLocalRotation(math::Identity());
    }
}

void ThirdPersonWeaponsController::Start() {
    if (!thirdPersonStateController) thirdPersonStateController = GetComponentInParent<ThirdPersonStateController>();
    if (!thirdPersonUserControl) thirdPersonUserControl = GetComponentInParent<ThirdPersonUserControl>();
    Fist();
}

Weapon* ThirdPersonWeaponsController::HeldWeapon() const { return onFists ? nullptr : currentWeapon.Get(); }

void ThirdPersonWeaponsController::Update() {
    const ThirdPersonStateController* controller = thirdPersonStateController.Get();
    if (!controller) return;
    CharacterStates state = controller->characterState;
    if (state == CharacterStates::Dialing || state == CharacterStates::Driving) return;
    if (const auto* health = controller->GetComponent<ThirdPersonHealth>(); health && health->health <= 0) return;

    const TouchInput& input = TouchInput::Current();
    for (int slot = 0; slot < static_cast<int>(std::size(kSlotKeys)); ++slot)
        if (input.GetKeyDown(kSlotKeys[slot]) && slot < static_cast<int>(weapons.size())) {
            SelectWeapon(slot);
            return;
        }
    if (input.GetKeyDown(KeyCode::Alpha0)) {
        Fist();
        return;
    }
    if (input.GetButtonDown("Next Weapon")) StepSlot(1);
    else if (input.GetButtonDown("Previous Weapon")) StepSlot(-1);
}

void ThirdPersonWeaponsController::StepSlot(int direction) {
    int count = static_cast<int>(weapons.size());
    if (count == 0) return;
    // Fists sit before slot 0 in the cycle: position 0 is the fists, 1..count the slots.
    int position = onFists ? 0 : currentWeaponIndex + 1;
    position = ((position + direction) % (count + 1) + count + 1) % (count + 1);
    if (position == 0) Fist();
    else SelectWeapon(position - 1);
}

void ThirdPersonWeaponsController::HideAllWeapons() {
    for (const auto& weapon : weapons)
        if (GameObject* object = weapon.Get()) object->SetActive(false);
}

void ThirdPersonWeaponsController::Fist() {
    ThirdPersonStateController* controller = thirdPersonStateController.Get();
    CharacterStates before = controller ? controller->characterState : CharacterStates::None;
    if (controller) {
        if (controller->characterState == CharacterStates::Aimed) controller->Aim(false);
        if (controller->characterState == CharacterStates::Equiped) controller->Equip(false);
    }
    UIManager* ui = UIManager::Instance();
    bool armedStates = before == CharacterStates::None || before == CharacterStates::Equiped ||
                       before == CharacterStates::Aimed;
    if (armedStates && ui) {
        ui->ShowHideBulletsText(false);
        ui->UpdateSelectedWeapon(0, true);
    }
    if (ThirdPersonUserControl* control = thirdPersonUserControl.Get()) control->m_SnipeToggle = false;
    if (ui) {
        ui->ShowHideFireBtn(false);
        ui->ShowHideZoomBtn(false);
        ui->ShowHideCursor(false);
        ui->ShowHideFistBtn(true);
    }
    onFists = true;
    HideAllWeapons();
}

void ThirdPersonWeaponsController::SelectWeapon(int Index) {
    if (Index < 0 || Index >= static_cast<int>(weapons.size()) || !weapons[static_cast<size_t>(Index)]) {
        Log::Error("ThirdPersonWeaponsController.SelectWeapon: no weapon in slot " + std::to_string(Index) + " of " +
                   std::to_string(weapons.size()));
        return;
    }
    HideAllWeapons();
    if (ThirdPersonUserControl* control = thirdPersonUserControl.Get()) control->m_SnipeToggle = false;
    currentWeaponIndex = Index;
    onFists = false;
    GameObject* object = weapons[static_cast<size_t>(Index)].Get();
    object->SetActive(true);
    currentWeapon = object->GetComponent<Weapon>();
    if (ThirdPersonStateController* controller = thirdPersonStateController.Get()) controller->Equip(true);
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowHideBulletsText(true);
        ui->UpdateSelectedWeapon(Index, false);
        ui->ShowHideCursor(Index != kScopedSlot);
        ui->ShowHideFireBtn(Index != kScopedSlot && Index != kFireButtonSlot);
        ui->ShowHideZoomBtn(Index == kScopedSlot || Index == kFireButtonSlot);
        ui->ShowHideFistBtn(false);
    }
    // The firearm's counter is written again: the HUD counter was hidden before it was enabled.
    if (Weapon* weapon = currentWeapon.Get(); weapon && weapon->IsActiveAndEnabled() && !weapon->infiniteAmmo)
        weapon->UpdateAmmo();
}

void ThirdPersonWeaponsController::PlayerDied() {
    Weapon* held = HeldWeapon();
    if (held) {
        held->SetEnabled(false);
        DropCopy(*held);
    }
    Fist();
    StartSequence("EnableCurrentWeapon", EnableCurrentWeapon());
}

void ThirdPersonWeaponsController::DropCopy(const Weapon& held) {
    const Transform& from = held.transform();
    GameObject* copy = world().Instantiate(held.gameObject());
    if (!copy) return;
    copy->transform().SetPositionAndRotation(from.position(), from.rotation());
    copy->name = held.gameObject().name + " (dropped)";
    for (Weapon* weapon : copy->GetComponentsInChildren<Weapon>(true)) world().Destroy(weapon);
    Vector3 size = kDroppedSize;
    if (const GameObject* body = held.weaponBody.Get())
        if (const MeshRenderer* mesh = body->GetComponent<MeshRenderer>()) size = mesh->LocalHalfExtents() * 2.0f;
    copy->AddComponent<BoxCollider>()->SetSize(size);
    copy->AddComponent<Rigidbody>()->SetMass(2);
}

Sequence ThirdPersonWeaponsController::EnableCurrentWeapon() {
    co_await GameSeconds(kReenableDelay);
    if (Weapon* weapon = currentWeapon.Get()) weapon->SetEnabled(true);
}

void ThirdPersonWeaponsController::UpdateAmmoAfterBuying() {
    for (const auto& object : weapons)
        if (GameObject* o = object.Get())
            if (Weapon* weapon = o->GetComponent<Weapon>()) weapon->UpdateAmmoAfterBuying();
}

void ThirdPersonWeaponsController::ThrowGrenade() { StartSequence("GrenadeThrow", GrenadeThrow()); }

Sequence ThirdPersonWeaponsController::GrenadeThrow() {
    co_await GameSeconds(kGrenadeReleaseDelay);
    const Transform* point = grenadeThrowPoint.Get();
    if (grenade.empty() || !point) {
        Log::Warning("ThirdPersonWeaponsController.GrenadeThrow: no grenade template or throw point is set");
        co_return;
    }
    GameObject* thrown = world().InstantiateTemplate(grenade, point->position(), point->rotation());
    if (!thrown) co_return;
    // The player's axes, not the hand's: the controller rides on a bone whose axes follow the pose.
    const Transform& thrower = transform().root();
    if (Rigidbody* body = thrown->GetComponent<Rigidbody>())
        body->AddForce(thrower.forward() * kGrenadeForwardImpulse + thrower.up() * kGrenadeUpImpulse,
                       ForceMode::Impulse);
}

}  // namespace game
