#pragma once
// Position, rotation and scale of a game object, local to its parent.
// Every object has exactly one, created with it and never removed. World
// values are derived from the parent chain on demand. Non-uniform scale under
// a rotated parent is not sheared (world scale is the product of local scales).
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class TransformWatch;

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPos; }
    Quaternion localRotation() const { return localRot; }
    Vector3 localScale() const { return localScl; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return math::EulerAngles(localRot); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }
    Matrix4 localToWorldMatrix() const;

    // Moves by a world-space offset (or local when `local`).
    void Translate(const Vector3& offset, bool local = false);
    // Rotates by Euler degrees about local axes (or world axes when !local).
    void Rotate(const Vector3& eulerDegrees, bool local = true);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    // Re-parents; with worldPositionStays the world pose is kept, otherwise the
    // local values are kept. A null parent makes the object a root of its
    // scene. Parenting to a descendant (a cycle) is refused and logged.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* parent() const { return parentTransform; }
    Transform& root();
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;
    // Finds a descendant by a slash-separated path of names ("Arm/Hand").
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Rises whenever this transform or an ancestor changes or is re-parented,
    // so a consumer (physics, renderer) can tell whether the world pose moved.
    uint64_t WorldStamp() const;
    // The newest stamp given to any transform: unchanged since a consumer last
    // read it means no transform anywhere moved (physics syncs lazily on it).
    static uint64_t LatestStamp();

    ~Transform() override;

private:
    friend class TransformWatch;
    void Touch();
    // Tells the watches of this transform and of every descendant that has one.
    void NotifyWatches();
    // The object's layer concerns only this transform's own watches.
    void NotifyLayerChanged();
    void AddWatch(TransformWatch& watch);
    void RemoveWatch(TransformWatch& watch);
    // Adds `delta` to the watch count of this transform and its ancestors.
    void CountWatches(int delta);
    // Some watch at or below here waits to be told again: so do all above.
    void ClearTold();

    Vector3 localPos{0, 0, 0};
    Quaternion localRot{1, 0, 0, 0};
    Vector3 localScl{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    uint64_t stamp = 0;
    TransformWatch* watches = nullptr;  // a list through TransformWatch::next
    int watchesBelow = 0;               // watches on this transform and its descendants
    bool watchesTold = false;           // every watch here and below was told and not rearmed since

    friend class GameObject;
    friend class World;
};

}  // namespace engine
