#pragma once
// On a panel: the ad manager's cross-promotion panel shows while this panel
// does. Hiding it never creates an ad manager (it may be the end of the run).
#include "platform/engine/Component.h"

namespace game {

class BannerCrossPromo : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
