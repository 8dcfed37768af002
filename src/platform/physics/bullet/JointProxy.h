#pragma once
// Simulation state of one Joint (physics layer only): its Bullet constraint,
// built while both bodies are simulated and one of them is dynamic.
//
// A body's rebuild (new shape, mass or kinematic switch) moves its centre of
// mass, so PhysicsScene drops every joint on a body before rebuilding or
// removing it (JointSet::Drop) and the joint is built anew before the next
// step (JointSet::BuildPending).
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

class Joint;
class PhysicsScene;

class JointProxy {
public:
    explicit JointProxy(Joint& joint);
    ~JointProxy();
    JointProxy(const JointProxy&) = delete;
    JointProxy& operator=(const JointProxy&) = delete;

    Joint& joint;
    PhysicsScene* scene = nullptr;  // set while the joint is enabled
    bool pending = true;            // to be (re)built before the next step
    std::unique_ptr<btTypedConstraint> constraint;  // in the world while set
    btRigidBody* bodyA = nullptr;  // the connected (parent) body
    btRigidBody* bodyB = nullptr;  // this joint's own body

    // Builds the constraint when both bodies allow; false when they do not yet.
    bool Build(btDiscreteDynamicsWorld& world);
    void Remove(btDiscreteDynamicsWorld& world);
    // Whether `body` is one of the two ends (built or not).
    bool Involves(const btRigidBody& body) const;

    static JointProxy* From(btTypedConstraint* constraint);
};

// Every enabled joint of a PhysicsScene.
class JointSet {
public:
    void Add(JointProxy& joint);
    void Remove(JointProxy& joint, btDiscreteDynamicsWorld& world);
    // Removes the constraints of the joints on `body` and marks them for rebuilding.
    void Drop(btRigidBody& body, btDiscreteDynamicsWorld& world);
    void BuildPending(btDiscreteDynamicsWorld& world);
    void Clear(btDiscreteDynamicsWorld& world);

private:
    std::vector<JointProxy*> joints;
    bool anyPending = false;
};

}  // namespace engine
