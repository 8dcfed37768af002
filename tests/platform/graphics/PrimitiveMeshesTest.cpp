/*
 * Checks the generated meshes by geometry instead of by vertex lists: enclosed volume, facing of
 * the triangles and number of indices. This leaves the tessellation free to change as long as the
 * shape stays right. The convex hull tests also cover which input points survive and which point
 * sets are turned down with a message.
 */
#include <gtest/gtest.h>

#include "platform/graphics/PrimitiveMeshes.h"

using namespace engine;

namespace {

// Every triangle of a closed convex mesh around the origin faces outwards and
// agrees with its vertex normals; a wrong winding would be culled away.
void ExpectOutwardFacing(const MeshData& mesh) {
    ASSERT_FALSE(mesh.Empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        // The cross product is the unnormalised face normal. The sum of the corners points from
        // the origin towards the triangle, so a positive dot product means the face looks away
        // from the origin. The comparison is strict, so a triangle with zero area fails as well.
        Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(glm::dot(face, a.position + b.position + c.position), 0) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
    }
}

}  // namespace

TEST(PrimitiveMeshesTest, ClosedShapesHaveTheirVolumeAndFaceOutwards) {
    struct Case {
        const char* name;
        MeshData mesh;
        float volume;
        float tolerance;
    };
    const float pi = math::Pi;
    // The curved shapes have radius 0.5, hence 0.125 for its cube and 0.25 for its square. The
    // capsule height of 3 includes both caps, leaving a cylinder of length 2: about 1.571 + 0.524
    // = 2.094. A height of 0.2 is less than the two radii, so just the sphere remains.
    Case cases[] = {
        {"box", PrimitiveMeshes::Box(), 1, 1e-5f},
        {"sphere", PrimitiveMeshes::Sphere(48, 32), 4.0f / 3 * pi * 0.125f, 0.01f},
        {"cylinder", PrimitiveMeshes::Cylinder(64), pi * 0.25f, 0.005f},
        {"capsule", PrimitiveMeshes::Capsule(0.5f, 3, 48, 16), pi * 0.25f * 2 + 4.0f / 3 * pi * 0.125f, 0.02f},
        {"short capsule is a sphere", PrimitiveMeshes::Capsule(0.5f, 0.2f, 48, 16), 4.0f / 3 * pi * 0.125f, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance is a fraction of the volume, since flat facets only approximate a curved
        // surface.
        EXPECT_NEAR(c.mesh.Volume(), c.volume, c.volume * c.tolerance);
        ExpectOutwardFacing(c.mesh);
    }
}

TEST(PrimitiveMeshesTest, PlaneFacesUp) {
    MeshData plane = PrimitiveMeshes::Plane();
    ASSERT_EQ(plane.indices.size(), 6u);
    for (size_t i = 0; i < 6; i += 3) {
        Vector3 a = plane.vertices[plane.indices[i]].position, b = plane.vertices[plane.indices[i + 1]].position,
                c = plane.vertices[plane.indices[i + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0);
    }
}

TEST(PrimitiveMeshesTest, ConvexHullKeepsOnlyTheOuterPoints) {
    std::vector<Vector3> points;
    // The three low bits of i choose the signs, so i = 5 gives (1, -0.5, 2). Together they are the
    // corners of a 2 x 1 x 4 box.
    for (int i = 0; i < 8; ++i) points.push_back(Vector3(i & 1 ? 1 : -1, i & 2 ? 0.5f : -0.5f, i & 4 ? 2 : -2));
    // Interior points, a point in the middle of a face and a duplicate corner.
    points.insert(points.end(), {{0, 0, 0}, {0.3f, -0.2f, 1}, {0, 0.5f, 0}, {1, 0.5f, 2}});
    std::string error;
    MeshData hull = PrimitiveMeshes::ConvexHull(points, error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_NEAR(hull.Volume(), 2 * 1 * 4, 1e-3f);
    ExpectOutwardFacing(hull);
    // Volume alone would not notice a leftover point in the middle of a face, but the extra
    // triangles around it would raise this count.
    EXPECT_EQ(hull.indices.size(), 6u * 2 * 3) << "six faces of two triangles each";

    std::vector<Vector3> wedge = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // A tetrahedron holds a third of base times height: 1/3 * 1/2 * 1 = 1/6.
    EXPECT_NEAR(PrimitiveMeshes::ConvexHull(wedge, error).Volume(), 1.0f / 6, 1e-5f);
}

TEST(PrimitiveMeshesTest, ConvexHullRefusesPointsWithoutVolume) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        const char* message;
    };
    std::vector<Vector3> tooMany;
    // One point over the limit. The differing frequencies spread the points through space, so
    // their number is the reason for refusal and not a flat shape.
    for (int i = 0; i < PrimitiveMeshes::MaxHullPoints + 1; ++i)
        tooMany.push_back(Vector3(std::cos(i * 1.0f), std::sin(i * 1.3f), std::cos(i * 0.7f)));
    Case cases[] = {
        {"none", {}, "do not span a volume"},
        {"three", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, "do not span a volume"},
        {"flat", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0.5f, 0, 0.5f}}, "do not span a volume"},
        {"line", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, "do not span a volume"},
        {"too many", tooMany, "more than the"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_TRUE(PrimitiveMeshes::ConvexHull(c.points, error).Empty());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
