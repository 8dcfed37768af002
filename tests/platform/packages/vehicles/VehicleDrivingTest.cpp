// Driving checks on the shipped car and bike templates, on a flat test ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/vehicles/TrafficDriver.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/packages/vehicles/VehicleController.h"
#include "platform/physics/BoxCollider.h"
#include "support/FlatGround.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class VehicleDrivingTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.reset();  // one world at a time
        world = testing_support::MakeWorld(testing_support::GameContentDir());
        // One huge box, as a city's ground is: the wheels must hold it at speed.
        testing_support::AddFlatGround(*world, 12000);
    }

    // A vehicle from its template, left to the test's input alone.
    Vehicle* Place(const std::string& name, Vector3 at = Vector3(0, 0.3f, 0)) {
        GameObject* object = world->InstantiateTemplate(name, at, math::Identity());
        EXPECT_NE(object, nullptr) << name;
        if (!object) return nullptr;
        if (auto* c = object->GetComponent<VehicleController>()) c->SetEnabled(false);
        if (auto* d = object->GetComponent<TrafficDriver>()) d->SetEnabled(false);
        world->RunFor(1.0f);  // settle on the springs
        return object->GetComponent<Vehicle>();
    }

    // Drives for `seconds`, calling `each` after every frame.
    template <class F> void Drive(Vehicle& v, float steer, float accel, float seconds, F each) {
        float end = world->clock.time + seconds;
        while (world->clock.time < end) {
            v.SetInput(steer, accel, 0);
            world->Step();
            each();
        }
    }
    void Drive(Vehicle& v, float steer, float accel, float seconds) {
        Drive(v, steer, accel, seconds, [] {});
    }
    // Accelerates straight until `kmh`, then holds it with the throttle for `hold` seconds.
    void ReachSpeed(Vehicle& v, float kmh, float maxSeconds = 30) {
        float end = world->clock.time + maxSeconds;
        while (v.SpeedKmh() < kmh && world->clock.time < end) {
            v.SetInput(0, 1, 0);
            world->Step();
        }
    }

    std::unique_ptr<World> world;
};

const char* const Cars[] = {"Car_Compact", "Car_Sedan", "Car_Van", "Car_Police"};

TEST_F(VehicleDrivingTest, EachCarShiftsUpThroughItsGearsToATopSpeedAndHoldsIt) {
    for (const char* name : Cars) {
        SetUp();
        Vehicle* v = Place(name);
        ASSERT_NE(v, nullptr);
        std::vector<int> gears{v->CurrentGear()};
        std::vector<float> speeds;
        Drive(*v, 0, 1, 70, [&] {
            if (v->CurrentGear() != gears.back()) gears.push_back(v->CurrentGear());
            speeds.push_back(v->SpeedKmh());
        });
        SCOPED_TRACE(name);
        // Up one gear at a time to the top one, never down on a flat straight.
        ASSERT_EQ(gears.size(), v->gearRatios.size());
        for (size_t i = 0; i < gears.size(); ++i) EXPECT_EQ(gears[i], static_cast<int>(i) + 1);
        // Top speed: the last 5 s gain under 1 km/h, within the design figure and near it.
        float top = speeds.back();
        float fiveSecondsAgo = speeds[speeds.size() - 300];
        EXPECT_LT(top - fiveSecondsAgo, 1.0f);
        EXPECT_LE(top, v->maxSpeed + 2);
        EXPECT_GT(top, v->maxSpeed * 0.6f);
        EXPECT_LT(v->EngineRpm(), v->maxRpm + 250);
    }
}

