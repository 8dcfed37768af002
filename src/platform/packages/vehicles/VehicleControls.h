#pragma once
// The vehicle package's process-wide controls: how the player asks to get in
// and out (the F key in simple mode, the on-screen buttons in touch mode) and
// the driving flag, set by the get-in button and cleared by the get-out
// button. Reset at the start of every world; scripts reach the flag as
// "Vehicle.drivingFlag".
namespace engine {

enum class VehicleControlMode : int { Simple = 0, Touch = 1 };

class VehicleControls {
public:
    static bool drivingFlag;
    static VehicleControlMode controlMode;
    static void RegisterFlags();
};

}  // namespace engine
