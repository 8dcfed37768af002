#include "population/Rotation.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Transform.h"

namespace game {

void Rotation::Update() { transform().Rotate(engine::Vector3(DegreesPerSecond * Time().deltaTime, 0, 0), true); }

}  // namespace game
