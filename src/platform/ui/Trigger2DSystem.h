#pragma once
// Checks the enabled RectTrigger2D shapes against each other once per frame
// (after LateUpdate, so Update, pointer drags and tweens have moved them) and
// tells the receivers on both objects when a pair starts or stops touching.
// A trigger that is disabled, hidden or destroyed ends its contacts at once,
// and the other side is told (unless its object is being destroyed).
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/WorldSystem.h"

namespace engine {

class RectTrigger2D;
class World;

class Trigger2DSystem : public WorldSystem {
public:
    explicit Trigger2DSystem(World&) {}

    void Add(RectTrigger2D& trigger);
    void Remove(RectTrigger2D& trigger);
    // Whether the two are touching as of the last check.
    bool AreTouching(const RectTrigger2D& a, const RectTrigger2D& b) const;

    void AfterLateUpdate() override { Check(); }
    void Check();

private:
    struct Contact {
        Ref<RectTrigger2D> a, b;
    };
    static void Tell(RectTrigger2D& receiverSide, RectTrigger2D& other, bool entered);

    std::vector<Ref<RectTrigger2D>> triggers;
    std::vector<Contact> contacts;
};

}  // namespace engine
