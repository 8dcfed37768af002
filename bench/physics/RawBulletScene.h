#pragma once
// The benchmark scenes on raw Bullet: the baseline our layer is measured
// against. It does what a game on bare Bullet does for the same answers:
// step, read every awake body's pose, find the touching pairs and what
// changed since the last step; rays and sphere contact tests with the
// objects' own shapes.
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "BenchScene.h"

namespace physicsbench {

class RawBulletScene {
public:
    explicit RawBulletScene(const std::vector<Shape>& shapes);
    ~RawBulletScene();

    void Step(int step);
    // One step with no push: what the game does for bodies left alone.
    void StepAlone();
    // Bullet's step and nothing else.
    void StepSimulationOnly();
    bool Raycast(const RaySpec& ray, btVector3& point, btVector3& normal, const btCollisionObject*& hit);
    void Overlap(const Vector3& centre, float radius, std::vector<const btCollisionObject*>& out);

    size_t touching() const { return pairs.size(); }
    std::vector<btTransform> poses;

private:
    void ReadBack();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;
    std::vector<std::pair<const void*, const void*>> pairs, next, entered, left;
    btSphereShape probeShape{1};
    btCollisionObject probe;
};

}  // namespace physicsbench
