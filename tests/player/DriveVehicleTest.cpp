// Getting into and out of vehicles in the shipped play scene and its city:
// a car of the shipped templates takes the place of a parked car, or drives
// the lane beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GameStateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/packages/vehicles/AICarController.h"
#include "platform/packages/vehicles/LaneGraph.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/packages/vehicles/TrafficDriver.h"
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
#include "player/ThirdPersonCharacter.h"
#include "player/ThirdPersonUserControl.h"
#include "population/CreateAI.h"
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

TEST_F(DriveVehicleTest, ACarTakenFromItsDriverBrakesAtOnceAndStandsStillWhenThePlayerSits) {
    if (auto* spawner = world->Find("Camera Rig")->GetComponent<game::CreateAI>()) spawner->CanCreateVehicles(false);
    // A traffic car on the lane by the parked car, up to speed.
    GameObject* parked = world->Find("Parked Car_Sedan 1");
    LaneNode* from = LaneGraph::Of(*world)->Nearest(parked->transform().position(), LaneDirection::Next, 30);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(from->nextNode.Get(), nullptr);
    Vector3 p = from->transform().position();
    Vector3 ahead = from->nextNode->transform().position() - p;
    Quaternion facing = math::LookRotation(Vector3(ahead.x, 0, ahead.z));
    GameObject* car = world->InstantiateTemplate("Car_Sedan", p + Vector3(0, 0.3f, 0), facing);
    auto* driver = car->GetComponent<TrafficDriver>();
    driver->travelSide = 2;
    driver->currentNode = from;
    driver->nextNode = from->nextNode.Get();
    auto* vehicle = car->GetComponent<Vehicle>();
    ASSERT_TRUE(world->RunUntil([&] { return vehicle->SpeedKmh() > 25; }, 15)) << "under way";

    // The player keeps up with it at its handle and asks to get in.
    Transform* handle = car->GetComponent<VehicleRecord>()->handleTrigger.Get();
    auto* character = player->GetComponent<game::ThirdPersonCharacter>();
    TouchInput::Current().Script().HoldKey(KeyCode::F);
    ASSERT_TRUE(world->RunUntil([&] {
        if (!drive->gettingOnCar) character->Teleport(*handle);
        return drive->gettingOnCar;
    }, 3)) << "the take begins";
    TouchInput::Current().Script().ReleaseKey(KeyCode::F);
    // The driver stands on the brakes at once: no further than a hard stop
    // (8 m/s^2) plus a frame at speed. Rolling on the handbrake alone, as it
    // used to, went 5.1 m from 27 km/h and took 1.4 s to stop.
    float ms = vehicle->SpeedKmh() / 3.6f;
    Vector3 atTake = car->transform().position();
    float rolled = 0, stoppedAfter = -1, t = 0;
    ASSERT_TRUE(world->RunUntil([&] {
        t += world->clock.deltaTime;
        rolled = std::max(rolled, math::Distance(atTake, car->transform().position()));
        if (stoppedAfter < 0 && std::fabs(vehicle->SpeedKmh()) < 0.5f) stoppedAfter = t;
        return drive->playerCarStatus == PlayerCarStatus::Sit;
    }, 15));
    EXPECT_GT(ms, 6.0f) << "taken at speed";
    EXPECT_LT(rolled, ms * ms / (2 * 8) + ms / 60) << "rolled on";
    EXPECT_GE(stoppedAfter, 0.0f);
    EXPECT_LT(stoppedAfter, 1.0f) << "s to a stop";
    // It waits there on its brakes for the player to drive it.
    Vector3 atSit = car->transform().position();
    world->RunFor(1);
    EXPECT_LT(math::Distance(atSit, car->transform().position()), 0.05f);
    EXPECT_LT(std::fabs(vehicle->SpeedKmh()), 0.5f);
}

}  // namespace
