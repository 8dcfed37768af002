#pragma once
// One camera view of a vehicle for the vehicle camera: how far behind, how
// high above and how steeply (degrees, looking down) it sits.
namespace engine {

struct VehicleView {
    float distance = 6;
    float height = 2;
    float angle = 10;
};

}  // namespace engine
