// Getting into and out of vehicles in the shipped play scene and its city:
// a car of the shipped templates takes the place of a parked car.
#include <gtest/gtest.h>

#include "core/GameStateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/packages/vehicles/AICarController.h"
#include "platform/packages/vehicles/TrafficManager.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "platform/packages/vehicles/Vehicle.h"
#include "platform/packages/vehicles/VehicleCamera.h"
#include "platform/packages/vehicles/VehicleControls.h"
#include "platform/packages/vehicles/VehicleController.h"
#include "platform/packages/vehicles/VehicleRecord.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/DriveVehicle.h"
#include "player/ThirdPersonUserControl.h"
#include "support/TestWorld.h"

using namespace engine;
using game::DriveVehicle;
using game::PlayerCarStatus;

namespace {

class DriveVehicleTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = testing_support::MakeWorld(testing_support::GameContentDir());
        ASSERT_NE(world->Scenes().LoadSceneNow("Play"), nullptr);
        ASSERT_TRUE(world->RunUntil([&] { return world->Find("Parked Car_Sedan 1") != nullptr; }, 20))
            << "the city is built and its parking spots are taken";
        player = world->Find("Player");
        ASSERT_NE(player, nullptr);
        drive = player->GetComponent<DriveVehicle>();
        ASSERT_NE(drive, nullptr);
        TrafficManager::Instance()->controlMode = VehicleControlMode::Simple;
    }

    // A car of `name` in the place of the first parked car (on the road by the kerb).
    GameObject* PlaceCar(const char* name) {
        GameObject* parked = world->Find("Parked Car_Sedan 1");
        Vector3 at = parked->transform().position();
        Quaternion facing = parked->transform().rotation();
        world->DestroyImmediate(parked);
        GameObject* car = world->InstantiateTemplate(name, at, facing);
        world->RunFor(1);
        return car;
    }
    // Puts the player at the car's handle, standing, and lets physics see it.
    void StandAtHandle(GameObject& car) {
        Transform* handle = car.GetComponent<VehicleRecord>()->handleTrigger.Get();
        player->GetComponent<Rigidbody>()->SetPosition(handle->position() + Vector3(0, 0.05f, 0));
        world->RunFor(0.2f);
    }
    void PressF() {
        TouchInput::Current().Script().PressKey(KeyCode::F);
        world->Step();
    }
    bool RunUntilStatus(PlayerCarStatus status, float seconds = 10) {
        return world->RunUntil([&] { return drive->playerCarStatus == status && drive->gettingOnCar == (status != PlayerCarStatus::Idle); }, seconds);
    }
    GameObject* GetInButton() { return TrafficManager::Instance()->getInButton.Get(); }

    std::unique_ptr<World> world;
    GameObject* player = nullptr;
    DriveVehicle* drive = nullptr;
};

TEST_F(DriveVehicleTest, StandingAtTheHandleShowsTheButtonOnlyAndLeavingHidesIt) {
    GameObject* car = PlaceCar("Car_Sedan");
    StandAtHandle(*car);
    EXPECT_TRUE(GetInButton()->activeSelf());
    world->RunFor(1);
    EXPECT_FALSE(drive->gettingOnCar) << "no F, no entry";
    player->GetComponent<Rigidbody>()->SetPosition(car->transform().position() + car->transform().right() * 12.0f);
    world->RunFor(0.3f);
    EXPECT_FALSE(GetInButton()->activeSelf());
}

