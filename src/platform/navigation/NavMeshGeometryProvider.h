#pragma once
// Interface for components whose shape becomes nav mesh source geometry (a box
// marker, a collider). A component type derives from it beside Component; the
// bake finds every active, enabled component that implements it. A
// NavMeshModifier on the object or a parent may override the area or leave
// the object out.
namespace engine {

class NavMeshGeometry;

class NavMeshGeometryProvider {
public:
    virtual ~NavMeshGeometryProvider() = default;
    // Appends this component's triangles in world space, with its own area
    // (NavMesh::Walkable unless it knows better).
    virtual void CollectNavMeshGeometry(NavMeshGeometry& out) const = 0;
};

}  // namespace engine
