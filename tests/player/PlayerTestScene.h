#pragma once
// A small headless scene around the real player template: ground, an
// optional free-look rig carrying the main camera, a game state manager and
// a HUD with the bars the player writes.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameStateManager.h"
#include "hud/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/input/TouchInput.h"
#include "platform/packages/aimsolver/AimSolver.h"
#include "platform/packages/camera/FreeLookRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "player/ThirdPersonCharacter.h"
#include "player/ThirdPersonHealth.h"
#include "player/ThirdPersonStateController.h"
#include "player/ThirdPersonUserControl.h"
#include "support/TestWorld.h"

namespace playertest {

using namespace engine;
using namespace game;

struct PlayerScene {
    std::unique_ptr<World> world;
    GameObject* player = nullptr;
    FreeLookRig* rig = nullptr;
    Transform* aimTarget = nullptr;
    GameStateManager* gsm = nullptr;
    UIManager* ui = nullptr;

    ThirdPersonCharacter& character() const { return *player->GetComponent<ThirdPersonCharacter>(); }
    ThirdPersonStateController& controller() const { return *player->GetComponent<ThirdPersonStateController>(); }
    ThirdPersonHealth& health() const { return *player->GetComponent<ThirdPersonHealth>(); }
    Animator& animator() const { return *player->GetComponent<Animator>(); }
    Rigidbody& body() const { return *player->GetComponent<Rigidbody>(); }
    AimSolver& aim() const { return *player->GetComponent<AimSolver>(); }
    ScriptedInput& input() const { return TouchInput::Current().Script(); }
    Vector3 position() const { return player->transform().position(); }
};

// The position is the centre of the box: the ground, 1 high and centred at -0.5, has its top at y
// = 0.
inline GameObject* Block(World& world, const char* name, const Vector3& position, const Vector3& size) {
    GameObject* o = world.CreateGameObject(name);
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

inline Image* Bar(World& world, const char* name, Transform* parent) {
    GameObject* o = world.CreateGameObject(name);
    o->transform().SetParent(parent);
    return o->AddComponent<Image>();
}

// withCamera: a rig at heading `cameraHeading` carrying the main camera.
inline PlayerScene MakePlayerScene(bool withCamera = true, float cameraHeading = 0) {
    PlayerScene s;
    s.world = testing_support::MakeWorld(testing_support::GameContentDir());
    World& w = *s.world;
    Block(w, "Ground", {0, -0.5f, 0}, {200, 1, 200});

    GameObject* hud = w.CreateGameObject("HUD");
    s.ui = hud->AddComponent<UIManager>();
    s.ui->healthBar = Bar(w, "HealthBar", &hud->transform());
    s.ui->staminaBar = Bar(w, "StaminaBar", &hud->transform());
    GameObject* vestGroup = w.CreateGameObject("VestGroup");
    vestGroup->transform().SetParent(&hud->transform());
    s.ui->vestBar = Bar(w, "VestBar", &vestGroup->transform());
    GameObject* fire = w.CreateGameObject("FireBtn");
    fire->transform().SetParent(&hud->transform());
    s.ui->fireBtn = fire;

    GameObject* state = w.CreateGameObject("GameState");
    s.gsm = state->AddComponent<GameStateManager>();
    for (const char* name : {"Blood0", "Blood1"}) {
        GameObject* blood = w.CreateGameObject(name);
        auto* particles = blood->AddComponent<ParticleSystem>();
        particles->playOnAwake = false;
        particles->loop = false;
        s.gsm->bloodEffect.emplace_back(particles);
    }

    if (withCamera) {
        GameObject* rigObject = w.CreateGameObject("CameraRig");
        GameObject* pivot = w.CreateGameObject("Pivot");
        pivot->transform().SetParent(&rigObject->transform());
        GameObject* cam = w.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetParent(&pivot->transform(), false);
        cam->transform().SetLocalPosition({0, 0.3f, -4});
        cam->AddComponent<Camera>();
        GameObject* target = w.CreateGameObject("AimTarget");
        target->transform().SetParent(&cam->transform(), false);
        target->transform().SetLocalPosition({-0.16f, 0.102f, 20});
        s.aimTarget = &target->transform();
        rigObject->transform().SetRotation(math::Euler(0, cameraHeading, 0));
        s.rig = rigObject->AddComponent<FreeLookRig>();
        s.gsm->cameraRig = rigObject;
    }

    s.player = w.InstantiateTemplate("Player");
    EXPECT_NE(s.player, nullptr) << "the player template loads";
    s.gsm->player = s.player;
    if (s.rig) {
        s.rig->target = s.player->GetComponent<ThirdPersonStateController>()->cameraLookAt;
        s.aim().target = s.aimTarget;
    }
    w.RunFor(0.5f);  // settle on the ground
    return s;
}

// The tolerance applies to each axis separately, not to the distance between the points.
inline void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace playertest
