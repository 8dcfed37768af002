#include "population/city/CityScenery.h"

#include <cmath>
#include <functional>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/physics/BoxCollider.h"

namespace game {

using namespace engine;

namespace {

const Color Asphalt{0.22f, 0.22f, 0.24f, 1};
const Color Pavement{0.60f, 0.59f, 0.56f, 1};
const Color KerbStone{0.76f, 0.75f, 0.72f, 1};
const Color Grass{0.30f, 0.48f, 0.22f, 1};
const Color Trunk{0.36f, 0.25f, 0.16f, 1};
const Color Metal{0.20f, 0.22f, 0.24f, 1};

const Color FacadePalette[] = {
    {0.78f, 0.70f, 0.58f, 1}, {0.62f, 0.36f, 0.28f, 1}, {0.70f, 0.70f, 0.68f, 1}, {0.84f, 0.80f, 0.70f, 1},
    {0.55f, 0.60f, 0.66f, 1}, {0.90f, 0.88f, 0.84f, 1}, {0.48f, 0.40f, 0.34f, 1}, {0.72f, 0.56f, 0.44f, 1},
    {0.40f, 0.46f, 0.52f, 1}, {0.66f, 0.62f, 0.50f, 1},
};
const Color IndustrialPalette[] = {
    {0.52f, 0.55f, 0.58f, 1}, {0.36f, 0.44f, 0.52f, 1}, {0.60f, 0.52f, 0.40f, 1}, {0.46f, 0.48f, 0.44f, 1},
};

Color Vary(const Color& c, CityRandom& rng, float amount) {
    float k = 1 + rng.Range(-amount, amount);
    return {math::Clamp01(c.r * k), math::Clamp01(c.g * k), math::Clamp01(c.b * k), 1};
}

// Large boxes make Bullet's ray tests imprecise by centimetres, enough to lose
// a character's ground probe, so the ground is laid in tiles.
void GroundTiles(CityBuildContext& ctx, const std::string& name, const GroundRect& r) {
    constexpr float Tile = 64;
    int nx = std::max(1, static_cast<int>(std::ceil(r.Width() / Tile)));
    int nz = std::max(1, static_cast<int>(std::ceil(r.Depth() / Tile)));
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            GroundRect t{r.x0 + r.Width() * static_cast<float>(i) / static_cast<float>(nx),
                         r.z0 + r.Depth() * static_cast<float>(k) / static_cast<float>(nz),
                         r.x0 + r.Width() * static_cast<float>(i + 1) / static_cast<float>(nx),
                         r.z0 + r.Depth() * static_cast<float>(k + 1) / static_cast<float>(nz)};
            GameObject* tile = ctx.Box(name + " " + std::to_string(i) + "," + std::to_string(k), ctx.ground, t.Centre(-0.5f),
                                       Vector3(t.Width(), 1, t.Depth()), Asphalt, "Asphalt");
            tile->AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
        }
}

void NotWalkable(GameObject& group) {
    auto* modifier = group.AddComponent<NavMeshModifier>();
    modifier->overrideArea = true;
    modifier->area = 1;
}

// A slab of walkable ground with kerbs on every side, `height` thick.
void Slab(CityBuildContext& ctx, const std::string& name, const GroundRect& r, const Color& color, bool kerbs) {
    const float h = ctx.layout.kerbHeight;
    ctx.Box(name, ctx.ground, r.Centre(h * 0.5f), Vector3(r.Width(), h, r.Depth()), color, "Paving");
    if (!kerbs) return;
    const float k = 0.25f, kh = h + 0.02f;
    ctx.Box(name + " Kerb S", ctx.ground, Vector3((r.x0 + r.x1) * 0.5f, kh * 0.5f, r.z0 + k * 0.5f), Vector3(r.Width(), kh, k), KerbStone);
    ctx.Box(name + " Kerb N", ctx.ground, Vector3((r.x0 + r.x1) * 0.5f, kh * 0.5f, r.z1 - k * 0.5f), Vector3(r.Width(), kh, k), KerbStone);
    ctx.Box(name + " Kerb W", ctx.ground, Vector3(r.x0 + k * 0.5f, kh * 0.5f, (r.z0 + r.z1) * 0.5f), Vector3(k, kh, r.Depth() - 2 * k), KerbStone);
    ctx.Box(name + " Kerb E", ctx.ground, Vector3(r.x1 - k * 0.5f, kh * 0.5f, (r.z0 + r.z1) * 0.5f), Vector3(k, kh, r.Depth() - 2 * k), KerbStone);
}

float BuildingHeight(CityBuildContext& ctx, const Vector3& at) {
    const CityLayout& l = ctx.layout;
    float dx = at.x - l.heightCentre[0], dz = at.z - l.heightCentre[1];
    float t = std::exp(-(dx * dx + dz * dz) / (l.heightRadius * l.heightRadius));
    float h = l.minHeight + (l.maxHeight - l.minHeight) * t * ctx.random.Range(0.35f, 1.0f) + ctx.random.Range(0.0f, 8.0f);
    float floors = std::max(2.0f, std::round(h / l.floorHeight));
    return floors * l.floorHeight + 1.2f;  // a parapet above the top floor
}

void Building(CityBuildContext& ctx, const std::string& name, const GroundRect& lot, float height, const Color& color,
              const char* material) {
    const float base = ctx.layout.kerbHeight;
    GameObject* b = ctx.Box(name, ctx.buildings, lot.Centre(base + height * 0.5f), Vector3(lot.Width(), height, lot.Depth()),
                            color, material);
    (void)b;
    // Roof clutter on the larger roofs: a plant room or a water tank.
    if (lot.Width() > 14 && lot.Depth() > 14 && ctx.random.Chance(0.7f)) {
        float w = ctx.random.Range(3.0f, 6.0f), d = ctx.random.Range(3.0f, 6.0f), h = ctx.random.Range(1.5f, 3.0f);
        Vector3 c = lot.Centre(base + height + h * 0.5f) +
                    Vector3(ctx.random.Range(-lot.Width() * 0.25f, lot.Width() * 0.25f), 0,
                            ctx.random.Range(-lot.Depth() * 0.25f, lot.Depth() * 0.25f));
        ctx.Box(name + " Roof Unit", ctx.buildings, c, Vector3(w, h, d), Color{0.55f, 0.55f, 0.56f, 1}, "", false);
    }
}

// Splits a plot into lots no wider than `maxLot`, then builds on each lot
// that is big enough and clear of sites.
void Lots(CityBuildContext& ctx, const std::string& name, const GroundRect& plot, const GroundRect& r, float maxLot,
          float minLot, const std::function<void(const GroundRect&, int)>& build, int& counter) {
    const bool splitX = r.Width() >= r.Depth();
    const float span = splitX ? r.Width() : r.Depth();
    if (span > maxLot) {
        float cut = ctx.random.Range(0.38f, 0.62f) * span;
        GroundRect a = r, b = r;
        if (splitX) a.x1 = b.x0 = r.x0 + cut;
        else a.z1 = b.z0 = r.z0 + cut;
        Lots(ctx, name, plot, a, maxLot, minLot, build, counter);
        Lots(ctx, name, plot, b, maxLot, minLot, build, counter);
        return;
    }
    if (r.Width() < minLot || r.Depth() < minLot) return;
    if (!ctx.RectIsClear(r)) return;
    build(r, counter++);
}

void Buildings(CityBuildContext& ctx, const std::string& name, const GroundRect& plot) {
    int counter = 0;
    Lots(ctx, name, plot, plot, 30, 8, [&](const GroundRect& lot, int i) {
        // Lots that do not reach the street are courtyards (low) in deep blocks.
        bool front = lot.x0 <= plot.x0 + 0.1f || lot.x1 >= plot.x1 - 0.1f || lot.z0 <= plot.z0 + 0.1f || lot.z1 >= plot.z1 - 0.1f;
        GroundRect body = lot.Inset(0.4f);
        float h = BuildingHeight(ctx, body.Centre());
        if (!front) h = std::min(h, 10.0f);
        const Color& c = FacadePalette[ctx.random.Range(0, static_cast<int>(std::size(FacadePalette)))];
        Building(ctx, name + " Building " + std::to_string(i), body, h, Vary(c, ctx.random, 0.08f), "Facade");
    }, counter);
}

void Warehouses(CityBuildContext& ctx, const std::string& name, const GroundRect& plot) {
    int counter = 0;
    Lots(ctx, name, plot, plot, 52, 14, [&](const GroundRect& lot, int i) {
        GroundRect body = lot.Inset(ctx.random.Range(2.0f, 5.0f));
        float h = std::round(ctx.random.Range(7.0f, 12.0f));
        const Color& c = IndustrialPalette[ctx.random.Range(0, static_cast<int>(std::size(IndustrialPalette)))];
        Building(ctx, name + " Warehouse " + std::to_string(i), body, h, Vary(c, ctx.random, 0.06f), "Warehouse");
        // Containers in the yard in front.
        if (lot.Width() > 24 && ctx.random.Chance(0.6f)) {
            const Color containers[] = {{0.7f, 0.25f, 0.2f, 1}, {0.2f, 0.4f, 0.65f, 1}, {0.25f, 0.55f, 0.3f, 1}, {0.8f, 0.6f, 0.2f, 1}};
            Vector3 p(body.x0 + 4, ctx.layout.kerbHeight + 1.3f, lot.z0 + 1.6f);
            if (p.z + 1.3f < body.z0 && ctx.IsClear(p.x, p.z, 4))
                ctx.Box(name + " Container " + std::to_string(i), ctx.furniture, p, Vector3(6.1f, 2.6f, 2.4f),
                        containers[ctx.random.Range(0, 4)]);
        }
    }, counter);
}

void Park(CityBuildContext& ctx, const std::string& name, const GroundRect& plot) {
    const float top = ctx.layout.kerbHeight;
    ctx.Box(name + " Lawn", ctx.ground, plot.Centre(top + 0.01f), Vector3(plot.Width(), 0.02f, plot.Depth()), Grass, "Grass",
            false);
    // Two paths crossing at a pond.
    Vector3 c = plot.Centre(top + 0.02f);
    ctx.Box(name + " Path EW", ctx.ground, c, Vector3(plot.Width(), 0.02f, 3.5f), Pavement, "", false);
    ctx.Box(name + " Path NS", ctx.ground, c, Vector3(3.5f, 0.02f, plot.Depth()), Pavement, "", false);
    GameObject* pond = ctx.Object(name + " Pond", ctx.furniture, c + Vector3(14, 0.02f, 12), true);
    auto* water = pond->AddComponent<MeshRenderer>();
    water->shape = MeshShape::Cylinder;
    water->radius = 7;
    water->height = 0.06f;
    water->color = {0.25f, 0.45f, 0.6f, 1};
    water->material = "Metal";
    ctx.clear.push_back({c.x + 14, c.z + 12, 8});
    for (float x = plot.x0 + 5; x < plot.x1 - 4; x += 9)
        for (float z = plot.z0 + 5; z < plot.z1 - 4; z += 9) {
            float jx = x + ctx.random.Range(-2.5f, 2.5f), jz = z + ctx.random.Range(-2.5f, 2.5f);
            if (std::fabs(jx - c.x) < 4 || std::fabs(jz - c.z) < 4 || !ctx.IsClear(jx, jz, 2) || ctx.random.Chance(0.3f)) continue;
            CityScenery::Tree(ctx, Vector3(jx, top, jz), ctx.random.Range(0.9f, 1.4f));
        }
    for (int i = 0; i < 4; ++i) {
        float s = (i % 2 ? 1.0f : -1.0f) * 10;
        bool ew = i < 2;
        CityScenery::Bench(ctx, c + Vector3(ew ? s : 2.8f, -0.02f, ew ? 2.8f : s), ew ? 0.0f : 90.0f);
    }
}

void Plaza(CityBuildContext& ctx, const std::string& name, const GroundRect& plot) {
    const float top = ctx.layout.kerbHeight;
    ctx.Box(name + " Paving", ctx.ground, plot.Centre(top + 0.01f), Vector3(plot.Width(), 0.02f, plot.Depth()),
            Color{0.72f, 0.66f, 0.58f, 1}, "Paving", false);
    Vector3 c = plot.Centre(top);
    GameObject* fountain = ctx.Object(name + " Fountain", ctx.furniture, c + Vector3(0, 0.4f, 0), true);
    auto* basin = fountain->AddComponent<MeshRenderer>();
    basin->shape = MeshShape::Cylinder;
    basin->radius = 6;
    basin->height = 0.8f;
    basin->color = {0.75f, 0.74f, 0.70f, 1};
    fountain->AddComponent<BoxCollider>()->SetSize(Vector3(10, 0.8f, 10));
    GameObject* water = ctx.Object(name + " Fountain Water", ctx.furniture, c + Vector3(0, 0.82f, 0), true);
    auto* w = water->AddComponent<MeshRenderer>();
    w->shape = MeshShape::Cylinder;
    w->radius = 5.4f;
    w->height = 0.05f;
    w->color = {0.3f, 0.55f, 0.72f, 1};
    w->material = "Metal";
    ctx.Box(name + " Fountain Column", ctx.furniture, c + Vector3(0, 1.8f, 0), Vector3(0.8f, 3, 0.8f), Color{0.8f, 0.78f, 0.72f, 1});
    for (int i = 0; i < 8; ++i) {
        float a = i * math::Pi / 4;
        Vector3 p = c + Vector3(std::cos(a) * 16, 0, std::sin(a) * 16);
        if (i % 2) CityScenery::Tree(ctx, p, 1.1f);
        else CityScenery::Bench(ctx, p, -a * math::Rad2Deg + 90);
    }
}

// Trees, lamps and the small furniture along one side of a block, on the
// sidewalk's kerb side. `from`..`to` run along the kerb; `toRoad` points out.
void SidewalkSide(CityBuildContext& ctx, const std::string& name, const Vector3& from, const Vector3& to,
                  const Vector3& toRoad, bool trees) {
    const float length = math::Distance(from, to);
    const Vector3 dir = (to - from) / length;
    const float y = ctx.layout.kerbHeight;
    const Vector3 kerbLine = Vector3(0, y, 0) + toRoad * -0.9f;
    int lamps = std::max(1, static_cast<int>(length / 30));
    float spacing = length / static_cast<float>(lamps);
    for (int i = 0; i <= lamps; ++i) {
        float t = spacing * static_cast<float>(i);
        if (t < 7 || t > length - 7) continue;
        Vector3 p = from + dir * t + kerbLine;
        if (ctx.IsClear(p.x, p.z, 1.5f)) CityScenery::Lamp(ctx, p, toRoad);
        if (!trees) continue;
        Vector3 q = from + dir * (t - spacing * 0.5f) + kerbLine;
        if (t - spacing * 0.5f > 7 && ctx.IsClear(q.x, q.z, 2)) CityScenery::Tree(ctx, q, ctx.random.Range(0.85f, 1.15f));
    }
    float t = ctx.random.Range(9.0f, std::max(10.0f, length - 9));
    Vector3 p = from + dir * t + kerbLine + toRoad * -0.2f;
    if (!ctx.IsClear(p.x, p.z, 1.5f) || t > length - 8) return;
    float kind = ctx.random.Value();
    float yaw = math::Rad2Deg * std::atan2(dir.x, dir.z);
    if (kind < 0.3f) {
        GameObject* box = ctx.Box(name + " Post Box", ctx.props, p + Vector3(0, 0.6f, 0), Vector3(0.55f, 1.2f, 0.45f),
                                  Color{0.75f, 0.12f, 0.1f, 1}, "Metal", true, false, yaw);
        box->tag = "PostBox";
    } else if (kind < 0.6f) {
        ctx.Box(name + " Bin", ctx.furniture, p + Vector3(0, 0.45f, 0), Vector3(0.55f, 0.9f, 0.55f), Color{0.18f, 0.32f, 0.2f, 1}, "",
                true, true, yaw);
    } else if (kind < 0.8f) {
        ctx.Box(name + " Hydrant", ctx.furniture, p + Vector3(0, 0.4f, 0), Vector3(0.3f, 0.8f, 0.3f), Color{0.85f, 0.2f, 0.12f, 1}, "Metal");
    } else {
        CityScenery::Bench(ctx, p - toRoad * 0.3f, yaw + 90);  // along the kerb, clear of the walking line
    }
}

void Furnish(CityBuildContext& ctx, const std::string& name, const GroundRect& b, bool trees) {
    SidewalkSide(ctx, name + " S", Vector3(b.x0, 0, b.z0), Vector3(b.x1, 0, b.z0), Vector3(0, 0, -1), trees);
    SidewalkSide(ctx, name + " N", Vector3(b.x0, 0, b.z1), Vector3(b.x1, 0, b.z1), Vector3(0, 0, 1), trees);
    SidewalkSide(ctx, name + " W", Vector3(b.x0, 0, b.z0), Vector3(b.x0, 0, b.z1), Vector3(-1, 0, 0), trees);
    SidewalkSide(ctx, name + " E", Vector3(b.x1, 0, b.z0), Vector3(b.x1, 0, b.z1), Vector3(1, 0, 0), trees);
}

}  // namespace

