#pragma once
// Steps of the player's car and bike entry (DriveVehicle).
namespace game {

enum class PlayerCarStatus : int { Idle = 0, OpenDoor = 1, inCar = 2, RollDoor = 3, Sit = 4, OutCar = 5, CloseDoor = 6 };
enum class PlayerBikeStatus : int { Idle = 0, GettingOn = 1, Sit = 2, GettingOff = 3 };

}  // namespace game
