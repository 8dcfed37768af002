#pragma once
// Small nav mesh fixtures for the navigation tests: slabs marked with areas,
// a surface baked over them, agents placed on them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSourceBox.h"
#include "platform/navigation/NavMeshSurface.h"
#include "support/TestWorld.h"

namespace navtest {

using namespace engine;

// A box whose top face is at `top`, spanning [x0, x1] x [z0, z1].
inline NavMeshSourceBox* AddSlab(World& world, const char* name, float x0, float x1, float z0, float z1, int area,
                                 float top = 0, float thickness = 0.2f) {
    GameObject* o = world.CreateGameObject(name);
    o->transform().SetPosition(Vector3((x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2));
    auto* box = o->AddComponent<NavMeshSourceBox>();
    box->size = Vector3(x1 - x0, thickness, z1 - z0);
    box->area = area;
    return box;
}

// A surface with a coarse grid (fast to bake) that bakes when asked. Made
// while hidden so it does not bake on waking with its default settings.
inline NavMeshSurface* AddSurface(World& world) {
    GameObject* o = world.CreateGameObject("Surface");
    o->SetActive(false);
    auto* surface = o->AddComponent<NavMeshSurface>();
    surface->bakeOnStart = false;
    surface->cellSize = 0.25f;
    surface->tileSize = 48;
    surface->agentRadius = 0.4f;
    o->SetActive(true);
    return surface;
}

// 40 m x 40 m of ground with a 4 m road strip across z = 0 from x = -20 to
// x = 12; the ground at x > 12 connects the two sides without the road.
inline NavMeshSurface* BuildRoadStrip(World& world) {
    AddSlab(world, "Ground", -20, 20, -20, 20, NavMesh::Walkable);
    AddSlab(world, "Road", -20, 12, -2, 2, NavMesh::Road);
    NavMeshSurface* surface = AddSurface(world);
    EXPECT_TRUE(surface->BuildNavMesh());
    return surface;
}

inline NavMeshAgent* AddAgent(World& world, const char* name, const Vector3& at, int areaMask = NavMesh::AllAreas) {
    GameObject* o = world.CreateGameObject(name);
    o->transform().SetPosition(at);
    auto* agent = o->AddComponent<NavMeshAgent>();
    agent->areaMask = areaMask;
    agent->radius = 0.4f;
    return agent;
}

// Inside the road strip by more than voxel rounding.
inline bool OnRoad(const Vector3& p) { return p.x < 11.7f && p.z > -1.7f && p.z < 1.7f; }

}  // namespace navtest
