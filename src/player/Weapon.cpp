#include "player/Weapon.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/Utils.h"
#include "core/WeaponUtils.h"
#include "hud/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "player/CamRecoil.h"
#include "player/CombatEffects.h"
#include "player/CombatTargets.h"
#include "player/CrosshairController.h"
#include "population/MoverMissile.h"
#include "player/ThirdPersonStateController.h"
#include "player/ThirdPersonWeaponsController.h"

namespace game {

using namespace engine;

namespace {
constexpr float kPostBoxPush = 100;
constexpr float kPolePush = -4;
}  // namespace

void Weapon::Awake() {
    // A firearm placed from its own template finds the player it is held by.
    if (!characterStateController) characterStateController = GetComponentInParent<ThirdPersonStateController>();
    if (!thirdPersonWeaponsController) thirdPersonWeaponsController = GetComponentInParent<ThirdPersonWeaponsController>();
    if (!animator) animator = GetComponentInParent<Animator>();
    LoadFromStock(Utils::InventoryWeaponsAmmo(wepIndex));
}

void Weapon::LoadFromStock(int stock) {
    stock = std::max(stock, 0);
    prefAmmo = stock;
    spentSinceSync = 0;
    currentAmmo = std::min(ammoPerClip, stock);
    totalAmmo = stock > ammoPerClip ? stock - ammoPerClip : 0;
}

void Weapon::WriteStock() {
    if (spentSinceSync == 0) return;
    int stored = std::max(Utils::InventoryWeaponsAmmo(wepIndex) - spentSinceSync, 0);
    Utils::InventoryWeaponsAmmo(wepIndex, stored);
    prefAmmo = stored;
    spentSinceSync = 0;
}

void Weapon::OnEnable() {
    isShooting = false;
    timeToFire = Time().time;
    if (currentAmmo <= 0 && totalAmmo != 0) Reload();
    else CancelReload();
    if (UIManager* ui = UIManager::Instance()) {
        if (infiniteAmmo) ui->ShowHideBulletsText(false);
        else ui->UpdateBulletsText(currentAmmo, totalAmmo);
    }
}

void Weapon::OnDisable() {
    WriteStock();
    StopAllSequences();
    if (isShooting) WeaponUtils::isShooting = false;
    isShooting = false;
    shoot = false;
    if (reloading) {
        reloading = false;
        WeaponUtils::isReloading = false;
        CancelReload();
        if (UIManager* ui = UIManager::Instance()) ui->ShowHideReloading(false);
    }
    if (GameObject* flash = muzzleFlashVFX.Get()) flash->SetActive(false);
}

bool Weapon::PlayerAimed() const {
    const ThirdPersonStateController* controller = characterStateController.Get();
    return controller && controller->characterState == CharacterStates::Aimed;
}

int Weapon::SelectedSlot() const {
    const ThirdPersonWeaponsController* weapons = thirdPersonWeaponsController.Get();
    return weapons ? weapons->currentWeaponIndex : wepIndex;
}

void Weapon::Update() {
    const TouchInput& input = TouchInput::Current();
    if (input.GetButton("Aim")) {
        if (PlayerAimed()) ShootAuto();
    } else {
        int slot = SelectedSlot();
        if (slot == kScopedSlot || slot == kFireButtonSlot) shoot = false;
    }
    if (input.GetButtonDown("Reload")) Reload();
    if (isShooting || !shoot) return;
    double now = Time().time;
    if (timeToFire < now && PlayerAimed()) {
        timeToFire = static_cast<float>(now + 1.0 / std::max(fireRate, 0.001f));
        WeaponUtils::isShooting = true;
        isShooting = true;
        shoot = false;
        StartSequence("SpawnBullet", SpawnBullet());
    }
}

void Weapon::ShootAuto() {
    if (!WeaponUtils::isReloading && CanShoot()) shoot = true;
}

bool Weapon::CanShoot() {
    if (infiniteAmmo) return true;
    if (!WeaponUtils::isReloading && currentAmmo > 0) return true;
    // Only an empty firearm forgets its stock; a magazine waiting for a reload keeps it.
    if (currentAmmo <= 0 && totalAmmo <= 0) prefAmmo = 0;
    return false;
}

Sequence Weapon::SpawnBullet() {
    if (!muzzleTransform) {
        Log::Info("You cannot fire bullets right now");
    } else {
        FireRound();
        co_await NextFrame();
    }
    isShooting = false;
    WeaponUtils::isShooting = false;
    if (dummyProjectile) StartSequence("ShowDummyProjectile", ShowDummyProjectile());
}

Sequence Weapon::ShowDummyProjectile() {
    co_await GameSeconds(kDummyProjectileDelay);
    if (GameObject* dummy = dummyProjectile.Get()) dummy->SetActive(true);
}

void Weapon::FireRound() {
    if (!infiniteAmmo) {
        currentAmmo = std::max(currentAmmo - 1, 0);
        if (prefAmmo > 0) {
            --prefAmmo;
            ++spentSinceSync;
        }
    }
    if (currentAmmo <= 0 && totalAmmo != 0) Reload();
    if (ThirdPersonStateController* controller = characterStateController.Get()) controller->Fire();
    if (isProjectileWeapon) ProjectileShot();
    else RaycastShot();
    // The shot may have ended the shooter (a car blowing up beside him): nothing more to show.
    if (!IsActiveAndEnabled()) return;
    if (CamRecoil* recoil = CamRecoil::Instance()) recoil->Fire();

    if (GameObject* flash = muzzleFlashVFX.Get()) {
        CombatEffects::Play(flash);
        StartSequence("FlashMuzzle", FlashMuzzle(Ref<GameObject>(flash)));
    }
    if (GameObject* smoke = shootVFX.Get())
        if (const Transform* muzzle = muzzleTransform.Get()) CombatEffects::PlayAt(smoke, muzzle->position());
    if (!shootSFX.empty())
        if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(shootSFX);
    CombatEffects::Restart(shellEjection.Get());
    if (!infiniteAmmo)
        if (UIManager* ui = UIManager::Instance()) ui->UpdateBulletsText(currentAmmo, totalAmmo);
}

Sequence Weapon::FlashMuzzle(Ref<GameObject> flash) {
    co_await GameSeconds(muzzleFlashSeconds);
    if (GameObject* f = flash.Get()) f->SetActive(false);
}

bool Weapon::CentreRay(RaycastHit& hit) const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    Vector2 centre(static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2));
    Ray ray = camera->ScreenPointToRay(centre);
    // The camera looks over the shooter's shoulder: his own colliders never stop his shot.
    const Transform& shooter = transform().root();
    for (const RaycastHit& candidate : Physics::RaycastAll(ray.origin, ray.direction, bulletRange)) {
        const Collider* collider = candidate.collider.Get();
        if (!collider || &collider->transform().root() == &shooter) continue;
        hit = candidate;
        return true;
    }
    return false;
}

