#pragma once
// The screen-damage flash, the one way it is drawn: the overlay fades up to
// `peak` alpha, holds 0.5 s, then fades out, in game time. Several may overlap.
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Image;
}

namespace game {

engine::Sequence DamageFlash(engine::Ref<engine::Image> overlay, float peak);

}  // namespace game
