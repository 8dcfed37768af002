#include "player/ThirdPersonStateController.h"

#include "core/Utils.h"
#include "hud/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/aimsolver/AimSolver.h"
#include "platform/packages/camera/FreeLookRig.h"
#include "player/ThirdPersonCombat.h"
#include "player/ThirdPersonWeaponsController.h"
#include "player/Weapon.h"

namespace game {

using namespace engine;

namespace {
// These are positions in the animator's layer list, so reordering its layers means changing them
// too.
constexpr int kAimLayer = 1;
constexpr int kLongHoldLayer = 2;
constexpr int kShortHoldLayer = 7;
constexpr int kThrowLayer = 8;
constexpr int kFirstLongSlot = 2;
constexpr float kScopedSensitivity = 0.5f;
const Vector3 kRecoilKick{0.03f, 0.03f, 0};
constexpr float kRecoilRestX = -0.16f;
constexpr float kRecoilRestY = 0.102f;
constexpr float kRecoilTime = 0.05f;
}  // namespace

void ThirdPersonStateController::Start() {
    if (Camera* main = Camera::Main()) cameraRig = main->GetComponentInParent<FreeLookRig>();
    aimIK = GetComponent<AimSolver>();
    _animator = GetComponent<Animator>();
    thirdPersonWeaponsController = GetComponentInChildren<ThirdPersonWeaponsController>(true);
    if (Transform* lookAt = cameraLookAt.Get()) defaultLookAtPosition = lookAt->localPosition();
}

int ThirdPersonStateController::CurrentWeaponIndex() const {
    const ThirdPersonWeaponsController* weapons = thirdPersonWeaponsController.Get();
    return weapons ? weapons->currentWeaponIndex : 0;
}

Weapon* ThirdPersonStateController::CurrentWeapon() const {
    const ThirdPersonWeaponsController* weapons = thirdPersonWeaponsController.Get();
    return weapons ? weapons->currentWeapon.Get() : nullptr;
}

int ThirdPersonStateController::WeaponLayerIndex() const {
    const Weapon* weapon = CurrentWeapon();
    return weapon ? weapon->animatorLayerIndex : -1;
}

void ThirdPersonStateController::ShowHideWeaponBody(bool show) {
    if (Weapon* weapon = CurrentWeapon()) weapon->ShowHideWeaponBody(show);
}

void ThirdPersonStateController::ShowFireButton(bool show) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowHideFireBtn(show);
}

void ThirdPersonStateController::SetLayer(int layer, float weight) {
    if (Animator* animator = _animator.Get(); animator && layer >= 0 && layer < animator->layerCount())
        animator->SetLayerWeight(layer, weight);
}

void ThirdPersonStateController::SetTilt(float minimum, float maximum) {
    if (FreeLookRig* rig = cameraRig.Get()) {
        rig->tiltMin = minimum;
        rig->tiltMax = maximum;
    }
}

void ThirdPersonStateController::SetAimSolverEnabled(bool enabled) {
    if (AimSolver* solver = aimIK.Get()) solver->SetEnabled(enabled);
}

void ThirdPersonStateController::Equip(bool canEquip) {
    // Leaves aiming first, which turns Aimed into Equiped, so the code below has only the
    // remaining states to deal with.
    if (characterState == CharacterStates::Aimed) Aim(false);
    if (canEquip) {
        if (characterState != CharacterStates::None && characterState != CharacterStates::Equiped) return;
        characterState = CharacterStates::Equiped;
        doEquip = true;
        // Applied again next frame even when already in hand: the slot may need the other holding layer.
        equiped = false;
        return;
    }
    if (characterState == CharacterStates::Equiped) {
        characterState = CharacterStates::None;
        // Only the request changes here; equiped stays true until Update sees the difference and
        // clears the holding layers.
        doEquip = false;
    }
}

void ThirdPersonStateController::Aim(bool canAim) {
    int slot = CurrentWeaponIndex();
    if (canAim) {
        if (characterState != CharacterStates::Equiped) return;
        doAim = true;
        aimed = false;
        characterState = CharacterStates::Aimed;
        if (slot == kScopedSlot) SetTilt(45, 70);
        else SetTilt(12, 20);
        if (AimSolver* solver = aimIK.Get()) {
            if (const Weapon* weapon = CurrentWeapon())
                if (Transform* aimAt = weapon->aimTransform.Get()) solver->aimTransform = aimAt;
            solver->SetEnabled(true);
        }
        if (Utils::isFirstTime() == 1 && slot != kScopedSlot && slot != kFireButtonSlot)
            if (ThirdPersonCombat* combat = GetComponent<ThirdPersonCombat>()) combat->CreatePanic();
        return;
    }
    if (characterState != CharacterStates::Aimed) return;
    characterState = CharacterStates::Equiped;
    doAim = false;
    SetAimSolverEnabled(false);
    if (Animator* animator = _animator.Get()) animator->SetTrigger("CancelReaction");
    SetTilt(45, 70);
}

