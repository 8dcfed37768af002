#pragma once
// One firearm of the player, one per weapon slot, shown only while its slot is
// selected. Fires at `fireRate` while the player is aimed and holds "Aim"
// (the fire button of the scoped slots holds the same button), as an instant
// ray from the screen centre or a launched projectile, and reloads over 4 s
// of real time.
//
// Ammunition: the profile's stock S of the slot counts every round owned,
// the loaded ones too. At load the magazine takes min(ammoPerClip, S), the
// rest is the reserve. `prefAmmo` follows S as rounds are fired. When the
// firearm is hidden it writes back what it spent since it last read the
// profile (the profile's count minus those rounds, never below 0) rather
// than its own copy, so a purchase made meanwhile on another screen is kept.
//
// A reload cut short (the firearm hidden mid-reload) releases the shared
// reloading flag, so the next firearm can fire and the player can aim.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace game {

class ThirdPersonStateController;
class ThirdPersonWeaponsController;

class Weapon : public engine::Component {
public:
    static constexpr float kReloadSeconds = 4;  // real time
    static constexpr float kDummyProjectileDelay = 0.5f;
    static constexpr int kScopedSlot = 4;
    static constexpr int kFireButtonSlot = 5;

    // --- settings and state, in declaration order ---
    int wepIndex = 0;
    bool isProjectileWeapon = false;
    engine::Ref<engine::GameObject> weaponBody;
    engine::Ref<engine::Transform> aimTransform;
    engine::Ref<engine::Transform> muzzleTransform;
    int animatorLayerIndex = -1;
    bool infiniteAmmo = false;
    int totalAmmo = 0;
    int ammoPerClip = 12;
    int currentAmmo = 0;
    float fireRate = 4;
    float damage = 20;
    engine::Ref<engine::GameObject> muzzleFlashVFX;
    engine::Ref<engine::GameObject> shootVFX;
    std::string shootSFX;
    engine::Ref<engine::ParticleSystem> shellEjection;
    std::string projectile;  // template name
    engine::Ref<engine::GameObject> dummyProjectile;
    bool shoot = false;
    engine::Ref<ThirdPersonStateController> characterStateController;
    engine::Ref<ThirdPersonWeaponsController> thirdPersonWeaponsController;
    float timeToFire = 0;
    bool isShooting = false;
    float bulletRange = 300;
    engine::Ref<engine::Animator> animator;
    int prefAmmo = 0;
    // Feedback: what a hit looks and sounds like, the reload sound.
    engine::Ref<engine::GameObject> impactVFX;
    engine::Ref<engine::GameObject> bloodVFX;
    std::string reloadSFX;
    float muzzleFlashSeconds = 0.05f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ShootAuto();
    bool CanShoot();
    // Starts a reload unless one runs, the reserve is empty or the magazine full.
    void Reload();
    void CancelReload();
    void InfiniteAmmo(bool isInfinite) { infiniteAmmo = isInfinite; }
    void AddAmmo(int ammoToAdd);
    void UpdateAmmo();
    void UpdateAmmoAfterBuying();
    void ShowHideWeaponBody(bool isVisible);
    bool IsReloading() const { return reloading; }

    engine::Sequence SpawnBullet();
    engine::Sequence DoReload();
    engine::Sequence FlashMuzzle(engine::Ref<engine::GameObject> flash);
    engine::Sequence ShowDummyProjectile();

private:
    void LoadFromStock(int stock);
    void WriteStock();
    void FireRound();
    void RaycastShot();
    void ProjectileShot();
    bool CentreRay(engine::RaycastHit& hit) const;
    void ApplyHit(const engine::RaycastHit& hit);
    void ShowImpact(const engine::RaycastHit& hit, bool blood);
    bool PlayerAimed() const;
    int SelectedSlot() const;

    int spentSinceSync = 0;  // rounds fired since the profile was last read
    bool reloading = false;
};

}  // namespace game
