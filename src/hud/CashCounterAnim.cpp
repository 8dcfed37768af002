#include "hud/CashCounterAnim.h"

#include <charconv>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/packages/tween/TweenSystem.h"
#include "platform/ui/Text.h"

namespace game {

using namespace engine;

void CashCounterAnim::OnEnable() {
    if (Text* t = scoreText.Get()) t->text.assign(1, '0');
}

void CashCounterAnim::CountUp(float rewardAmount) {
    Text* text = scoreText.Get();
    if (!text) return;
    float from = 0;
    const std::string& shown = text->text;
    auto [ptr, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), from);
    if (ec != std::errc() || !std::isfinite(from)) {
        std::string message = "CashCounterAnim: '";
        message.append(shown).append("' is not a number; counting from 0");
        Log::Warning(message);
        from = 0;
    }
    Ref<Text> target(text);
    TweenSystem::Current()
        .Number(from, rewardAmount, duration,
                        [target](float value) {
                            if (Text* t = target.Get()) t->text = std::to_string(static_cast<long long>(std::floor(value)));
                        })
        .BindTo(*this);
}

}  // namespace game
