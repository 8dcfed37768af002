#pragma once
// The counting-up number of the reward panel.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

namespace game {

class CashCounterAnim : public engine::Component {
public:
    engine::Ref<engine::Text> scoreText;
    float duration = 1;

    void OnEnable() override;
    // Counts from the number shown to rewardAmount over `duration` with the
    // default easing, writing each step rounded down.
    void CountUp(float rewardAmount);
};

}  // namespace game
