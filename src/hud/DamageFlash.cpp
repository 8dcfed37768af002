#include "hud/DamageFlash.h"

#include "platform/ui/Image.h"

namespace game {

using namespace engine;

Sequence DamageFlash(Ref<Image> overlay, float peak) {
    auto setAlpha = [&overlay](float a) {
        if (Image* image = overlay.Get()) image->color.a = a;
    };
    float a = 0;
    while (true) {
        setAlpha(a);
        a += 0.03f;
        if (a >= peak) {
            co_await GameSeconds(0.5f);
            break;
        }
        co_await GameSeconds(0.000071f);
    }
    a = peak;
    while (true) {
        setAlpha(a);
        a -= 0.005f;
        if (a <= 0.01f) {
            setAlpha(0);
            co_return;
        }
        co_await GameSeconds(0.007f);
    }
}

}  // namespace game
