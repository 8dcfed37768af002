#pragma once
// What a figure does at the named moments of the clips its animator plays
// ("Hit", "MagazineOut", ...): each response names a clip event and the event
// list raised when a playing clip passes it. The animator beside it finds the
// crossings as its layers advance (layers at weight 0 raise nothing; a
// looping clip raises an event once per loop) and AnimationSystem raises them
// after every animator has stepped, so a response may start, stop or destroy
// animators safely. Clip time is game time, so headless runs raise the same
// events as windowed ones.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"

namespace engine {

struct AnimationEventResponse {
    std::string event;  // the clip event's name
    EventList response;
};

class AnimationEvents : public Component {
public:
    std::vector<AnimationEventResponse> responses;

    void Awake() override;
    // Invokes every response naming `event`, in order; how many there were.
    int Raise(std::string_view event);
};

}  // namespace engine