void Weapon::RaycastShot() {
    RaycastHit hit;
    if (!CentreRay(hit)) return;
    ApplyHit(hit);
}

void Weapon::ApplyHit(const RaycastHit& hit) {
    Collider* collider = hit.collider.Get();
    if (!collider) return;
    GameObject& struck = collider->gameObject();
    int wholeDamage = static_cast<int>(damage);
    Vector3 forward = transform().forward();

    CombatTargets::Outcome outcome = CombatTargets::FirearmHit(struck, wholeDamage);
    if (outcome == CombatTargets::Outcome::Friend) return;
    if (outcome == CombatTargets::Outcome::None) {
        AudioManager* audio = AudioManager::Instance();
        if (struck.CompareTag("PostBox")) {
            if (audio) audio->PlayClip(audio->postBoxSFX);
            CombatTargets::Push(struck, forward * kPostBoxPush);
        } else if (struck.CompareTag("Pole")) {
            if (audio) audio->PlayClip(audio->poleElectricSFX);
            CombatTargets::Push(struck, forward * kPolePush);
        }
    }
    bool person = outcome == CombatTargets::Outcome::Person;
    ShowImpact(hit, person);
    if (outcome != CombatTargets::Outcome::None)
        if (CrosshairController* crosshair = CrosshairController::Instance(); crosshair && crosshair->IsActiveAndEnabled())
            crosshair->FlashHitMarker();
    CombatTargets::MissionChecks(struck);
}

