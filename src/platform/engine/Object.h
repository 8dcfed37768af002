#pragma once
// Base of everything a scene owns (game objects and components). Each object
// carries an anchor shared with every Ref to it; destroying the object clears
// the anchor, so handles read empty instead of dangling.
#include <memory>
#include <string>

namespace engine {

class Object;

struct ObjectAnchor {
    Object* target = nullptr;
};

class Object {
public:
    Object() : anchor(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}
    virtual ~Object() { anchor->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor; }
    // Unique for the life of the process; never reused.
    uint64_t InstanceId() const { return instanceId; }

private:
    std::shared_ptr<ObjectAnchor> anchor;
    uint64_t instanceId = NextId();
    static uint64_t NextId() {
        static uint64_t next = 1;
        return next++;
    }
};

}  // namespace engine