TEST_F(DriveVehicleTest, GetInDriveAndGetOutOfAParkedCar) {
    GameObject* car = PlaceCar("Car_Sedan");
    auto* traffic = car->GetComponent<TrafficVehicle>();
    auto* vehicle = car->GetComponent<Vehicle>();
    int stars = game::GameStateManager::Instance()->wantedStars;
    StandAtHandle(*car);
    PressF();
    EXPECT_TRUE(drive->gettingOnCar);
    ASSERT_TRUE(RunUntilStatus(PlayerCarStatus::Sit));
    world->RunFor(1.2f);
    EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::Player);
    EXPECT_EQ(car->tag, "PlayerVehicle");
    EXPECT_EQ(player->transform().parent(), car->GetComponent<VehicleRecord>()->sitPoint.Get());
    EXPECT_TRUE(player->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(player->GetComponent<game::ThirdPersonUserControl>()->IsEnabled());
    EXPECT_TRUE(TrafficManager::Instance()->VehicleCameraActive());
    EXPECT_EQ(TrafficManager::Instance()->vehicleCamera->target.Get(), &car->transform());
    EXPECT_EQ(game::GameStateManager::Instance()->wantedStars, stars) << "a parked car costs no star";

    Vector3 start = car->transform().position();
    TouchInput::Current().Script().SetAxis("Joystick Move Y", 1);
    world->RunFor(3);
    TouchInput::Current().Script().SetAxis("Joystick Move Y", 0);
    EXPECT_GT(math::Distance(start, car->transform().position()), 5.0f) << "the player drives it";
    EXPECT_GT(vehicle->SpeedKmh(), 10.0f);
    world->RunFor(4);

    PressF();
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::OutCar);
    ASSERT_TRUE(RunUntilStatus(PlayerCarStatus::Idle));
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_FALSE(player->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(player->GetComponent<game::ThirdPersonUserControl>()->IsEnabled());
    EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::EmptyOn);
    EXPECT_EQ(car->tag, "Vehicle");
    EXPECT_FALSE(TrafficManager::Instance()->VehicleCameraActive());
    EXPECT_NEAR(player->transform().up().y, 1, 1e-3f) << "stands upright";
}

TEST_F(DriveVehicleTest, ExitWaitsForTheSeatedAnimationAndTakingADrivenCarCostsOneStar) {
    GameObject* car = PlaceCar("Car_Compact");
    car->GetComponent<TrafficVehicle>()->vehicleStatus = VehicleStatus::AI;
    int stars = game::GameStateManager::Instance()->wantedStars;
    StandAtHandle(*car);
    PressF();
    ASSERT_TRUE(RunUntilStatus(PlayerCarStatus::Sit));
    EXPECT_EQ(game::GameStateManager::Instance()->wantedStars, stars + 1);
    PressF();  // the seated step has just begun: too early
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::Sit);
    world->RunFor(1.1f);
    PressF();
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::OutCar);
    ASSERT_TRUE(RunUntilStatus(PlayerCarStatus::Idle));
    EXPECT_EQ(game::GameStateManager::Instance()->wantedStars, stars + 1) << "one star per entry";
}

TEST_F(DriveVehicleTest, APoliceCarsAIDriverStaysOffAfterThePlayerLeavesAndAWreckIsNotRepaired) {
    GameObject* car = PlaceCar("Car_Police");
    auto* ai = car->GetComponent<AICarController>();
    ai->SetEnabled(true);
    StandAtHandle(*car);
    PressF();
    ASSERT_TRUE(RunUntilStatus(PlayerCarStatus::Sit));
    world->Step();  // the first seated step hands the car over
    EXPECT_FALSE(ai->IsEnabled());
    EXPECT_FALSE(ai->isAIDriving);
    auto* traffic = car->GetComponent<TrafficVehicle>();
    traffic->health = 0;
    drive->RepairCar();
    EXPECT_EQ(traffic->health, 0) << "a wreck stays a wreck";
    traffic->health = 30;
    drive->RepairCar();
    EXPECT_EQ(traffic->health, traffic->maxHealth);
    world->RunFor(1.1f);
    PressF();
    ASSERT_TRUE(RunUntilStatus(PlayerCarStatus::Idle));
    world->RunFor(1);
    EXPECT_FALSE(ai->IsEnabled());
    EXPECT_FALSE(ai->isAIDriving);
}

}  // namespace
