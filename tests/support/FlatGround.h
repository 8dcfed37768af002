#pragma once
// A square of solid ground `size` metres across whose top is y = 0: the floor
// of the test worlds that drive, walk or bake on it.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"

namespace testing_support {

inline engine::GameObject* AddFlatGround(engine::World& world, float size) {
    engine::GameObject* ground = world.CreateGameObject("Ground");
    ground->transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(size, 1, size));
    return ground;
}

}  // namespace testing_support
