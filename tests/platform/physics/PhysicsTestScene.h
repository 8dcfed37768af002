/*
 * Sets up objects step by step for the physics tests: Place makes the object, Box and Ball add a
 * collider to it, and Body adds the Rigidbody, without which the object is static. ContactJournal
 * components write into one list shared by the whole program, which Count then searches. That list
 * is not emptied here, so a test that counts lines has to clear it before it starts.
 */
#pragma once
// Builders for small physics scenes and a component that writes down every
// contact callback it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace physicstest {

using namespace engine;

// One list for all source files that include this, since the static belongs to an inline function.
// It also outlives the worlds, so lines can be read after their objects are gone.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Compares whole lines, so a misspelt name gives 0 and would pass a check for silence.
inline int Count(const std::string& line) {
    int n = 0;
    for (const auto& l : Journal()) n += l == line ? 1 : 0;
    return n;
}

// Writes "<object>.<Hook>:<other collider's object>"; keeps the last collision.
class ContactJournal : public Component {
public:
    Collision lastEnter;
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        // Kept for reading after the step; the next Enter replaces it, whichever object was
        // touched.
        lastEnter = c;
        Journal().push_back(gameObject().name + ".CollisionEnter:" + c.gameObject->name);
    }
    void OnCollisionExit(const Collision& c) override {
        Journal().push_back(gameObject().name + ".CollisionExit:" + c.gameObject->name);
    }

private:
    void Note(const char* hook, Collider& other) {
        Journal().push_back(gameObject().name + "." + hook + ":" + other.gameObject().name);
    }
};

inline GameObject* Place(World& world, const char* name, const Vector3& position) {
    GameObject* o = world.CreateGameObject(name);
    o->transform().SetPosition(position);
    return o;
}

inline GameObject* Box(World& world, const char* name, const Vector3& position, const Vector3& size = {1, 1, 1}) {
    GameObject* o = Place(world, name, position);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

inline GameObject* Ball(World& world, const char* name, const Vector3& position, float radius = 0.5f) {
    GameObject* o = Place(world, name, position);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    return o;
}

// A 100 m slab whose top is at y = 0.
inline GameObject* Ground(World& world) { return Box(world, "Ground", {0, -0.5f, 0}, {100, 1, 100}); }

// Adds a new Rigidbody at each call, so call it once per object.
inline Rigidbody* Body(GameObject* o, bool gravity = true) {
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetUseGravity(gravity);
    return rb;
}

// One physics step, as the frame runs it after FixedUpdate.
inline void FixedStep(World& world) { world.System<PhysicsWorld>().FixedStep(world.clock.fixedDeltaTime); }

inline void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace physicstest
