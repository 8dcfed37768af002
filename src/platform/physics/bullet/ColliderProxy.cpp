#include "platform/physics/bullet/ColliderProxy.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsScene.h"

namespace engine {
namespace {

using bullet::ToBt;

constexpr float kMinExtent = 0.001f;      // what a bad length becomes, m
constexpr float kBoxMargin = 0.04f;       // Bullet's default; smaller boxes get less
constexpr float kHullMargin = 0.005f;     // hulls grow by their margin: keep it thin
constexpr int kMaxHullPoints = 64;        // above this a hull is reduced

std::string Where(const Collider& c) {
    return std::string(c.TypeName()) + " on '" + c.gameObject().name + "'";
}

// A length that must be positive and finite; a bad one is logged and replaced.
float CheckedLength(float value, const Collider& c, const char* what) {
    if (!std::isfinite(value) || value < 0) {
        Log::Error(Where(c) + ": " + what + " " + std::to_string(value) + " is not a positive length; using " +
                   std::to_string(kMinExtent));
        return kMinExtent;
    }
    // Zero passes the check above without a log and is raised to 0.0005, while -2 is logged and
    // becomes 0.001.
    return std::max(value, kMinExtent * 0.5f);
}

// A mirrored (negative) scale counts by its size.
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

ColliderProxy::ColliderProxy(Collider& owner) : collider(owner), order(owner.InstanceId()) {}

ColliderProxy::~ColliderProxy() = default;

void ColliderProxy::TransformChanged() {
    if (scene) scene->Queue(*this);
}

ColliderProxy* ColliderProxy::From(const btCollisionObject* object) {
    // The kind tag is checked first because the untyped pointer may belong to a body's proxy
    // instead.
    if (!object || object->getUserIndex() != static_cast<int>(ProxyKind::Collider)) return nullptr;
    return static_cast<ColliderProxy*>(object->getUserPointer());
}

// Comparisons are exact, so even a tiny change of scale calls for a rebuild. Only the fields that
// matter to the current kind are compared.
bool ColliderProxy::ShapeOutdated() const {
    ColliderShape s = collider.Shape();
    if (s.kind != built.kind || collider.transform().lossyScale() != built.scale) return true;
    switch (s.kind) {
        case ColliderShape::Kind::Box: return s.size != built.size;
        case ColliderShape::Kind::Sphere: return s.radius != built.radius;
        case ColliderShape::Kind::Capsule:
            return s.radius != built.radius || s.height != built.height || s.direction != built.direction;
        case ColliderShape::Kind::ConvexMesh:
            // Compares vertex contents, not pointers, so a mesh edited in place is noticed.
            return s.convex != built.convex || !s.vertices || *s.vertices != built.vertices;
    }
    return true;
}

// Returns false, with no shape and zero volume, when a mesh has no usable vertices. The snapshot
// takes the values as set, not the corrected ones, so a negative radius that was replaced still
// compares equal next time.
bool ColliderProxy::BuildShape() {
    ColliderShape s = collider.Shape();
    Vector3 scale = collider.transform().lossyScale();
    built = Built{};
    built.kind = s.kind;
    built.scale = scale;
    shape.reset();
    volume = 0;
    Vector3 absScale = glm::abs(scale);

    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            built.size = s.size;
            Vector3 half(CheckedLength(s.size.x, collider, "size.x"), CheckedLength(s.size.y, collider, "size.y"),
                         CheckedLength(s.size.z, collider, "size.z"));
            // Halves the scaled size and keeps each half at 0.00025 or more, so a flat box stays
            // solid. Size (2, 0, 1) with scale (1, 1, -3) gives halves (1, 0.00025, 1.5).
            half = glm::max(half * absScale * 0.5f, Vector3(kMinExtent * 0.25f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin lies inside the box and must stay well below its smallest half: a half of
            // 0.1 gives 0.02, a half of 0.5 is capped at 0.04.
            box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
            volume = 8 * half.x * half.y * half.z;
            shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            built.radius = s.radius;
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 with scale (1, -3, 2)
            // becomes 1.5.
            float r = CheckedLength(s.radius, collider, "radius") * std::max({absScale.x, absScale.y, absScale.z});
            // Repeats the minimum after scaling, since a zero scale would otherwise give a zero
            // radius.
            r = std::max(r, kMinExtent * 0.5f);
            shape = std::make_unique<btSphereShape>(r);
            volume = 4.0f / 3.0f * math::Pi * r * r * r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            built.radius = s.radius;
            built.height = s.height;
            built.direction = s.direction;
            // Only this local copy is corrected; the snapshot keeps the direction as set.
            int axis = s.direction;
            if (axis < 0 || axis > 2) {
                Log::Error(Where(collider) + ": direction " + std::to_string(axis) +
                           " is not 0 (X), 1 (Y) or 2 (Z); using 1 (Y)");
                axis = 1;
            }
            // The radius follows the larger of the two axes across the capsule, the height the
            // axis along it. Radius 0.5, height 2 along Y and scale (2, 3, 1) give r = 1, h = 6
            // and a straight part of 4. If h is below 2r the straight part is 0 and the capsule
            // becomes a sphere.
            float radiusScale = axis == 0 ? MaxAbs(scale.y, scale.z) : axis == 1 ? MaxAbs(scale.x, scale.z)
                                                                                : MaxAbs(scale.x, scale.y);
            float r = std::max(CheckedLength(s.radius, collider, "radius") * radiusScale, kMinExtent * 0.5f);
            float h = CheckedLength(s.height, collider, "height") * absScale[axis];
            // Bullet's height is the straight part between the two cap centres.
            float straight = std::max(h - 2 * r, 0.0f);
            // Bullet has one class per axis; the plain btCapsuleShape stands along Y.
            if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, straight);
            else if (axis == 1) shape = std::make_unique<btCapsuleShape>(r, straight);
            else shape = std::make_unique<btCapsuleShapeZ>(r, straight);
            // A cylinder plus the two caps, which together make one sphere.
            volume = math::Pi * r * r * straight + 4.0f / 3.0f * math::Pi * r * r * r;
            break;
        }
        case ColliderShape::Kind::ConvexMesh: {
            built.convex = s.convex;
            if (s.vertices) built.vertices = *s.vertices;
            if (!s.convex)
                Log::Warning(Where(collider) + ": only convex mesh colliders are simulated; using the convex hull");
            std::vector<btVector3> points;
            points.reserve(built.vertices.size());
            for (const Vector3& v : built.vertices) {
                if (!bullet::IsFinite(v)) continue;
                // Uses the signed scale, unlike the other kinds, so a mirrored object gets a
                // mirrored hull.
                points.push_back(ToBt(v * scale));
            }
            if (points.size() != built.vertices.size())
                Log::Error(Where(collider) + ": " + std::to_string(built.vertices.size() - points.size()) +
                           " vertices are not finite and were left out");
            // Must come before the hull is made, which takes the address of the first point.
            if (points.empty()) {
                Log::Error(Where(collider) + ": the mesh has no vertices; the collider takes no part in physics");
                return false;
            }
            // The stride is the size of a whole btVector3, which holds a fourth, unused float. The
            // hull copies the points, so the local vector may go away.
            auto hull = std::make_unique<btConvexHullShape>(&points[0].x(), static_cast<int>(points.size()),
                                                            static_cast<int>(sizeof(btVector3)));
            hull->setMargin(kHullMargin);
            if (points.size() > static_cast<size_t>(kMaxHullPoints)) {
                btShapeHull reducer(hull.get());
                // If the reduction fails, the full hull is kept.
                if (reducer.buildHull(kHullMargin) && reducer.numVertices() > 0) {
                    auto reduced = std::make_unique<btConvexHullShape>(&reducer.getVertexPointer()->x(),
                                                                       reducer.numVertices(),
                                                                       static_cast<int>(sizeof(btVector3)));
                    reduced->setMargin(kHullMargin);
                    hull = std::move(reduced);
                }
            }
            hull->recalcLocalAabb();
            btVector3 lo, hi;
            hull->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 extent = hi - lo;
            // The volume of the bounding box, margin included, stands in for the hull's own. It is
            // an upper estimate: a tetrahedron on one corner of a cube fills a sixth of that cube.
            volume = std::max(0.0f, float(extent.x() * extent.y() * extent.z()));
            shape = std::move(hull);
            break;
        }
    }
    built.valid = true;
    // Keeps the volume above zero even for tiny shapes: the smallest box has 8 * 0.00025³, about
    // 1.25e-10, and is raised to 1e-9.
    volume = std::max(volume, 1e-9f);
    // Leads from the shape back to its collider even when the shape is a child of a compound.
    shape->setUserPointer(this);
    return true;
}

btTransform ColliderProxy::WorldPose() const {
    const Transform& t = collider.transform();
    // The centre goes through the object's full transform, but the pose itself carries no scale,
    // because the shape already contains it.
    return ToBt(t.TransformPoint(collider.center()), t.rotation());
}

}  // namespace engine
