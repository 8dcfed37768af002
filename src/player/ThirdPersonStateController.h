#pragma once
// The player's armed-state machine: unarmed, holding a firearm or aiming it.
// Operations only record requests (doEquip, doAim); the per-frame step applies
// each request to the animation layers once (equiped, aimed), equip first, so
// an Equip and an Aim in one physics step take effect together next frame.
// Aim is asked for every physics step, so both of its branches are harmless
// when repeated.
//
// Layers driven, by index: 1 aim pose; 2 holding pose for slots 2 and up;
// 3..6 cleared on equip; 7 holding pose for slots 0 and 1; 8 grenade throw
// (3 s window); and the held weapon's own aim layer.
//
// Without a weapons controller (a bare test body) the slot reads 0 and there
// is no weapon layer, aim transform or weapon body.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "player/CharacterStates.h"

namespace engine {
class Animator;
class AimSolver;
class FreeLookRig;
class GameObject;
}  // namespace engine

namespace game {

class ThirdPersonWeaponsController;
class Weapon;

class ThirdPersonStateController : public engine::Component {
public:
    static constexpr int kScopedSlot = 4;
    static constexpr int kFireButtonSlot = 5;
    static constexpr float kThrowWindow = 3;  // seconds of game time
    static constexpr float kDefaultFieldOfView = 60;

    // --- state and settings, in declaration order ---
    CharacterStates characterState = CharacterStates::None;
    engine::Ref<engine::GameObject> playerBody;
    engine::Ref<engine::Transform> cameraLookAt;
    float zoomSlerpSpeed = 10;
    engine::Vector3 zoomLookAtPos{0, 0, 0};
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::FreeLookRig> cameraRig;
    engine::Ref<engine::AimSolver> aimIK;
    engine::Ref<ThirdPersonWeaponsController> thirdPersonWeaponsController;
    bool doEquip = false;
    bool equiped = false;
    bool doSlerp = true;
    bool doAim = false;
    bool aimed = false;
    bool doThrow = false;
    float throwStartTime = 0;
    engine::Vector3 defaultLookAtPosition{0, 0, 0};

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Ask for a firearm in hand (true) or bare hands (false).
    void Equip(bool canEquip);
    // Ask to aim (true) or stop aiming (false).
    void Aim(bool canAim);
    // Starts a throw unless aimed or a throw window is open.
    void ThrowGrenade();
    // The recoil kick of one shot.
    void Fire();
    // Drops out of the armed states on death.
    void PlayerDied();
    void PlayerBodyVisible(bool isVisible);

    engine::Sequence FireAnim();

    // The selected weapon slot; 0 without a weapons controller.
    int CurrentWeaponIndex() const;

private:
    void SetLayer(int layer, float weight);
    void SetTilt(float minimum, float maximum);
    void SetAimSolverEnabled(bool enabled);
    int WeaponLayerIndex() const;
    Weapon* CurrentWeapon() const;
    void ShowHideWeaponBody(bool show);
    void ShowFireButton(bool show);
};

}  // namespace game
