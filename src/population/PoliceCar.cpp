#include "population/PoliceCar.h"

#include <cmath>

#include "hud/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/packages/vehicles/AICarController.h"
#include "platform/packages/vehicles/TrafficDriver.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/packages/vehicles/VehicleController.h"
#include "platform/packages/vehicles/VehicleControls.h"
#include "platform/packages/vehicles/VehicleRecord.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "population/BlastVehicle.h"
#include "population/BreakableObject.h"
#include "population/CreateAI.h"
#include "population/city/CityNavAreas.h"

namespace game {

using namespace engine;

void PoliceCar::OnEnable() {
    createAIScript = world().FindObjectOfType<CreateAI>();
    if (!driver)
        if (Transform* t = transform().Find("Drivers")) driver = &t->gameObject();
    if (!handleTrigger)
        if (Transform* t = transform().Find("HandleTrigger")) handleTrigger = &t->gameObject();
    if (!carDoor) carDoor = GetComponentInChildren<Animator>();
    timeSinceSpawn = Time().time;
    if (AICarController* ai = GetComponent<AICarController>()) {
        if (VehicleControls::drivingFlag) {
            ai->areaMask = NavMesh::AllAreas;
            ai->targetTag = "PlayerVehicle";
            ai->navigationMode = AINavigationMode::ChaseTarget;
        } else {
            // Roads, junctions and the crossings between them: a sidewalk is never on its way.
            ai->areaMask = CityNavAreas::Carriageway();
            ai->targetTag = "Player";
            ai->navigationMode = AINavigationMode::FollowTarget;
        }
    }
    PoliceRadio();
}

void PoliceCar::Update() {
    AICarController* ai = GetComponent<AICarController>();
    if (!ai || !ai->IsEnabled() || !ai->isAIDriving || policeSpawned) return;
    float now = Time().time;
    if (ai->navigationMode == AINavigationMode::ChaseTarget) {
        if (now - timeSinceSpawn > kChaseTime) ai->navigationMode = AINavigationMode::FollowTarget;
        return;
    }
    if (ai->navigationMode != AINavigationMode::FollowTarget) return;
    // Near enough is the controller's rule: within its stop distance of the
    // player, or at the road's point nearest a player off the road.
    if (!reached && ai->IsWithinStopDistance() && now - timeSinceSpawn > kSettleTime) {
        Log::Info("Reached");
        ai->stopFollowingDistance = kPulledUpDistance;
        ai->Stop();
        ai->steerInput = ai->throttleInput = ai->brakeInput = 0;
        ai->handbrakeInput = 1;
        reached = true;
    }
    const Vehicle* vehicle = GetComponent<Vehicle>();
    float speed = vehicle ? std::abs(vehicle->SpeedKmh()) : 0;
    if (reached && speed < kStillSpeed) {
        policeSpawned = true;
        SpawnPolice();
        ai->isAIDriving = false;
    }
}

void PoliceCar::PoliceRadio() {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source || radio.empty()) return;
    source->PlayOneShot(radio[static_cast<size_t>(world().random.Range(0, static_cast<int>(radio.size())))]);
}

void PoliceCar::TakeDamage(int damage) {
    if (!canTakeDamage || health <= 0) return;
    health -= static_cast<float>(damage);
    if (BreakableObject* part = GetComponentInChildren<BreakableObject>()) part->ApplyDamage(kBreakableDamage);
    if (UIManager* ui = UIManager::Instance()) ui->UpdateCarHealth(health);
    if (health <= kSmokeHealth)
        if (BlastVehicle* blast = GetComponentInChildren<BlastVehicle>()) blast->ShowSmoke();
    if (health <= 0) {
        health = 0;
        Death();
    }
    canTakeDamage = false;
    Invoke("SetCanTakeDamage", kDamageGuard);
}

void PoliceCar::Death() {
    StopAllSequences();
    if (BlastVehicle* blast = GetComponentInChildren<BlastVehicle>()) blast->Blast();
}

void PoliceCar::SpawnPolice() {
    if (Animator* door = carDoor.Get()) door->SetTrigger("PoliceDoor");
    if (const CarComponents* record = GetComponent<CarComponents>())
        if (Transform* hinge = record->door.Get()) StartSequence("SwingDoor", SwingDoor(hinge));
    CreateAI* spawner = createAIScript.Get();
    if (!spawner) return;
    if (GameObject* d = driver.Get()) d->SetActive(false);
    const GameObject* handle = handleTrigger.Get();
    const Transform& at = handle ? handle->transform() : transform();
    // A step out from the door, so the officer stands clear of the car he leaves.
    Vector3 out = at.position() - transform().position();
    out.y = 0;
    Vector3 pos = at.position();
    if (math::SqrLength(out) > 1e-4f) pos += math::Normalize(out) * kStepOut;
    spawner->SpawnPoliceOfficerInPoliceCar(pos, at.rotation(), *this);
}

Sequence PoliceCar::SwingDoor(Ref<Transform> hinge) {
    constexpr float kOpenAngle = 45, kSwingTime = 0.4f;
    if (Transform* h = hinge.Get()) {
        Quaternion closed = h->localRotation();
        for (float t = 0; t < kSwingTime; t += Time().deltaTime) {
            if (Transform* door = hinge.Get()) door->SetLocalRotation(closed * math::AngleAxis(kOpenAngle * t / kSwingTime, math::Up));
            co_await NextFrame();
        }
        if (Transform* door = hinge.Get()) door->SetLocalRotation(closed * math::AngleAxis(kOpenAngle, math::Up));
    }
}

void PoliceCar::SetChaseTarget(Transform* target) {
    chaseTarget = target;
    if (AICarController* ai = GetComponent<AICarController>()) ai->Drive(target);
}

void PoliceCar::StripDriving() {
    World& w = world();
    if (AICarController* ai = GetComponent<AICarController>()) w.Destroy(ai);
    if (CarController* controller = GetComponent<CarController>()) w.Destroy(controller);
    if (TrafficDriver* traffic = GetComponent<TrafficDriver>()) w.Destroy(traffic);
    // The wheels are the vehicle's own: without it the car is a still body.
    if (Vehicle* vehicle = GetComponent<Vehicle>()) {
        vehicle->Halt();
        w.Destroy(vehicle);
    }
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetKinematic(true);
    // People find their way around the standing car instead of walking into
    // it: it is cut out of the mesh. The obstacle a moving car carries for
    // people to step aside from becomes that cut-out; left as it was, it
    // would hold the officer stepping out beside it where he stands.
    if (const BoxCollider* chassis = GetComponent<BoxCollider>()) {
        auto* obstacle = GetComponent<NavMeshObstacle>();
        if (!obstacle) obstacle = gameObject().AddComponent<NavMeshObstacle>();
        obstacle->shape = NavMeshObstacleShape::Box;
        // From below the wheels up to the roof: the chassis box rides above the road it stands on.
        Vector3 c = chassis->center(), size = chassis->size();
        float top = c.y + size.y * 0.5f, bottom = -0.5f;
        obstacle->center = Vector3(c.x, (top + bottom) * 0.5f, c.z);
        obstacle->size = Vector3(size.x, top - bottom, size.z);
        obstacle->carving = true;
    }
}

}  // namespace game
