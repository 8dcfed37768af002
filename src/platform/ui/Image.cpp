/*
 * Keeps an image's fill usable on both sides: writes refuse NaN, and reads turn a stored NaN into
 * a full image.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

float Image::fillAmount() const { return std::isnan(fill) ? 1.0f : math::Clamp01(fill); }

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Warning("Image '" + gameObject().name + "': fill amount NaN ignored");
        return;
    }
    fill = math::Clamp01(amount);
}

}  // namespace engine