void ThirdPersonStateController::Update() {
    int slot = CurrentWeaponIndex();
    if (doEquip && !equiped) {
        for (int layer : {3, 4, 5, 6, kShortHoldLayer}) SetLayer(layer, 0);
        bool longWeapon = slot >= kFirstLongSlot;
        SetLayer(kShortHoldLayer, longWeapon ? 0.0f : 1.0f);
        SetLayer(kLongHoldLayer, longWeapon ? 1.0f : 0.0f);
        equiped = true;
    } else if (!doEquip && equiped) {
        for (int layer : {kAimLayer, kLongHoldLayer, kShortHoldLayer}) SetLayer(layer, 0);
        equiped = false;
    }

    if (doAim && !aimed && equiped) {
        SetLayer(kAimLayer, 1);
        SetLayer(WeaponLayerIndex(), 1);
        if (AimSolver* solver = aimIK.Get()) solver->SetPositionWeight(1);
        aimed = true;
        if (FreeLookRig* rig = cameraRig.Get())
            rig->SetAimZoom(slot == kScopedSlot ? FreeLookRig::AimZoom::Scoped : FreeLookRig::AimZoom::OverShoulder);
        if (slot == kScopedSlot) {
            PlayerBodyVisible(false);
            if (UIManager* ui = UIManager::Instance()) ui->ZoomMode(true);
            ShowHideWeaponBody(false);
        } else if (slot == kFireButtonSlot) {
            ShowFireButton(true);
        }
    } else if (!doAim && aimed) {
        SetLayer(kAimLayer, 0);
        SetLayer(WeaponLayerIndex(), 0);
        if (AimSolver* solver = aimIK.Get()) {
            solver->SetPositionWeight(0);
            solver->SetEnabled(false);
        }
        PlayerBodyVisible(true);
        if (slot == kScopedSlot) {
            if (UIManager* ui = UIManager::Instance()) ui->ZoomMode(false);
            ShowFireButton(false);
            ShowHideWeaponBody(true);
        } else if (slot == kFireButtonSlot) {
            ShowFireButton(false);
        }
        if (FreeLookRig* rig = cameraRig.Get()) {
            rig->SetAimZoom(FreeLookRig::AimZoom::Out);
            rig->SetFieldOfView(kDefaultFieldOfView);
        }
        aimed = false;
    }

    if (doSlerp)
        if (FreeLookRig* rig = cameraRig.Get()) {
            Quaternion heading = math::AngleAxis(rig->HeadingAngle(), math::Up);
            transform().SetRotation(math::Slerp(transform().rotation(), heading, zoomSlerpSpeed * Time().deltaTime));
        }

    if (doThrow && Time().time > throwStartTime + kThrowWindow) {
        SetLayer(kThrowLayer, 0);
        doThrow = false;
    }
}

void ThirdPersonStateController::FixedUpdate() {
    FreeLookRig* rig = cameraRig.Get();
    Transform* lookAt = cameraLookAt.Get();
    if (characterState == CharacterStates::Aimed) {
        if (lookAt) lookAt->SetLocalPosition(zoomLookAtPos);
        if (rig && CurrentWeaponIndex() == kScopedSlot) rig->SetSensitivity(kScopedSensitivity);
        doSlerp = true;
        return;
    }
    if (lookAt) lookAt->SetLocalPosition(defaultLookAtPosition);
    if (rig) rig->SetSensitivity(1);
    doSlerp = false;
}

void ThirdPersonStateController::ThrowGrenade() {
    if (aimed || doThrow) return;
    SetLayer(kThrowLayer, 1);
    if (Animator* animator = _animator.Get()) animator->SetTrigger("Grenade");
    doThrow = true;
    throwStartTime = Time().time;
    SetAimSolverEnabled(false);
    if (ThirdPersonWeaponsController* weapons = thirdPersonWeaponsController.Get()) weapons->ThrowGrenade();
}

void ThirdPersonStateController::Fire() { StartSequence("FireAnim", FireAnim()); }

Sequence ThirdPersonStateController::FireAnim() {
    AimSolver* solver = aimIK.Get();
    Transform* target = solver ? solver->target.Get() : nullptr;
    if (!target) co_return;
    Ref<Transform> kicked(target);
    target->SetLocalPosition(target->localPosition() + kRecoilKick);
    co_await GameSeconds(kRecoilTime);
    if (Transform* t = kicked.Get()) t->SetLocalPosition(Vector3(kRecoilRestX, kRecoilRestY, t->localPosition().z));
}

void ThirdPersonStateController::PlayerDied() {
    if (Animator* animator = _animator.Get()) animator->SetTrigger("CancelReaction");
    if (characterState != CharacterStates::Equiped && characterState != CharacterStates::Aimed) return;
    doAim = false;
    SetAimSolverEnabled(false);
    if (characterState == CharacterStates::Aimed) Aim(false);
    characterState = CharacterStates::None;
    doEquip = false;
    if (ThirdPersonWeaponsController* weapons = thirdPersonWeaponsController.Get()) weapons->PlayerDied();
}

void ThirdPersonStateController::PlayerBodyVisible(bool isVisible) {
    if (GameObject* body = playerBody.Get()) body->SetActive(isVisible);
}

}  // namespace game