GameObject* CityScenery::Tree(CityBuildContext& ctx, const Vector3& base, float scale) {
    GameObject* trunk = ctx.Object("Tree", ctx.furniture, base + Vector3(0, 1.6f * scale, 0), true);
    auto* bark = trunk->AddComponent<MeshRenderer>();
    bark->shape = MeshShape::Cylinder;
    bark->radius = 0.18f * scale;
    bark->height = 3.2f * scale;
    bark->color = Trunk;
    trunk->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f, 3.2f, 0.4f) * scale);
    GameObject* crown = ctx.Object("Crown", &trunk->transform(), Vector3(0, 2.2f * scale, 0), true);
    auto* leaves = crown->AddComponent<MeshRenderer>();
    leaves->shape = MeshShape::Sphere;
    leaves->radius = ctx.random.Range(1.6f, 2.2f) * scale;
    float g = ctx.random.Range(-0.05f, 0.05f);
    leaves->color = {0.22f + g, 0.42f + g * 2, 0.18f, 1};
    crown->transform().SetLocalScale(Vector3(1, ctx.random.Range(0.85f, 1.15f), 1));
    return trunk;
}

GameObject* CityScenery::Lamp(CityBuildContext& ctx, const Vector3& base, const Vector3& toRoad) {
    GameObject* pole = ctx.Object("Street Lamp", ctx.props, base + Vector3(0, 3.25f, 0), false);
    pole->tag = "Pole";
    auto* steel = pole->AddComponent<MeshRenderer>();
    steel->shape = MeshShape::Cylinder;
    steel->radius = 0.09f;
    steel->height = 6.5f;
    steel->color = Metal;
    steel->material = "Metal";
    pole->AddComponent<BoxCollider>()->SetSize(Vector3(0.22f, 6.5f, 0.22f));
    GameObject* arm = ctx.Object("Arm", &pole->transform(), toRoad * 0.8f + Vector3(0, 3.1f, 0), false);
    auto* armShape = arm->AddComponent<MeshRenderer>();
    armShape->size = Vector3(std::fabs(toRoad.x) * 1.6f + 0.1f, 0.1f, std::fabs(toRoad.z) * 1.6f + 0.1f);
    armShape->color = Metal;
    GameObject* head = ctx.Object("Light", &pole->transform(), toRoad * 1.5f + Vector3(0, 3.0f, 0), false);
    auto* glow = head->AddComponent<MeshRenderer>();
    glow->size = Vector3(0.5f, 0.14f, 0.5f);
    glow->color = {1.0f, 0.92f, 0.7f, 1};
    glow->material = "Unlit";
    glow->castShadows = false;
    return pole;
}

