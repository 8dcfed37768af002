#pragma once
// Receives the pointer changes of each input sample, in order, before the
// named buttons and axes are sampled, so whatever it feeds back (on-screen
// buttons and sticks) counts in the same frame. The UI system is the router.
#include "platform/input/PointerInputEvent.h"

namespace engine {

class PointerRouter {
public:
    virtual ~PointerRouter() = default;
    virtual void RoutePointer(const PointerInputEvent& event) = 0;
};

}  // namespace engine
