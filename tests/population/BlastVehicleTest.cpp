#include <gtest/gtest.h>

#include "PopulationTestScene.h"
#include "platform/engine/Log.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/VehicleRecord.h"
#include "platform/physics/Rigidbody.h"
#include "player/CombatTargets.h"
#include "population/BlastVehicle.h"

using namespace poptest;

namespace {

struct Car {
    GameObject* object;
    TrafficVehicle* record;
    BlastVehicle* blast;
    bool Smoking() const { return blast->smokeParticle && blast->smokeParticle->gameObject().activeInHierarchy(); }
};

Car PlaceCar(PopulationScene& s, const Vector3& at) {
    GameObject* car = s.world->InstantiateTemplate("Car_Sedan", at + Vector3(0, 0.3f, 0), math::Identity());
    EXPECT_NE(car, nullptr);
    s.world->RunFor(0.3f);
    return Car{car, car->GetComponent<TrafficVehicle>(), car->GetComponent<BlastVehicle>()};
}

TEST(BlastVehicleTest, HitsSmokeAt40AreGuardedFor0_5sAndTheLastOneBlowsTheCarUp) {
    PopulationScene s = MakePopulationScene();
    Car car = PlaceCar(s, {8, 0, 10});
    ASSERT_NE(car.blast, nullptr);
    car.record->health = 45;
    car.record->TakeDamage(5);
    EXPECT_TRUE(car.Smoking()) << "40 left";
    s.world->RunFor(0.3f);
    car.record->TakeDamage(40);
    EXPECT_FLOAT_EQ(car.record->health, 40) << "inside the guard";
    s.world->RunFor(0.3f);
    // Someone at the wheel, as traffic has.
    Transform* seated = car.object->transform().Find("Drivers/Male 1");
    ASSERT_NE(seated, nullptr);
    GameObject* driver = &seated->gameObject();
    driver->SetActive(true);
    car.object->GetComponent<CarComponents>()->driver = driver;
    LogCapture log;
    car.record->TakeDamage(40);
    EXPECT_TRUE(log.Contains("Blast"));
    EXPECT_TRUE(car.blast->blasted);
    EXPECT_TRUE(car.blast->blastParticle->isPlaying()) << "fire";
    EXPECT_FALSE(driver->activeInHierarchy()) << "the driver is gone";
    GameObject* wreck = car.blast->lods[0].Get();
    ASSERT_NE(wreck, nullptr);
    EXPECT_NE(wreck->GetComponent<Rigidbody>(), nullptr) << "the burnt shell falls as a body of its own";
    EXPECT_LT(wreck->GetComponentInChildren<MeshRenderer>()->color.r, 0.1f) << "blackened";
    EXPECT_FALSE(car.record->Repair()) << "a wreck cannot be repaired";
    Ref<GameObject> alive(car.object);
    s.world->RunFor(4.8f);
    EXPECT_TRUE(alive);
    s.world->RunFor(0.4f);
    EXPECT_FALSE(alive) << "removed 5 s after the blast";
}

TEST(BlastVehicleTest, ARepairBringsASmokingCarBack) {
    PopulationScene s = MakePopulationScene();
    Car car = PlaceCar(s, {8, 0, 10});
    car.record->health = 15;
    car.record->TakeDamage(5);
    ASSERT_TRUE(car.Smoking());
    EXPECT_TRUE(car.record->Repair());
    EXPECT_FLOAT_EQ(car.record->health, 100);
    EXPECT_FALSE(car.Smoking());
}

TEST(BlastVehicleTest, TheBlastKillsThePlayerInsideAndHurtsHimNextToIt) {
    for (bool inside : {true, false}) {
        PopulationScene s = MakePopulationScene();
        Vector3 at = s.player->transform().position() + Vector3(3, 0, 0);
        Car car = PlaceCar(s, at);
        if (inside) car.record->vehicleStatus = VehicleStatus::Player;
        s.playerHealth().health = inside ? 300 : 150;  // the blast alone kills only one inside
        car.blast->Blast();
        if (inside) {
            EXPECT_TRUE(s.gsm->playerIsDead) << "PlayerDied";
            EXPECT_EQ(car.record->vehicleStatus, VehicleStatus::EmptyOff);
        } else {
            EXPECT_FLOAT_EQ(s.playerHealth().health, 50) << "100 from the blast 3 m away";
            EXPECT_FALSE(s.gsm->playerIsDead);
        }
    }
}

TEST(BlastVehicleTest, AShotReachesATrafficCarThroughItsDamageEntry) {
    PopulationScene s = MakePopulationScene();
    Car car = PlaceCar(s, {8, 0, 10});
    EXPECT_EQ(CombatTargets::FirearmHit(*car.object, 30), CombatTargets::Outcome::Vehicle);
    EXPECT_FLOAT_EQ(car.record->health, 70);
}

}  // namespace
