#pragma once
// Parks vehicles at the parking spots of a layout: once the objects named
// `spotName` + 1 .. `spotCount` exist (the city is built at load, possibly a
// frame or two after this scene), a copy of `templates` (in turn) is placed
// on each spot, facing the way the spot faces, empty and on its handbrake.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class VehicleParking : public Component {
public:
    std::string spotName = "Parked Car Spot ";
    int spotCount = 0;
    std::vector<std::string> templates;
    bool parked = false;

    void Update() override;
    // Places the vehicles now if the spots are there; true once parked.
    bool Park();
};

}  // namespace engine
