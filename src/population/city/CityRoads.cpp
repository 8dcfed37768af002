#include "population/city/CityRoads.h"

#include <map>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshSourceBox.h"
#include "platform/packages/vehicles/LaneNode.h"
#include "platform/physics/SphereCollider.h"
#include "population/ObjectPlacer.h"
#include "population/city/LaneBorderLink.h"

namespace game {

using namespace engine;

namespace {

// Flat quads collected into one mesh, wound to face up.
class Paint {
public:
    void Quad(const Vector3& centre, const Vector3& along, float length, float width) {
        Vector3 d = math::Normalize(along) * (length * 0.5f);
        Vector3 r = Vector3(d.z, 0, -d.x) * (width / length);
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {centre - d - r, centre + d - r, centre + d + r, centre - d + r});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    bool Empty() const { return triangles.empty(); }
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

void SourceBox(CityBuildContext& ctx, const std::string& name, const GroundRect& r, int area) {
    if (r.Width() <= 0.01f || r.Depth() <= 0.01f) return;
    GameObject* object = ctx.Object(name, ctx.roads, r.Centre(-0.05f), true);
    auto* box = object->AddComponent<NavMeshSourceBox>();
    box->area = area;
    box->size = Vector3(r.Width(), 0.1f, r.Depth());
}

GameObject* PaintObject(CityBuildContext& ctx, const std::string& name, Paint& paint, const Color& color) {
    if (paint.Empty()) return nullptr;
    GameObject* object = ctx.Object(name, ctx.roads, Vector3(0), true);
    auto* filter = object->AddComponent<MeshFilter>();
    filter->vertices = std::move(paint.vertices);
    filter->triangles = std::move(paint.triangles);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->shape = MeshShape::Mesh;
    renderer->color = color;
    renderer->castShadows = false;
    return object;
}

// Position along the segment's axis, `t` metres from `from` towards `to`.
Vector3 Along(const RoadSegment& s, float t) { return s.from + math::Normalize(s.to - s.from) * t; }

struct StripEnds {
    LaneNode* first = nullptr;
    LaneNode* last = nullptr;
};

}  // namespace

int CityRoads::Build(CityBuildContext& ctx) {
    const CityLayout& layout = ctx.layout;
    const Color white{0.92f, 0.92f, 0.88f, 1};
    const Color yellow{0.95f, 0.78f, 0.2f, 1};

    // The lane node every strip copies: hidden, so only its copies are live.
    GameObject* nodeTemplate = ctx.Object("Lane Node", ctx.lanes, Vector3(0, -100, 0), true);
    nodeTemplate->SetActive(false);
    nodeTemplate->SetLayer(LaneNode::Layer);
    auto* trigger = nodeTemplate->AddComponent<SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(1);
    nodeTemplate->AddComponent<LaneNode>();

    std::map<int, std::vector<LaneNode*>> junctionEnds;
    std::vector<LaneNode*> deadEnds;
    std::vector<LaneNode*> borderEnds;  // the outskirt road's outer end, where the next area's lanes go on
    int nodes = 0;

    // The junctions' own squares are road: without them the carriageways of
    // a junction would meet only over its sidewalk corners.
    for (const Junction& j : ctx.grid.junctions)
        SourceBox(ctx, "Junction " + std::to_string(j.column) + "," + std::to_string(j.row), j.area, NavMesh::Road);

    for (size_t si = 0; si < ctx.grid.segments.size(); ++si) {
        const RoadSegment& seg = ctx.grid.segments[si];
        const CityStreet& street = seg.alongZ ? layout.streetsX[static_cast<size_t>(seg.street)]
                                              : layout.streetsZ[static_cast<size_t>(seg.street)];
        const std::string id = street.name + " " + std::to_string(si);
        const float length = math::Distance(seg.from, seg.to);
        const Vector3 axis = math::Normalize(seg.to - seg.from);
        const Vector3 right(axis.z, 0, -axis.x);
        const float width = street.HalfWidth(layout.laneWidth) * 2;
        const float a = seg.startJunction >= 0 ? CrossingDepth : 0;
        const float b = seg.endJunction >= 0 ? length - CrossingDepth : length;

        // Surfaces: road between the crossings, a zebra crossing at each junction end.
        auto rectOf = [&](float t0, float t1) {
            Vector3 p0 = Along(seg, t0), p1 = Along(seg, t1);
            const float hw = width * 0.5f;
            return seg.alongZ ? GroundRect{p0.x - hw, std::min(p0.z, p1.z), p0.x + hw, std::max(p0.z, p1.z)}
                              : GroundRect{std::min(p0.x, p1.x), p0.z - hw, std::max(p0.x, p1.x), p0.z + hw};
        };
        SourceBox(ctx, "Road " + id, rectOf(a, b), NavMesh::Road);
        Paint zebra;
        for (int end = 0; end < 2; ++end) {
            if ((end == 0 ? seg.startJunction : seg.endJunction) < 0) continue;
            float t0 = end == 0 ? 0 : b, t1 = end == 0 ? a : length;
            SourceBox(ctx, "Crossing " + id + (end == 0 ? " A" : " B"), rectOf(t0, t1), NavMesh::Crossing);
            Vector3 mid = (Along(seg, t0) + Along(seg, t1)) * 0.5f + Vector3(0, MarkingHeight, 0);
            for (float s = -width * 0.5f + 0.6f; s <= width * 0.5f - 0.5f; s += 1.1f)
                zebra.Quad(mid + right * s, axis, CrossingDepth - 0.6f, 0.55f);
        }
        PaintObject(ctx, "Zebra " + id, zebra, white);

        // Median and paint along the segment.
        Paint lines, centre;
        const float paintFrom = a + 0.6f, paintTo = b - 0.6f;
        const float hw = width * 0.5f;
        for (float side : {-1.0f, 1.0f}) {  // edge lines
            Vector3 p = (Along(seg, paintFrom) + Along(seg, paintTo)) * 0.5f + right * (side * (hw - 0.45f));
            lines.Quad(p + Vector3(0, MarkingHeight, 0), axis, paintTo - paintFrom, 0.12f);
        }
        if (street.median > 0) {
            Vector3 p = (Along(seg, a) + Along(seg, b)) * 0.5f;
            GameObject* median = ctx.Box("Median " + id, ctx.ground, p + Vector3(0, layout.kerbHeight * 0.5f, 0),
                                         seg.alongZ ? Vector3(street.median, layout.kerbHeight, b - a)
                                                    : Vector3(b - a, layout.kerbHeight, street.median),
                                         Color{0.42f, 0.52f, 0.32f, 1});
            // No way for anyone: within a kerb's climb of the road it would
            // otherwise count as road, and cars would take it.
            auto* modifier = median->AddComponent<NavMeshModifier>();
            modifier->overrideArea = true;
            modifier->area = NavMesh::NotWalkable;
        }
        for (const Carriageway& c : seg.carriageways) {
            // Lane dividers (dashed) inside each carriageway, and the dashed
            // centre line of a two-way strip.
            Vector3 cAxis = math::Normalize(c.to - c.from);
            Vector3 cRight(cAxis.z, 0, -cAxis.x);
            Vector3 cMid = (c.from + c.to) * 0.5f;
            for (int lane = 1; lane < c.lanes; ++lane) {
                float offset = -c.width * 0.5f + lane * layout.laneWidth;
                bool isCentre = c.twoWay && lane * 2 == c.lanes;
                for (float t = paintFrom + 1.5f; t + 3 <= paintTo; t += 7.5f) {
                    Vector3 p = Along(seg, t + 1.5f);
                    Vector3 lateral = cMid - (seg.from + seg.to) * 0.5f;
                    (isCentre ? centre : lines)
                        .Quad(p + lateral + cRight * offset + Vector3(0, MarkingHeight, 0), axis, 3.0f, isCentre ? 0.16f : 0.12f);
                }
            }
            // Stop line across the lanes that arrive at a junction.
            const bool arrivesAtEnd = math::Dot(cAxis, axis) > 0;
            const int arrivingJunction = arrivesAtEnd ? seg.endJunction : seg.startJunction;
            if (arrivingJunction >= 0) {
                float t = arrivesAtEnd ? b - 0.5f : a + 0.5f;
                float laneSpan = c.twoWay ? c.width * 0.5f : c.width;
                float lateralOffset = c.twoWay ? c.width * 0.25f : 0.0f;
                Vector3 lateral = cMid - (seg.from + seg.to) * 0.5f;
                Vector3 p = Along(seg, t) + lateral + cRight * lateralOffset + Vector3(0, MarkingHeight, 0);
                lines.Quad(p, cRight, laneSpan - 0.3f, 0.45f);
            }
        }
        PaintObject(ctx, "Lines " + id, lines, white);
        PaintObject(ctx, "Centre Line " + id, centre, yellow);

        // Lane strips and their node chains.
        for (size_t ci = 0; ci < seg.carriageways.size(); ++ci) {
            const Carriageway& c = seg.carriageways[ci];
            Vector3 d = c.to - c.from;
            float l = math::Length(d);
            Vector3 dir = d / l;
            Vector3 r(dir.z, 0, -dir.x);
            int quads = std::max(1, static_cast<int>(std::lround(l / layout.nodeSpacing)));
            GameObject* strip = ctx.Object("Lane Strip " + id + " " + std::to_string(ci), ctx.lanes, Vector3(0), true);
            auto* filter = strip->AddComponent<MeshFilter>();
            for (int q = 0; q <= quads; ++q) {
                Vector3 p = c.from + dir * (l * static_cast<float>(q) / static_cast<float>(quads)) + Vector3(0, StripHeight, 0);
                filter->vertices.push_back(p - r * (c.width * 0.5f));
                filter->vertices.push_back(p + r * (c.width * 0.5f));
            }
            for (int q = 0; q < quads; ++q) {
                int l0 = 2 * q, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
                filter->triangles.insert(filter->triangles.end(), {l0, l1, r1, l0, r1, r0});
            }
            auto* placer = strip->AddComponent<ObjectPlacer>();
            placer->node = nodeTemplate;
            placer->PlaceNodes();
            std::vector<LaneNode*> chain;
            for (const auto& object : placer->spawnedSpheres)
                if (object) chain.push_back(object->GetComponent<LaneNode>());
            if (chain.empty()) continue;
            for (LaneNode* node : chain) {
                node->mode = c.twoWay ? LaneNode::TwoWay : LaneNode::OneWay;
                node->widthDistance = c.twoWay ? layout.laneWidth * 0.5f : layout.laneWidth * static_cast<float>(c.lanes - 1);
            }
            // The placer leaves the chain's two ends open; the strip's own
            // neighbours close them, so only the links below cross junctions.
            if (chain.size() > 1) {
                chain.front()->nextNode = chain[1];
                chain.back()->previousNode = chain[chain.size() - 2];
            }
            const bool forward = math::Dot(dir, axis) > 0;
            const int fromJunction = forward ? seg.startJunction : seg.endJunction;
            const int toJunction = forward ? seg.endJunction : seg.startJunction;
            if (fromJunction >= 0) junctionEnds[fromJunction].push_back(chain.front());
            else (seg.outskirt ? borderEnds : deadEnds).push_back(chain.front());
            if (toJunction >= 0) junctionEnds[toJunction].push_back(chain.back());
            else (seg.outskirt ? borderEnds : deadEnds).push_back(chain.back());
            nodes += static_cast<int>(chain.size());
        }
    }

    for (auto& [junction, ends] : junctionEnds)
        for (LaneNode* end : ends)
            for (LaneNode* other : ends)
                if (other != end) end->links.emplace_back(other);
    for (LaneNode* end : deadEnds) end->links.emplace_back(end);  // turn around
    for (LaneNode* end : borderEnds) {
        end->links.emplace_back(end);  // turn around while the next area is not loaded
        end->gameObject().AddComponent<LaneBorderLink>(layout.outskirt->name);
    }
    return nodes;
}

}  // namespace game
