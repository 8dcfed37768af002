// The cost of the player's firearm and of a grenade blast in a busy street,
// headless on one core (taskset -c 3 bench_player --benchmark_filter=Fire|Blast).
//  - BM_FirearmIntoCrowd: the rifle fires one round every frame (rate raised,
//    unlimited rounds) from the screen centre into 50 people standing in
//    rows in front of the camera; the time is one frame with its shot, and
//    BM_FrameWithoutShots the same frame with the trigger released, so the
//    difference is the cost of one shot (ray, hit resolution, damage,
//    effects, recoil, HUD). Counters: shotsPerFrame (a shot's sequence spans
//    two frames, so 0.5 at full rate) and damagePerShot (22: every round hits).
//  - BM_GrenadeBlast: one blast (a sphere overlap of 5 m and a damage call
//    for each target found, once each) among 50 people and 20 cars packed
//    into a 12 m square; damage 1 so nobody dies between iterations. The
//    counter "targets" is how many were hit per blast.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/GameStateManager.h"
#include "core/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/TouchInput.h"
#include "platform/packages/camera/FreeLookRig.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/CamRecoil.h"
#include "player/CombatTargets.h"
#include "player/ThirdPersonWeaponsController.h"
#include "player/Weapon.h"
#include "population/AICharacterHealth.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using namespace game;

struct Street {
    std::unique_ptr<World> world;
    Weapon* rifle = nullptr;
    std::vector<AICharacterHealth*> people;
    std::vector<TrafficVehicle*> cars;
};

std::unique_ptr<Street> MakeStreet(bool withCars) {
    Log::SetEchoLevel(LogLevel::Error);
    auto s = std::make_unique<Street>();
    s->world = testing_support::MakeWorld(testing_support::GameContentDir());
    World& w = *s->world;
    GameObject* ground = w.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    GameObject* state = w.CreateGameObject("Game State");
    auto* gsm = state->AddComponent<GameStateManager>();

    GameObject* player = w.InstantiateTemplate("Player", Vector3(0, 0.05f, -10), math::Identity());
    gsm->player = player;
    GameObject* rigObject = w.CreateGameObject("Camera Rig");
    GameObject* recoil = w.CreateGameObject("Recoil");
    recoil->transform().SetParent(&rigObject->transform(), false);
    // No kick: every round of the burst goes where the crosshair is, into the crowd.
    recoil->AddComponent<CamRecoil>()->recoilRotation = Vector3(0);
    GameObject* cam = w.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetParent(&recoil->transform(), false);
    cam->transform().SetLocalPosition({0, 1.2f, -3});
    cam->transform().SetLocalRotation(math::Euler(3, 0, 0));  // the centre of the screen on the crowd's chests
    cam->AddComponent<Camera>();
    rigObject->AddComponent<FreeLookRig>()->target = &player->transform();

    // Five rows of ten people across the line of fire (the centre ray passes
    // x = 0 at chest height there), or packed round the blast.
    for (int i = 0; i < 50; ++i) {
        Vector3 at = withCars ? Vector3(static_cast<float>(i % 10) * 1.2f - 5.4f, 0, static_cast<float>(i / 10) * 1.2f - 2.4f)
                              : Vector3(static_cast<float>(i % 10 - 5) * 0.7f, 0, -8 + static_cast<float>(i / 10));
        if (GameObject* person = w.InstantiateTemplate("Pedestrian", at, math::Identity()))
            s->people.push_back(person->GetComponent<AICharacterHealth>());
    }
    if (withCars)
        for (int i = 0; i < 20; ++i) {
            Vector3 at(static_cast<float>(i % 5) * 2.6f - 5.2f, 0.3f, static_cast<float>(i / 5) * 3.2f - 4.8f);
            if (GameObject* car = w.InstantiateTemplate(i % 2 ? "Car_Sedan" : "Car_Compact", at, math::Identity()))
                s->cars.push_back(car->GetComponent<TrafficVehicle>());
        }
    w.RunFor(0.3f);

    Utils::InventoryWeaponsAmmo(2, 100000000);
    auto* weapons = player->GetComponentInChildren<ThirdPersonWeaponsController>(true);
    weapons->SelectWeapon(2);
    s->rifle = weapons->HeldWeapon();
    s->rifle->ammoPerClip = 100000000;
    s->rifle->UpdateAmmoAfterBuying();
    s->rifle->fireRate = 1000;
    w.RunFor(0.2f);
    return s;
}

void Frames(benchmark::State& state, bool shooting) {
    auto street = MakeStreet(false);
    ScriptedInput& input = TouchInput::Current().Script();
    if (shooting) input.HoldButton("Aim");
    else input.HoldButton("Hold Aim");
    street->world->RunFor(0.3f);
    int before = street->rifle->currentAmmo;
    double damage = 0;
    for (auto _ : state) {
        street->world->Step();
        state.PauseTiming();
        // The crowd stays standing: what each shot took is counted and given back.
        for (AICharacterHealth* person : street->people) {
            damage += 100 - person->health;
            person->health = 100;
        }
        state.ResumeTiming();
    }
    double shots = before - street->rifle->currentAmmo;
    state.counters["shotsPerFrame"] = shots / static_cast<double>(state.iterations());
    state.counters["damagePerShot"] = shots > 0 ? damage / shots : 0;
}

void BM_FirearmIntoCrowd(benchmark::State& state) { Frames(state, true); }
void BM_FrameWithoutShots(benchmark::State& state) { Frames(state, false); }

void BM_GrenadeBlast(benchmark::State& state) {
    auto street = MakeStreet(true);
    for (AICharacterHealth* person : street->people) person->invincible = false;
    int hit = 0;
    for (auto _ : state) {
        hit = CombatTargets::Blast(Vector3(0, 0.5f, 0), 5, 1, Vector3(0, 0, 1));
        state.PauseTiming();
        for (TrafficVehicle* car : street->cars) car->canTakeDamage = true;
        for (AICharacterHealth* person : street->people) person->health = 100;
        state.ResumeTiming();
    }
    state.counters["targets"] = hit;
}

}  // namespace

BENCHMARK(BM_FirearmIntoCrowd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutShots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrenadeBlast)->Unit(benchmark::kMicrosecond);
