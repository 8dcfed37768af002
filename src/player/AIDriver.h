#pragma once
// Puts a random driver figure at the wheel of a civilian car (a parked one,
// VehicleRecord.parked, stays empty): at start, one
// of `male` or `female` (even odds), then a random figure of that list is
// shown and becomes the `driver` of the car's vehicle record. Police cars
// keep the officer they carry.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class AIDriver : public engine::Component {
public:
    bool isPoliceCar = false;
    std::vector<engine::Ref<engine::GameObject>> male;
    std::vector<engine::Ref<engine::GameObject>> female;

    void Start() override;
};

}  // namespace game