GameObject* CityScenery::Bench(CityBuildContext& ctx, const Vector3& base, float yaw) {
    return ctx.Box("Bench", ctx.furniture, base + Vector3(0, 0.25f, 0), Vector3(1.8f, 0.5f, 0.55f), Color{0.45f, 0.3f, 0.18f, 1}, "",
                   true, true, yaw);
}

void CityScenery::Build(CityBuildContext& ctx) {
    const CityGrid& grid = ctx.grid;
    const CityLayout& layout = ctx.layout;
    NotWalkable(ctx.buildings->gameObject());
    NotWalkable(ctx.furniture->gameObject());
    NotWalkable(ctx.props->gameObject());

    // The ground under everything: asphalt where the streets run. Physics
    // only: the nav mesh takes the road and crossing surfaces instead.
    const GroundRect& g = grid.ground;
    GroundTiles(ctx, "Asphalt", g);

    // The verge around the outer streets: sidewalk and grass, with trees.
    const GroundRect& s = grid.streets;
    const float sw = layout.sidewalk;
    std::vector<GroundRect> verge = {
        {g.x0, g.z0, g.x1, s.z0},                     // south
        {g.x0, s.z1, g.x1, g.z1},                     // north
        {g.x0, s.z0, s.x0, s.z1},                     // west
        {s.x1, s.z0, g.x1, s.z1},                     // east
    };
    // The outskirt road cuts through its side of the verge and runs on
    // beyond the city's ground on a bed of its own.
    for (const RoadSegment& seg : grid.segments) {
        if (!seg.outskirt) continue;
        GroundRect bed = seg.area.Inset(-1.5f);
        if (seg.alongZ ? (seg.area.z1 > g.z1 || seg.area.z0 < g.z0) : (seg.area.x1 > g.x1 || seg.area.x0 < g.x0)) {
            GroundRect beyond = bed;
            if (seg.alongZ) {
                if (seg.area.z1 > g.z1) beyond.z0 = g.z1 - 1;
                else beyond.z1 = g.z0 + 1;
            } else {
                if (seg.area.x1 > g.x1) beyond.x0 = g.x1 - 1;
                else beyond.x1 = g.x0 + 1;
            }
            GroundTiles(ctx, "Outskirt Bed", beyond);
        }
        std::vector<GroundRect> cut;
        for (const GroundRect& v : verge) {
            bool crosses = seg.alongZ ? (v.x0 < seg.area.x1 && v.x1 > seg.area.x0 && v.z0 < seg.area.z1 && v.z1 > seg.area.z0)
                                      : (v.z0 < seg.area.z1 && v.z1 > seg.area.z0 && v.x0 < seg.area.x1 && v.x1 > seg.area.x0);
            if (!crosses) {
                cut.push_back(v);
                continue;
            }
            if (seg.alongZ) {
                cut.push_back({v.x0, v.z0, seg.area.x0, v.z1});
                cut.push_back({seg.area.x1, v.z0, v.x1, v.z1});
            } else {
                cut.push_back({v.x0, v.z0, v.x1, seg.area.z0});
                cut.push_back({v.x0, seg.area.z1, v.x1, v.z1});
            }
        }
        verge = cut;
    }
    for (size_t i = 0; i < verge.size(); ++i) {
        const GroundRect& v = verge[i];
        if (v.Width() < 1 || v.Depth() < 1) continue;
        std::string name = "Verge " + std::to_string(i);
        Slab(ctx, name, v, Pavement, true);
        GroundRect lawn = v.Inset(sw);
        if (lawn.Width() > 2 && lawn.Depth() > 2) {
            ctx.Box(name + " Lawn", ctx.ground, lawn.Centre(layout.kerbHeight + 0.01f), Vector3(lawn.Width(), 0.02f, lawn.Depth()),
                    Grass, "Grass", false);
            for (float x = lawn.x0 + 4; x < lawn.x1 - 3; x += 11)
                for (float z = lawn.z0 + 4; z < lawn.z1 - 3; z += 11)
                    if (ctx.random.Chance(0.55f))
                        Tree(ctx, Vector3(x + ctx.random.Range(-3.0f, 3.0f), layout.kerbHeight, z + ctx.random.Range(-3.0f, 3.0f)),
                             ctx.random.Range(0.9f, 1.5f));
        }
    }

    // Traffic lights on two corners of every junction, facing the traffic.
    for (const Junction& j : grid.junctions) {
        const GroundRect& a = j.area;
        const Vector3 corners[] = {{a.x0 - 0.9f, 0, a.z0 - 0.9f}, {a.x1 + 0.9f, 0, a.z1 + 0.9f}};
        for (const Vector3& p : corners) {
            if (!grid.ground.Contains(p.x, p.z) || !ctx.IsClear(p.x, p.z, 1)) continue;
            const float y = layout.kerbHeight;
            GameObject* pole = ctx.Box("Traffic Light", ctx.furniture, p + Vector3(0, y + 2.1f, 0), Vector3(0.16f, 4.2f, 0.16f),
                                       Metal, "Metal");
            const float facing = p.x < a.x0 ? 180.0f : 0.0f;
            GameObject* head = ctx.Object("Lamps", &pole->transform(), Vector3(0, 1.5f, 0), true);
            head->transform().SetLocalRotation(math::Euler(0, facing, 0));
            auto* housing = head->AddComponent<MeshRenderer>();
            housing->size = Vector3(0.34f, 1.0f, 0.3f);
            housing->color = {0.12f, 0.12f, 0.12f, 1};
            const Color lights[] = {{0.9f, 0.15f, 0.1f, 1}, {0.95f, 0.7f, 0.1f, 1}, {0.2f, 0.85f, 0.3f, 1}};
            for (int i = 0; i < 3; ++i) {
                GameObject* lamp = ctx.Object("Lamp", &head->transform(), Vector3(0, 0.3f - 0.3f * static_cast<float>(i), -0.16f), true);
                auto* glow = lamp->AddComponent<MeshRenderer>();
                glow->size = Vector3(0.2f, 0.2f, 0.04f);
                // One lamp of each lit, the others dim: red on one corner, green on the other.
                const bool lit = (p.x < a.x0) ? i == 0 : i == 2;
                glow->color = lit ? lights[i] : Color{lights[i].r * 0.25f, lights[i].g * 0.25f, lights[i].b * 0.25f, 1};
                glow->material = "Unlit";
                glow->castShadows = false;
            }
        }
    }

    for (int c = 0; c < layout.Columns(); ++c)
        for (int r = 0; r < layout.Rows(); ++r) {
            const GroundRect& b = grid.Block(c, r);
            const BlockKind kind = layout.KindOf(c, r);
            const std::string name = "Block " + std::to_string(c) + "," + std::to_string(r);
            Slab(ctx, name, b, Pavement, true);
            const GroundRect plot = b.Inset(sw);
            switch (kind) {
                case BlockKind::Buildings: Buildings(ctx, name, plot); break;
                case BlockKind::Industrial: Warehouses(ctx, name, plot); break;
                case BlockKind::Park: Park(ctx, name, plot); break;
                case BlockKind::Plaza: Plaza(ctx, name, plot); break;
                case BlockKind::Empty: break;
            }
            Furnish(ctx, name, b, kind != BlockKind::Industrial);
        }
}

}  // namespace game
