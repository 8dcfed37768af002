#include "population/BlastVehicle.h"

#include "core/GameStateManager.h"
#include "hud/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/packages/vehicles/AICarController.h"
#include "platform/packages/vehicles/TrafficDriver.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/packages/vehicles/VehicleController.h"
#include "platform/packages/vehicles/VehicleControls.h"
#include "platform/packages/vehicles/VehicleRecord.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "player/CamRecoil.h"
#include "player/ThirdPersonHealth.h"
#include "population/AIContoller.h"
#include "population/BreakableObject.h"
#include "population/DestroyWhenFar.h"

namespace game {

using namespace engine;

namespace {
const Color kBurnt{0.06f, 0.055f, 0.05f, 1};

void Show(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

void Blacken(GameObject& part) {
    for (MeshRenderer* mesh : part.GetComponentsInChildren<MeshRenderer>(true)) mesh->color = kBurnt;
}

void PlayEffect(ParticleSystem* effect) {
    if (!effect) return;
    effect->gameObject().SetActive(true);
    effect->Play();
}
}  // namespace

void BlastVehicle::Awake() {
    if (!parentBody) parentBody = GetComponent<Rigidbody>();
    if (!vehicleControl) vehicleControl = GetComponent<CarController>();
    if (!aiVehicle) aiVehicle = GetComponent<TrafficVehicle>();
    if (!carComponents) carComponents = GetComponent<CarComponents>();
    if (!destroyWhenFar) destroyWhenFar = GetComponent<DestroyWhenFar>();
    FindParts();
    if (TrafficVehicle* record = aiVehicle.Get()) {
        damagedListener = record->OnDamaged.AddListener(*this, [this] { Damaged(); });
        deathListener = record->OnDeath.AddListener(*this, [this] { Blast(); });
        repairedListener = record->OnRepaired.AddListener(*this, [this] { HideSmoke(); });
    }
}

void BlastVehicle::FindParts() {
    // The vehicle templates' own names, so a car needs only the component and its effects.
    Transform& root = transform();
    if (lods.empty())
        if (Transform* body = root.Find("Body")) lods.emplace_back(&body->gameObject());
    if (doors.empty())
        if (Transform* door = root.Find("Door Hinge")) doors.emplace_back(&door->gameObject());
    if (wheels.empty())
        for (Transform* child : root.Children())
            if (child->gameObject().name.starts_with("Wheel")) wheels.emplace_back(&child->gameObject());
    for (ParticleSystem* effect : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (!blastParticle && effect->gameObject().name == "Blast Fire") blastParticle = effect;
        if (!smokeParticle && effect->gameObject().name == "Blast Smoke") smokeParticle = effect;
    }
}

void BlastVehicle::OnDestroy() {
    if (TrafficVehicle* record = aiVehicle.Get()) {
        record->OnDamaged.RemoveListener(damagedListener);
        record->OnDeath.RemoveListener(deathListener);
        record->OnRepaired.RemoveListener(repairedListener);
    }
    for (const auto& piece : debris)
        if (GameObject* p = piece.Get()) world().Destroy(p);
}

void BlastVehicle::Start() {
    if (ParticleSystem* smoke = smokeParticle.Get()) smoke->gameObject().SetActive(false);
    if (ParticleSystem* fire = blastParticle.Get()) fire->gameObject().SetActive(false);
}

void BlastVehicle::Update() {
    if (!doBlast) return;
    Blast();
    doBlast = false;
}

void BlastVehicle::Damaged() {
    const TrafficVehicle* record = aiVehicle.Get();
    if (!record) return;
    for (BreakableObject* part : gameObject().GetComponentsInChildren<BreakableObject>()) {
        part->ApplyDamage(kPartDamage);
        break;
    }
    if (UIManager* ui = UIManager::Instance()) ui->UpdateCarHealth(record->health);
    if (record->health <= kSmokeHealth) ShowSmoke();
}

void BlastVehicle::ShowSmoke() { PlayEffect(smokeParticle.Get()); }

void BlastVehicle::HideSmoke() {
    if (blasted) return;
    if (ParticleSystem* smoke = smokeParticle.Get()) smoke->gameObject().SetActive(false);
}

void BlastVehicle::Blast() {
    if (blasted) return;
    blasted = true;
    Log::Info("Blast");
    bool playerInside = false;
    if (const TrafficVehicle* record = aiVehicle.Get()) playerInside = record->vehicleStatus == VehicleStatus::Player;

    for (Component* part : std::initializer_list<Component*>{vehicleControl.Get(), carComponents.Get(),
                                                             destroyWhenFar.Get(), GetComponent<TrafficDriver>(),
                                                             GetComponent<AICarController>(), GetComponent<Vehicle>()})
        if (part) part->SetEnabled(false);
    if (TrafficVehicle* record = aiVehicle.Get()) record->SetEnabled(false);
    for (Collider* collider : gameObject().GetComponents<Collider>())
        if (!collider->isTrigger()) collider->SetEnabled(false);
    for (const auto& object : collisions) Show(object.Get(), false);

    PlayEffect(blastParticle.Get());
    PlayEffect(smokeParticle.Get());
    if (VehicleController* control = vehicleControl.Get())
        if (AudioSource* engineSound = control->audioSource.Get()) engineSound->mute = true;
    if (AudioSource* own = GetComponent<AudioSource>()) {
        own->Stop();
        own->loop = false;
        own->mute = false;
        if (!blastSFX.empty()) own->PlayOneShot(blastSFX);
    }
    Vector3 centre = transform().position();
    Wreck();
    if (Rigidbody* body = parentBody.Get()) world().Destroy(body);
    if (CarComponents* parts = carComponents.Get())
        if (GameObject* driver = parts->driver.Get()) driver->SetActive(false);
    // The figures a traffic car may seat go with it, whichever sat at the wheel.
    if (Transform* drivers = transform().Find("Drivers")) drivers->gameObject().SetActive(false);
    if (AIContoller* registry = AIContoller::manager.Get()) registry->currentVehicles -= 1;
    if (CamRecoil* recoil = CamRecoil::Instance()) recoil->ExplosionAt(centre);
    if (playerInside) PlayerInside();
    else PlayerNearby();
    OnCarsBlast.Invoke();
    world().Destroy(&gameObject(), kRemoveDelay);
}

void BlastVehicle::Wreck() {
    Vector3 centre = transform().position();
    const BoxCollider* chassis = GetComponent<BoxCollider>();
    if (!lods.empty())
        if (GameObject* shell = lods[0].Get()) {
            Blacken(*shell);
            auto* box = shell->AddComponent<BoxCollider>();
            if (chassis) {
                box->SetSize(chassis->size() * 0.9f);
                box->SetCenter(chassis->center() - shell->transform().localPosition());
            }
            shell->transform().SetParent(nullptr, true);
            shell->AddComponent<Rigidbody>()->SetMass(800);
            debris.emplace_back(shell);
        }
    for (size_t i = 1; i < lods.size() && i < 3; ++i) Show(lods[i].Get(), false);
    // Doors and wheels come off and tumble away from the blast.
    for (auto* list : {&doors, &wheels})
        for (const auto& part : *list)
            if (GameObject* p = part.Get(); p && p->activeInHierarchy()) ThrowOff(*p, centre);
}

void BlastVehicle::ThrowOff(GameObject& part, const Vector3& from) {
    Blacken(part);
    part.transform().SetParent(nullptr, true);
    auto* box = part.AddComponent<BoxCollider>();
    Vector3 size(0.5f);
    if (const MeshRenderer* mesh = part.GetComponentInChildren<MeshRenderer>()) size = mesh->WorldHalfExtents() * 1.6f;
    box->SetSize(size);
    auto* body = part.AddComponent<Rigidbody>();
    body->SetMass(20);
    Vector3 away = math::Normalize(part.transform().position() - from + Vector3(0, 0.8f, 0));
    body->AddForce(away * kDebrisImpulse * body->mass(), ForceMode::Impulse);
    debris.emplace_back(&part);
}

void BlastVehicle::PlayerInside() {
    if (TrafficVehicle* record = aiVehicle.Get()) record->vehicleStatus = VehicleStatus::EmptyOff;
    VehicleControls::drivingFlag = false;
    GameStateManager* gsm = GameStateManager::Instance();
    GameObject* player = gsm ? gsm->player.Get() : nullptr;
    if (player) {
        if (player->transform().IsChildOf(transform())) player->transform().SetParent(nullptr, true);
        player->SetActive(true);
        if (Animator* animator = player->GetComponent<Animator>()) animator->SetBool("DriveCar", false);
    }
    if (UIManager* ui = UIManager::Instance()) ui->ShowHideCarHealthBar(false);
    if (player)
        if (ThirdPersonHealth* health = player->GetComponent<ThirdPersonHealth>())
            health->TakeDamage(kPlayerDamage, 0);
    if (gsm) gsm->PlayerDied();
}

void BlastVehicle::PlayerNearby() {
    GameStateManager* gsm = GameStateManager::Instance();
    GameObject* player = gsm ? gsm->player.Get() : nullptr;
    if (!player || !player->activeInHierarchy()) return;
    if (math::Distance(player->transform().position(), transform().position()) > kPlayerReach) return;
    if (ThirdPersonHealth* health = player->GetComponent<ThirdPersonHealth>()) health->TakeDamage(kPlayerDamage, 0);
}

}  // namespace game
