#pragma once
// Hides its object `timeToWait` seconds of game time after it is shown. Each
// showing schedules one more hiding, so an object shown again before the time
// is up is hidden by the first call that comes due.
#include "platform/engine/Component.h"

namespace game {

class DeactivateSelf : public engine::Component {
public:
    float timeToWait = 1;

    void OnEnable() override;
    void DeactivateSelfObject();
};

}  // namespace game
