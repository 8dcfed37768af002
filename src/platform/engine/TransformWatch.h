#pragma once
// A watch on one transform: told whenever the transform's world pose may
// have changed (its own values, an ancestor's, a new parent) or its object's
// layer changed. Consumers that mirror poses elsewhere (physics) keep a list
// of what changed this way instead of walking everything they mirror.
//
// A watch is told once, then not again until its owner calls Rearm (after
// it has read the transform): a subtree whose watches were all told is not
// walked again, however often it changes. A change walks down only into
// subtrees that hold a watch, so transforms outside the watched ones'
// ancestry pay nothing. Watching again moves the watch; destroying it (or
// the transform) ends it.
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
    // Ready to be told of the next change.
    void Rearm();

protected:
    virtual ~TransformWatch();
    // Called at most once between two Rearm calls (a layer change may add
    // one); it must not change any transform.
    virtual void TransformChanged() = 0;

private:
    friend class Transform;
    Transform* target = nullptr;
    TransformWatch* next = nullptr;  // the transform's other watches
};

}  // namespace engine
