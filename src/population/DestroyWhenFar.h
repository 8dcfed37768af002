#pragma once
// On every spawned person and traffic vehicle: once farther than
// `clearDistance` from the player it removes `myRoot` and frees its place in
// the spawner's budget (and its police officer entry).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class DestroyWhenFar : public engine::Component {
public:
    float dist = 0;
    float clearDistance = 150;  // m
    engine::Ref<engine::GameObject> myRoot;
    engine::Ref<engine::Rigidbody> myBody;
    // Set once the removal is asked for, so the budget is freed once.
    bool destroyCalled = false;
    bool human = false;
    bool vehicle = false;

    void Update() override;
};

}  // namespace game
