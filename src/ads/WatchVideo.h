#pragma once
// Turns a button into "watch a video for a reward": a click asks the ad
// manager for a rewarded video that grants RewardFunction when watched to
// the end. Nothing is granted when no video is ready or it is closed early.
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

namespace game {

class WatchVideo : public engine::Component {
public:
    engine::Ref<engine::Button> WatchVideoButton;  // unset: the button on this object
    engine::EventList RewardFunction;

    void Start() override;
    void ShowWatchVideo();
};

}  // namespace game
