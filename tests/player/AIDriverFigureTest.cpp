// The driver a civilian car shows is a seated figure that fits its cabin: head
// and shoulders under the roof and above the belt line (seen through the
// glass), hips below it, feet inside the body.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Skeleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/packages/vehicles/VehicleRecord.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A part's box in the car's frame (the car parts are unrotated boxes).
struct Box {
    Vector3 min, max;
};
Box PartBox(GameObject& car, const char* path) {
    Transform* part = car.transform().Find(path);
    EXPECT_NE(part, nullptr) << path;
    if (!part) return {};
    const MeshRenderer* mesh = part->gameObject().GetComponent<MeshRenderer>();
    Vector3 c = car.transform().InverseTransformPoint(part->position()) + mesh->center;
    return {c - mesh->size * 0.5f, c + mesh->size * 0.5f};
}

}  // namespace

TEST(AIDriverFigureTest, ACivilianCarsDriverIsAFigureSeatedInsideTheCabin) {
    for (const char* name : {"Car_Sedan", "Car_Compact", "Car_Van"}) {
        SCOPED_TRACE(name);
        auto world = testing_support::MakeWorld(testing_support::GameContentDir());
        PoseView view;
        view.drawn = true;
        world->System<AnimationSystem>().SetPoseView(view);
        GameObject* car = world->InstantiateTemplate(name, Vector3(3, 0, -2), math::AngleAxis(30, Vector3(0, 1, 0)));
        ASSERT_NE(car, nullptr);
        car->GetComponent<Rigidbody>()->SetKinematic(true);
        world->RunFor(0.5f);

        GameObject* driver = car->GetComponent<VehicleRecord>()->driver.Get();
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(driver->activeInHierarchy());
        auto* skeleton = driver->GetComponentInChildren<Skeleton>();
        ASSERT_NE(skeleton, nullptr) << "the driver is a figure";
        for (const char* bone : {"Pelvis", "Head", "LeftFoot", "RightFoot", "RightLowerArm"})
            ASSERT_NE(skeleton->Bone(bone), nullptr) << bone;
        ASSERT_GT(skeleton->posesWritten(), 0u) << "the seated pose was written";

        auto local = [&](const char* bone, Vector3 offset = {}) {
            return car->transform().InverseTransformPoint(skeleton->Bone(bone)->TransformPoint(offset));
        };
        const Box roof = PartBox(*car, "Body/Roof");
        const Box sill = PartBox(*car, "Body/Sill L");
        const Box windscreen = PartBox(*car, "Body/Windscreen");
        const Box rear = PartBox(*car, "Body/Rear Window");
        const MeshRenderer* hull = car->GetComponent<MeshRenderer>();
        const float hullBottom = hull->center.y - hull->size.y * 0.5f;
        const float belt = sill.min.y;

        const Vector3 headTop = local("Head", Vector3(0, 0.215f, 0));
        const Vector3 neck = local("Head");
        EXPECT_LT(headTop.y, roof.min.y) << "the head stays under the roof";
        EXPECT_GT(neck.y, belt + 0.1f) << "head and shoulders show above the belt line";
        EXPECT_LT(local("Pelvis").y, belt) << "seated, the hips sit below the belt line";
        EXPECT_GT(headTop.z, rear.max.z);
        EXPECT_LT(headTop.z, windscreen.min.z);
        EXPECT_LT(std::abs(headTop.x), -sill.min.x) << "inside the cabin's sides";
        EXPECT_LT(headTop.x, 0) << "on the driver's side";
        for (const char* foot : {"LeftFoot", "RightFoot"}) {
            Vector3 f = local(foot);
            EXPECT_GT(f.y, hullBottom - 0.05f) << foot << " stays inside the body";
            EXPECT_LT(f.z, hull->center.z + hull->size.z * 0.5f) << foot;
        }
        EXPECT_GT(local("RightLowerArm").z, neck.z + 0.15f) << "the arms reach forward to the wheel";
    }
}
