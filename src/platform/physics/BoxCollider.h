#pragma once
// A box of `size` (edge lengths, object space) around `center`. A negative
// or non-finite edge is logged and replaced by 1 mm. A solid box is also nav
// mesh source geometry (walkable unless a NavMeshModifier says otherwise), so
// streets and buildings need no second marker; triggers are not.
#include "platform/navigation/NavMeshGeometryProvider.h"
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider, public NavMeshGeometryProvider {
public:
    Vector3 size() const { return boxSize; }
    void SetSize(const Vector3& value);

    ColliderShape Shape() const override;
    void CollectNavMeshGeometry(NavMeshGeometry& out) const override;

private:
    friend void RegisterPhysicsComponents(TypeRegistry& registry);
    Vector3 boxSize{1, 1, 1};
};

}  // namespace engine
