#pragma once
// A watch on one transform: told whenever the transform's world pose may
// have changed (its own values, an ancestor's, a new parent) or its object's
// layer changed. Consumers that mirror poses elsewhere (physics) keep a list
// of what changed this way instead of walking everything they mirror.
//
// A watch costs nothing to transforms outside the watched ones' ancestry:
// a change walks down only into subtrees that hold a watch. Watching again
// moves the watch; destroying it (or the transform) ends it.
namespace engine {

class Transform;

class TransformWatch {
public:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    // Watches `transform` from now on; null stops watching.
    void Watch(Transform* transform);
    Transform* Watched() const { return target; }

protected:
    virtual ~TransformWatch();
    // May be called many times between two reads of the transform; it must
    // not change any transform.
    virtual void TransformChanged() = 0;

private:
    friend class Transform;
    Transform* target = nullptr;
    TransformWatch* next = nullptr;  // the transform's other watches
};

}  // namespace engine
