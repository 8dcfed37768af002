#pragma once
// The solid shapes of a world, offered by the subsystems that hold them to
// those that read the scene as geometry (the nav mesh bake), the way a game
// server asks its physics for level geometry: a reader asks the registered
// sources and needs to know none of the component types behind them.
// Physics offers its solid box colliders.
//
// A subsystem adds its source once per process, from its registration
// function (like its component types), as the way to reach its source in a
// given world.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Component;
class World;

// A box of `size` around `center`, in the space of `localToWorld`.
struct SolidBox {
    const Component* owner = nullptr;  // whose box it is: readers filter by its object (layer, hierarchy)
    Matrix4 localToWorld{1.0f};
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
};

class SolidGeometrySource {
public:
    virtual ~SolidGeometrySource() = default;
    // Appends the boxes of every enabled shape on an active object it holds.
    virtual void CollectSolidBoxes(std::vector<SolidBox>& out) const = 0;
};

class SolidGeometry {
public:
    using SourceOf = const SolidGeometrySource& (*)(World& world);
    // Adding the same source again changes nothing.
    static void AddSource(SourceOf source);
    // Every source's boxes in `world`, sources in the order they were added.
    static void Collect(World& world, std::vector<SolidBox>& out);
};

}  // namespace engine
