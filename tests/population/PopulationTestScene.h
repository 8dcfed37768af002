#pragma once
// A small headless city for the population tests: flat walkable ground with
// a road strip along z = 0, a baked nav mesh, the real player template, a game
// state manager with blood effects, and a camera rig carrying the main
// camera, the spawner and (on another object) the population registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameStateManager.h"
#include "core/Utils.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSourceBox.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/packages/camera/FreeLookRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/ThirdPersonHealth.h"
#include "population/AICharacterControl.h"
#include "population/AICharacterHealth.h"
#include "population/AIContoller.h"
#include "population/CreateAI.h"
#include "support/FlatGround.h"
#include "support/TestWorld.h"

namespace poptest {

using namespace engine;
using namespace game;

struct SceneOptions {
    float halfSize = 40;      // m, the ground spans [-halfSize, halfSize] on x and z
    bool withSpawner = false;  // CreateAI on the rig and an AIContoller
    bool withCamera = true;
};

struct PopulationScene {
    std::unique_ptr<World> world;
    GameObject* player = nullptr;
    GameObject* rig = nullptr;
    GameStateManager* gsm = nullptr;
    CreateAI* spawner = nullptr;
    AIContoller* registry = nullptr;

    ThirdPersonHealth& playerHealth() const { return *player->GetComponent<ThirdPersonHealth>(); }
    // Hits push the player back; tests that measure the AI against a standing
    // target hold him where he is.
    void HoldPlayerInPlace() const {
        auto* body = player->GetComponent<Rigidbody>();
        body->SetConstraints(body->constraints() | RigidbodyConstraints::FreezePositionX |
                             RigidbodyConstraints::FreezePositionZ);
    }

    // A person from a template, placed on the mesh at `at`.
    GameObject* Spawn(const std::string& templateName, const Vector3& at) const {
        GameObject* person = world->InstantiateTemplate(templateName, at, math::Identity());
        EXPECT_NE(person, nullptr) << templateName << " loads";
        return person;
    }
};

inline PopulationScene MakePopulationScene(SceneOptions options = {}) {
    PopulationScene s;
    s.world = testing_support::MakeWorld(testing_support::GameContentDir());
    World& w = *s.world;
    float h = options.halfSize;

    testing_support::AddFlatGround(w, 2 * h);
    GameObject* road = w.CreateGameObject("Road");
    road->transform().SetPosition({0, -0.05f, 0});
    auto* roadBox = road->AddComponent<NavMeshSourceBox>();
    roadBox->size = Vector3(2 * h, 0.1f, 6);
    roadBox->area = NavMesh::Road;

    GameObject* surfaceObject = w.CreateGameObject("NavSurface");
    surfaceObject->SetActive(false);
    auto* surface = surfaceObject->AddComponent<NavMeshSurface>();
    surface->bakeOnStart = false;
    surface->cellSize = 0.4f;
    surface->tileSize = 64;
    surface->agentRadius = 0.3f;
    surfaceObject->SetActive(true);
    EXPECT_TRUE(surface->BuildNavMesh()) << "the test ground bakes";

    // A returning player: the first-run tutorial is behind him.
    Utils::isFirstTime(1);
    GameObject* state = w.CreateGameObject("GameState");
    s.gsm = state->AddComponent<GameStateManager>();
    Utils::isTutorialActive = false;
    for (const char* name : {"Blood0", "Blood1"}) {
        GameObject* blood = w.CreateGameObject(name);
        auto* particles = blood->AddComponent<ParticleSystem>();
        particles->playOnAwake = false;
        particles->loop = false;
        s.gsm->bloodEffect.emplace_back(particles);
    }

    s.player = w.InstantiateTemplate("Player", Vector3(0, 0.05f, -10), math::Identity());
    EXPECT_NE(s.player, nullptr);
    s.gsm->player = s.player;

    if (options.withCamera) {
        s.rig = w.CreateGameObject("Camera Rig");
        s.rig->SetActive(false);
        GameObject* cam = w.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetParent(&s.rig->transform(), false);
        cam->AddComponent<Camera>();
        auto* follow = s.rig->AddComponent<FreeLookRig>();
        follow->target = &s.player->transform();
        follow->moveSpeed = 0;  // the view stays exactly on the player
        s.rig->transform().SetPosition(s.player->transform().position());
        s.gsm->cameraRig = s.rig;
        if (options.withSpawner) {
            s.spawner = s.rig->AddComponent<CreateAI>();
            GameObject* reg = w.CreateGameObject("AI Controller");
            reg->SetActive(false);
            s.registry = reg->AddComponent<AIContoller>();
            s.registry->cameraRig = follow;
            s.registry->humansTemplates = {"Pedestrian"};
            s.registry->police = "PoliceOfficer";
            s.registry->policeCar = "PoliceCar";
            s.rig->SetActive(true);
            reg->SetActive(true);
        } else {
            s.rig->SetActive(true);
        }
    }
    w.RunFor(0.3f);  // settle on the ground
    return s;
}

}  // namespace poptest