void Weapon::ShowImpact(const RaycastHit& hit, bool blood) {
    GameObject* effect = blood && bloodVFX ? bloodVFX.Get() : impactVFX.Get();
    if (!effect) return;
    CombatEffects::PlayAt(effect, hit.point, math::LookRotation(hit.normal));
}

void Weapon::ProjectileShot() {
    if (projectile.empty()) return;
    const Transform* muzzle = muzzleTransform.Get();
    GameObject* round = world().InstantiateTemplate(projectile, muzzle->position(), muzzle->rotation());
    if (GameObject* dummy = dummyProjectile.Get()) dummy->SetActive(false);
    if (!round) return;
    RaycastHit hit;
    bool aimed = CentreRay(hit);
    if (MoverMissile* missile = round->GetComponent<MoverMissile>()) missile->targetPoint = aimed ? hit.point : Vector3(0);
}

void Weapon::Reload() {
    if (reloading) return;
    if (totalAmmo <= 0) {
        Log::Info("You dont have remaining ammo");
        return;
    }
    if (currentAmmo >= ammoPerClip) {
        Log::Info("Mag is full");
        return;
    }
    if (ThirdPersonStateController* controller = characterStateController.Get()) controller->Aim(false);
    StartSequence("DoReload", DoReload());
}

Sequence Weapon::DoReload() {
    reloading = true;
    WeaponUtils::isReloading = true;
    if (Animator* a = animator.Get()) a->SetBool("Reload", true);
    if (UIManager* ui = UIManager::Instance()) ui->ShowHideReloading(true);
    if (!reloadSFX.empty())
        if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(reloadSFX);
    co_await RealSeconds(kReloadSeconds);
    if (currentAmmo <= 0) {
        if (totalAmmo < ammoPerClip) {
            currentAmmo = totalAmmo;
            totalAmmo = 0;
        } else {
            totalAmmo -= ammoPerClip;
            currentAmmo = ammoPerClip;
        }
    } else {
        int pool = currentAmmo + totalAmmo;
        if (pool > ammoPerClip) {
            currentAmmo = ammoPerClip;
            totalAmmo = pool - ammoPerClip;
        } else {
            currentAmmo = pool;
            totalAmmo = 0;
        }
    }
    reloading = false;
    WeaponUtils::isReloading = false;
    if (Animator* a = animator.Get()) a->SetBool("Reload", false);
    if (UIManager* ui = UIManager::Instance()) ui->ShowHideReloading(false);
    UpdateAmmo();
}

void Weapon::CancelReload() {
    if (Animator* a = animator.Get()) a->SetBool("Reload", false);
}

void Weapon::AddAmmo(int ammoToAdd) {
    totalAmmo = std::max(totalAmmo + ammoToAdd, 0);
    if (totalAmmo > 0 && currentAmmo <= 0) Reload();
    UpdateAmmo();
}

void Weapon::UpdateAmmo() {
    if (UIManager* ui = UIManager::Instance()) ui->UpdateBulletsText(currentAmmo, totalAmmo);
}

void Weapon::UpdateAmmoAfterBuying() {
    // What was fired since the last read is already spent: keep it off the new count.
    WriteStock();
    LoadFromStock(Utils::InventoryWeaponsAmmo(wepIndex));
    if (currentAmmo <= 0 && totalAmmo != 0 && IsActiveAndEnabled()) Reload();
    if (!IsActiveAndEnabled()) return;
    if (UIManager* ui = UIManager::Instance()) {
        if (infiniteAmmo) ui->ShowHideBulletsText(false);
        else ui->UpdateBulletsText(currentAmmo, totalAmmo);
    }
}

void Weapon::ShowHideWeaponBody(bool isVisible) {
    if (GameObject* body = weaponBody.Get()) body->SetActive(isVisible);
}

}  // namespace game
