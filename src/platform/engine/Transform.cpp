#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TransformWatch.h"
#include "platform/engine/World.h"

namespace engine {
namespace {
uint64_t latestStamp = 0;
// Counts from 1, so a transform that was never touched (stamp 0) is older than any change. One
// counter for all transforms keeps their stamps comparable.
uint64_t NextStamp() { return ++latestStamp; }
}  // namespace

Transform::~Transform() {
    // The object's components go after its transform: their watches end here.
    for (TransformWatch* w = watches; w;) {
        TransformWatch* next = w->next;
        w->target = nullptr;
        w->next = nullptr;
        w = next;
    }
}

void Transform::Touch() {
    stamp = NextStamp();
    if (watchesBelow > 0) NotifyWatches();
}

void Transform::NotifyWatches() {
    if (watchesTold) return;
    watchesTold = true;
    for (TransformWatch* w = watches; w; w = w->next) w->TransformChanged();
    for (Transform* child : children)
        if (child->watchesBelow > 0) child->NotifyWatches();
}

void Transform::ClearTold() {
    // Told above implies told below, so the first one not told ends the climb.
    for (Transform* t = this; t && t->watchesTold; t = t->parentTransform) t->watchesTold = false;
}

void Transform::NotifyLayerChanged() {
    for (TransformWatch* w = watches; w; w = w->next) w->TransformChanged();
}

void Transform::AddWatch(TransformWatch& watch) {
    watch.next = watches;
    watches = &watch;
    CountWatches(1);
    ClearTold();
}

void Transform::RemoveWatch(TransformWatch& watch) {
    for (TransformWatch** link = &watches; *link; link = &(*link)->next) {
        if (*link != &watch) continue;
        *link = watch.next;
        watch.next = nullptr;
        CountWatches(-1);
        return;
    }
}

void Transform::CountWatches(int delta) {
    for (Transform* t = this; t; t = t->parentTransform) t->watchesBelow += delta;
}

uint64_t Transform::LatestStamp() { return latestStamp; }

// Takes the newest stamp on the way to the root: a child at 3 under a parent at 7 reports 7, so a
// parent's move shows without touching its children.
uint64_t Transform::WorldStamp() const {
    uint64_t s = stamp;
    for (const Transform* p = parentTransform; p; p = p->parentTransform) s = std::max(s, p->stamp);
    return s;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPos = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Kept at unit length, because the rotation and inverse maths here would otherwise distort the
    // points they turn.
    localRot = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScl = s;
    Touch();
}

Vector3 Transform::position() const {
    if (!parentTransform) return localPos;
    return parentTransform->TransformPoint(localPos);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRot;
    // The parent goes on the left because its rotation is applied after the child's.
    for (const Transform* p = parentTransform; p; p = p->parentTransform) q = p->localRot * q;
    return q;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScl;
    for (const Transform* p = parentTransform; p; p = p->parentTransform) s *= p->localScl;
    return s;
}

// On an axis where the parent's scale is near zero the local value becomes 0, so the requested
// coordinate is not reached there.
void Transform::SetPosition(const Vector3& p) {
    localPos = parentTransform ? parentTransform->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(const Quaternion& q) {
    // World is parent times local, so local is the inverse of the parent times world: 90 degrees
    // wanted under a parent turned 30 about the same axis stores 60.
    localRot = parentTransform ? glm::normalize(glm::inverse(parentTransform->rotation()) * q) : glm::normalize(q);
    Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = local;
    // Each level scales, then rotates, then moves. Point (1,0,0) with scale 2, no rotation and
    // position (5,0,0) becomes (7,0,0).
    for (const Transform* t = this; t; t = t->parentTransform) p = t->localPos + t->localRot * (t->localScl * p);
    return p;
}

// Recurses to the root first, then undoes each level on the way back in reverse order: position,
// rotation, scale. An axis scaled to nearly zero has no inverse and yields 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    p = glm::inverse(localRot) * (p - localPos);
    auto safeDiv = [](float v, float s) { return std::fabs(s) > math::Epsilon ? v / s : 0.0f; };
    return {safeDiv(p.x, localScl.x), safeDiv(p.y, localScl.y), safeDiv(p.z, localScl.z)};
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), localPos) * glm::mat4_cast(localRot) * glm::scale(Matrix4(1.0f), localScl);
    return parentTransform ? parentTransform->localToWorldMatrix() * m : m;
}

void Transform::Translate(const Vector3& offset, bool local) {
    // A local offset is turned but not scaled, so its length stays in world units.
    SetPosition(position() + (local ? rotation() * offset : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool local) {
    Quaternion delta = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (local) SetLocalRotation(localRot * delta);
    else SetRotation(delta * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is left as it is.
    if (math::SqrLength(dir) < math::Epsilon) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse parenting an object to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + gameObject().name + "' cannot become a child of its own descendant '" +
                   newParent->gameObject().name + "'");
        return;
    }
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parentTransform) {
        std::erase(parentTransform->children, this);
        if (watchesBelow > 0) parentTransform->CountWatches(-watchesBelow);
    }
    parentTransform = newParent;
    if (newParent) {
        newParent->children.push_back(this);
        if (watchesBelow > 0) {
            newParent->CountWatches(watchesBelow);
            newParent->ClearTold();
        }
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1);
        auto safeDiv = [](float v, float s) { return std::fabs(s) > math::Epsilon ? v / s : v; };
        localScl = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                    safeDiv(worldScale.z, parentScale.z)};
    }
    Touch();
    GameObject& self = gameObject();
    if (newParent && newParent->gameObject().scene() != self.scene()) {
        self.world().MoveToScene(self, *newParent->gameObject().scene());
    }
    if (!self.constructing) self.RefreshActiveInHierarchy(newParent ? newParent->gameObject().activeInHierarchy() : true);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("GetChild: index " + std::to_string(index) + " is outside 0.." + std::to_string(childCount() - 1) +
                   " on '" + gameObject().name + "'");
        return nullptr;
    }
    return children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) {
        // Roots have no sibling list of their own, so their index is their place among the scene's
        // root objects.
        auto roots = gameObject().scene()->RootObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == &gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& siblings = parentTransform->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& siblings = parentTransform->children;
    std::erase(siblings, this);
    // Clamped after the removal, so the size counts only the other siblings: with four children
    // the highest index is 3.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    Touch();
}

void Transform::SetAsLastSibling() {
    if (!parentTransform) return;
    // The count is one past the end; the clamp in SetSiblingIndex turns it into the last place.
    SetSiblingIndex(static_cast<int>(parentTransform->children.size()));
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->gameObject().name != head) continue;
        if (slash == std::string_view::npos) return child;
        // A miss below one child does not end the search, as a later sibling may have the same
        // name and hold the rest of the path.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::DetachChildren() {
    // SetParent removes each child from the member list, so the loop needs a copy.
    std::vector<Transform*> copy = children;
    for (Transform* child : copy) child->SetParent(nullptr, true);
}

}  // namespace engine
