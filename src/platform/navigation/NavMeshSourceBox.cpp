/*
 * Adds one box to the bake, leaving the object's matrix to carry its local centre and size into
 * world space.
 */
#include "platform/navigation/NavMeshSourceBox.h"

#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace engine {

void NavMeshSourceBox::CollectNavMeshGeometry(NavMeshGeometry& out) const {
    out.AddBox(transform().localToWorldMatrix(), center, size, area);
}

}  // namespace engine