TEST_F(VehicleDrivingTest, BrakingDistanceGrowsWithSpeedAndStaysWithinTheTyres) {
    float previous = 0;
    for (float kmh : {30.0f, 60.0f, 90.0f}) {
        SetUp();
        Vehicle* v = Place("Car_Sedan");
        ASSERT_NE(v, nullptr);
        ReachSpeed(*v, kmh);
        float startSpeed = v->SpeedKmh() / 3.6f;
        Vector3 start = v->transform().position();
        Drive(*v, 0, -1, 0.02f);
        while (v->SpeedKmh() > 0.5f && world->clock.time < 200) Drive(*v, 0, -1, 0.02f);
        float distance = math::Distance(start, v->transform().position());
        SCOPED_TRACE(kmh);
        EXPECT_GT(distance, previous * 1.5f);
        // No better than 1.2 g, no worse than 0.4 g.
        EXPECT_GT(distance, startSpeed * startSpeed / (2 * 1.2f * 9.81f));
        EXPECT_LT(distance, startSpeed * startSpeed / (2 * 0.4f * 9.81f) + 2);
        EXPECT_GE(v->SpeedKmh(), -0.5f) << "braking must not turn into reversing";
        previous = distance;
    }
}

TEST_F(VehicleDrivingTest, FullLockAtFiftyTurnsWithoutRollingOver) {
    for (const char* name : Cars) {
        SetUp();
        Vehicle* v = Place(name);
        ASSERT_NE(v, nullptr);
        ReachSpeed(*v, 50);
        float worstUp = 1;
        float heading = v->transform().eulerAngles().y;
        float turned = 0;
        Drive(*v, 1, 0.35f, 6, [&] {
            worstUp = std::min(worstUp, v->transform().up().y);
            float now = v->transform().eulerAngles().y;
            turned += math::DeltaAngle(heading, now);
            heading = now;
        });
        SCOPED_TRACE(name);
        EXPECT_GT(worstUp, std::cos(25 * math::Deg2Rad)) << "rolled more than 25 degrees";
        EXPECT_GT(turned, 90.0f) << "a full-lock turn to the right turns right";
        EXPECT_EQ(v->GroundedWheels(), 4);
    }
}

TEST_F(VehicleDrivingTest, ReverseOnlyOnceStoppedAndGaugesShowIt) {
    Vehicle* v = Place("Car_Compact");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsNeutral());
    ReachSpeed(*v, 20);
    Drive(*v, 0, -1, 0.3f);
    EXPECT_GT(v->SpeedKmh(), 1.0f) << "still rolling forward: braking, not reversing";
    EXPECT_GT(v->CurrentGear(), 0);
    Drive(*v, 0, -1, 6);
    EXPECT_LT(v->SpeedKmh(), -5.0f);
    EXPECT_EQ(v->CurrentGear(), -1);
    EXPECT_GE(v->SpeedKmh(), -31.0f) << "reverse is capped";
}

TEST_F(VehicleDrivingTest, AParkedCarStaysPutWithoutShaking) {
    Vehicle* v = Place("Car_Sedan");
    ASSERT_NE(v, nullptr);
    Vector3 start = v->transform().position();
    Quaternion startRotation = v->transform().rotation();
    world->RunFor(10);
    EXPECT_LT(math::Distance(start, v->transform().position()), 0.03f);
    EXPECT_LT(math::Angle(startRotation, v->transform().rotation()), 0.5f);
    EXPECT_LT(std::fabs(v->SpeedKmh()), 0.1f);
}

TEST_F(VehicleDrivingTest, ABikeStaysUpAndLeansIntoTurns) {
    Vehicle* v = Place("Bike_Street");
    ASSERT_NE(v, nullptr);
    world->RunFor(3);
    EXPECT_GT(v->transform().up().y, 0.98f) << "upright standing still";
    ReachSpeed(*v, 40);
    float worstUp = 1;
    Drive(*v, 0.6f, 0.4f, 4, [&] { worstUp = std::min(worstUp, v->transform().up().y); });
    EXPECT_GT(v->leanDegrees, 8.0f) << "leans right into a right turn";
    EXPECT_LT(v->leanDegrees, v->maxLean + 3);
    EXPECT_GT(worstUp, std::cos((v->maxLean + 5) * math::Deg2Rad));
    Drive(*v, 0, 0.4f, 5);
    EXPECT_LT(std::fabs(v->leanDegrees), 5.0f) << "straightens up on a straight";
    EXPECT_EQ(v->GroundedWheels(), 2);
}

}  // namespace
