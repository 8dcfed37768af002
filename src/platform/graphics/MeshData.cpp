/*
 * Sums signed tetrahedra from the origin to each triangle, six times too large until the final
 * division; inward-facing winding makes the result negative.
 */
#include "platform/graphics/MeshData.h"

namespace engine {

float MeshData::Volume() const {
    double sum = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& a = vertices[indices[i]].position;
        const Vector3& b = vertices[indices[i + 1]].position;
        const Vector3& c = vertices[indices[i + 2]].position;
        sum += glm::dot(a, glm::cross(b, c));
    }
    return static_cast<float>(sum / 6.0);
}

}  // namespace engine
