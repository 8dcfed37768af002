#pragma once
// Simulation state of one Joint (physics layer only): its Bullet constraint,
// built while both bodies are simulated and one of them is dynamic.
//
// A body's rebuild (new shape, mass or kinematic switch) moves its centre of
// mass, so PhysicsScene drops every joint on a body before rebuilding or
// removing it (JointSet::Drop) and the joint is built anew before the next
// step (JointSet::BuildPending). The set keeps each body's joints, so a
// body's change costs only its own joints, however many figures are loaded.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

class Joint;
class PhysicsScene;
class Rigidbody;

class JointProxy {
public:
    explicit JointProxy(Joint& joint);
    ~JointProxy();
    JointProxy(const JointProxy&) = delete;
    JointProxy& operator=(const JointProxy&) = delete;

    Joint& joint;
    PhysicsScene* scene = nullptr;  // set while the joint is enabled
    bool pending = false;           // waits in the set's list to be (re)built before the next step
    std::unique_ptr<btTypedConstraint> constraint;  // in the world while set
    btRigidBody* bodyA = nullptr;  // the connected (parent) body
    btRigidBody* bodyB = nullptr;  // this joint's own body
    // Bookkeeping of the JointSet holding it.
    uint64_t sequence = 0;            // when it joined: the order joints build in
    size_t slot = 0;                  // its index in the set's list
    const Rigidbody* indexedOwn = nullptr;     // the ends it is filed under
    const Rigidbody* indexedParent = nullptr;
    bool unresolved = false;          // an end was missing when filed

    // Builds the constraint when both bodies allow; false when they do not yet.
    bool Build(btDiscreteDynamicsWorld& world);
    void Remove(btDiscreteDynamicsWorld& world);

    static JointProxy* From(btTypedConstraint* constraint);
};

// Every enabled joint of a PhysicsScene.
class JointSet {
public:
    void Add(JointProxy& joint);
    void Remove(JointProxy& joint, btDiscreteDynamicsWorld& world);
    // Removes the constraints of the joints on `body` and marks them for rebuilding.
    void Drop(const Rigidbody& body, btDiscreteDynamicsWorld& world);
    void BuildPending(btDiscreteDynamicsWorld& world);
    void Clear(btDiscreteDynamicsWorld& world);

private:
    void MarkPending(JointProxy& joint);
    // Files the joint under its current ends (its own body, the connected one).
    void Index(JointProxy& joint);
    void Unindex(JointProxy& joint);

    std::vector<JointProxy*> joints;
    std::vector<JointProxy*> pending, building;
    std::unordered_map<const Rigidbody*, std::vector<JointProxy*>> byBody;
    // Joints missing an end (no body yet, no connected body set): looked at
    // again whenever a body changes, as one of them may be the missing end.
    std::vector<JointProxy*> unresolved, resolving;
    uint64_t sequence = 0;
};

}  // namespace engine
