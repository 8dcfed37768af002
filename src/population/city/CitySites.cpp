#include "population/city/CitySites.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "population/city/CityScenery.h"

namespace game {

using namespace engine;

namespace {

float YawOf(const Vector3& f) { return math::Rad2Deg * std::atan2(f.x, f.z); }

Color KindColor(const std::string& kind) {
    if (kind == "ATM") return {0.2f, 0.8f, 0.3f, 1};
    if (kind == "LockPick") return {0.9f, 0.7f, 0.2f, 1};
    if (kind == "Maze") return {0.6f, 0.3f, 0.9f, 1};
    if (kind == "GangHangout") return {0.85f, 0.2f, 0.2f, 1};
    if (kind == "MeetingPoint") return {0.2f, 0.6f, 0.95f, 1};
    if (kind == "ParkedCar") return {0.95f, 0.95f, 0.95f, 1};
    return {0.95f, 0.85f, 0.3f, 1};
}

GameObject* Marker(CityBuildContext& ctx, Transform* parent, const std::string& name, const Vector3& local, const Color& color,
                   float radius = 0.6f) {
    GameObject* marker = ctx.Object(name, parent, local, false);
    auto* disc = marker->AddComponent<MeshRenderer>();
    disc->shape = MeshShape::Cylinder;
    disc->radius = radius;
    disc->height = 0.03f;
    disc->color = color;
    disc->material = "Unlit";
    disc->castShadows = false;
    return marker;
}

// Bank body: behind the sidewalk, centred on the site along its side.
Vector3 BankCentre(const CityBuildContext& ctx, const Vector3& pos, const Vector3& facing) {
    return pos - facing * (ctx.layout.sidewalk * 0.5f + 3 + 10);
}

void Bank(CityBuildContext& ctx, GameObject& site, const Vector3& pos, const Vector3& facing) {
    const float base = ctx.layout.kerbHeight;
    const float yaw = YawOf(facing);
    Vector3 centre = BankCentre(ctx, pos, facing);
    Vector3 across(facing.z, 0, -facing.x);
    auto sized = [&](float w, float h, float d) {
        return std::fabs(facing.z) > 0.5f ? Vector3(w, h, d) : Vector3(d, h, w);
    };
    const Color stone{0.86f, 0.83f, 0.76f, 1};
    ctx.Box("Bank Building", ctx.buildings, centre + Vector3(0, base + 8, 0), sized(30, 16, 20), stone);
    ctx.Box("Bank Pediment", ctx.buildings, centre + facing * 11.5f + Vector3(0, base + 10.4f, 0), sized(30, 1.6f, 3.4f), stone);
    ctx.Box("Bank Steps", ctx.ground, centre + facing * 11.5f + Vector3(0, base + 0.15f, 0), sized(22, 0.3f, 3), stone);
    for (int i = 0; i < 6; ++i) {
        Vector3 p = centre + facing * 12.0f + across * (-11.0f + 4.4f * static_cast<float>(i)) + Vector3(0, base + 5, 0);
        GameObject* column = ctx.Object("Bank Column", ctx.buildings, p, true);
        auto* shape = column->AddComponent<MeshRenderer>();
        shape->shape = MeshShape::Cylinder;
        shape->radius = 0.55f;
        shape->height = 9.6f;
        shape->color = stone;
        column->AddComponent<BoxCollider>()->SetSize(Vector3(1.1f, 9.6f, 1.1f));
    }
    ctx.Box("Bank Door", ctx.buildings, centre + facing * 10.05f + Vector3(0, base + 1.6f, 0), sized(3.2f, 3.2f, 0.1f),
            Color{0.25f, 0.18f, 0.12f, 1}, "", false, true, 0);
    GameObject* entrance = Marker(ctx, &site.transform(), "Bank Entrance", Vector3(0, 0.02f, 0), Color{0.95f, 0.85f, 0.3f, 1}, 1.0f);
    entrance->transform().SetRotation(math::Euler(0, yaw + 180, 0));  // facing the door
}

void ShootingRange(CityBuildContext& ctx, GameObject& site, const Vector3& pos) {
    const float base = ctx.layout.kerbHeight;
    const Color concrete{0.62f, 0.6f, 0.56f, 1};
    ctx.Box("Range Berm", ctx.buildings, pos + Vector3(0, base + 2.5f, 15), Vector3(40, 5, 2), Color{0.45f, 0.38f, 0.3f, 1});
    ctx.Box("Range Wall W", ctx.buildings, pos + Vector3(-20, base + 1.25f, 1), Vector3(0.4f, 2.5f, 28), concrete);
    ctx.Box("Range Wall E", ctx.buildings, pos + Vector3(20, base + 1.25f, 1), Vector3(0.4f, 2.5f, 28), concrete);
    ctx.Box("Range Counter", ctx.furniture, pos + Vector3(0, base + 0.55f, -9), Vector3(24, 1.1f, 0.6f), Color{0.4f, 0.3f, 0.2f, 1});
    Marker(ctx, &site.transform(), "Firing Line", Vector3(0, 0.02f, -10.5f), Color{0.95f, 0.85f, 0.3f, 1}, 1.0f);
    for (int i = 0; i < 5; ++i)
        Marker(ctx, &site.transform(), "Target Point " + std::to_string(i + 1), Vector3(-12.0f + 6.0f * static_cast<float>(i), 0.02f, 11),
               Color{0.9f, 0.3f, 0.2f, 1});
    Marker(ctx, &site.transform(), "Shooting Range Entrance", Vector3(0, 0.02f, -13), Color{0.95f, 0.85f, 0.3f, 1}, 1.0f);
}

}  // namespace

void CitySites::Reserve(CityBuildContext& ctx) {
    for (const CitySite& site : ctx.layout.sites) {
        Vector3 facing;
        Vector3 p = ctx.grid.SitePosition(site, facing);
        if (site.kind == "Bank") {
            Vector3 c = BankCentre(ctx, p, facing);
            ctx.clear.push_back({c.x, c.z, 21});
            ctx.clear.push_back({p.x, p.z, 3});
        } else if (site.kind == "ShootingRange") {
            ctx.clear.push_back({p.x, p.z, 26});
        } else if (site.kind == "ParkedCar") {
            ctx.clear.push_back({p.x, p.z, 3.5f});
        } else {
            ctx.clear.push_back({p.x, p.z, site.side == BlockSide::None ? 8.0f : 2.5f});
        }
    }
}

void CitySites::Build(CityBuildContext& ctx) {
    for (const CitySite& site : ctx.layout.sites) {
        Vector3 facing;
        Vector3 p = ctx.grid.SitePosition(site, facing);
        if (site.kind == "ParkedCar") {
            // On the road beside the kerb, facing the way that lane runs.
            p += facing * (ctx.layout.sidewalk * 0.5f + 1.4f);
            p.y = 0;
            facing = Vector3(facing.z, 0, -facing.x);
        }
        GameObject* object = ctx.Object(site.name, ctx.sites, p, false);
        object->transform().SetRotation(math::Euler(0, YawOf(facing), 0));
        object->tag = "Untagged";
        const Color color = KindColor(site.kind);
        if (site.kind == "Bank") {
            Bank(ctx, *object, p, facing);
        } else if (site.kind == "ShootingRange") {
            ShootingRange(ctx, *object, p);
        } else if (site.kind == "VendingMachine") {
            Vector3 back = p - facing * (ctx.layout.sidewalk * 0.5f - 0.6f);
            const Color colors[] = {{0.8f, 0.15f, 0.15f, 1}, {0.15f, 0.35f, 0.75f, 1}, {0.9f, 0.6f, 0.1f, 1}};
            ctx.Box(site.name + " Machine", ctx.furniture, back + Vector3(0, 0.95f, 0), Vector3(1.0f, 1.9f, 0.8f),
                    colors[ctx.random.Range(0, 3)], "Metal", true, true, YawOf(facing));
            Marker(ctx, &object->transform(), "Marker", Vector3(0, 0.02f, 0.4f), color);
        } else if (site.kind == "ParkedCar") {
            GameObject* bay = ctx.Object("Marker", &object->transform(), Vector3(0, 0.021f, 0), false);
            auto* paint = bay->AddComponent<MeshRenderer>();
            paint->size = Vector3(2.3f, 0.01f, 5.2f);
            paint->color = {0.85f, 0.85f, 0.8f, 1};
            paint->castShadows = false;
        } else if (site.kind == "GangHangout") {
            Marker(ctx, &object->transform(), "Marker", Vector3(0, 0.02f, 0), color, 1.2f);
            // Towards the block, off the walking line.
            Vector3 across(facing.z, 0, -facing.x);
            Vector3 back = p - facing * 1.6f;
            ctx.Box(site.name + " Crate", ctx.furniture, back + across * 2.2f + Vector3(0, 0.45f, 0), Vector3(0.9f, 0.9f, 0.9f),
                    Color{0.5f, 0.38f, 0.22f, 1});
            ctx.Box(site.name + " Barrel", ctx.furniture, back - across * 2.0f + Vector3(0, 0.5f, 0), Vector3(0.6f, 1.0f, 0.6f),
                    Color{0.3f, 0.32f, 0.36f, 1}, "Metal");
        } else {
            Marker(ctx, &object->transform(), "Marker", Vector3(0, 0.02f, 0), color);
            if (site.kind == "MeetingPoint" && site.side == BlockSide::None) CityScenery::Bench(ctx, p + Vector3(0, 0, 2.5f), 0);
        }
    }
}

}  // namespace game
