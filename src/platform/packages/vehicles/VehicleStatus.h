#pragma once
// Who is in a vehicle, as the vehicle package keeps it.
namespace engine {

enum class VehicleStatus : int { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };

}  // namespace engine
