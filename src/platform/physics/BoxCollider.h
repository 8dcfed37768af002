#pragma once
// A box of `size` (edge lengths, object space) around `center`. A negative
// or non-finite edge is logged and replaced by 1 mm. Physics offers solid
// boxes as the world's solid geometry (SolidGeometry.h), so the nav mesh
// bakes streets and buildings with no second marker; triggers are not offered.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size() const { return boxSize; }
    void SetSize(const Vector3& value);

    ColliderShape Shape() const override;

private:
    friend void RegisterPhysicsComponents(TypeRegistry& registry);
    Vector3 boxSize{1, 1, 1};
};

}  // namespace engine
