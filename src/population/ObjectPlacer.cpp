#include "population/ObjectPlacer.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/packages/vehicles/LaneNode.h"

namespace game {

using namespace engine;

std::vector<Vector3> ObjectPlacer::GetTriangulationCenteroidPoints() const {
    std::vector<Vector3> points;
    const MeshFilter* filter = GetComponent<MeshFilter>();
    std::shared_ptr<const MeshData> mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh) {
        Log::Warning("ObjectPlacer on '" + gameObject().Path() + "': no mesh to place nodes on");
        return points;
    }
    const Transform& t = transform();
    const auto& v = mesh->vertices;
    const auto& index = mesh->indices;
    for (size_t i = 0; i + 2 < index.size(); i += 3) {
        Vector3 a = t.TransformPoint(v[index[i]].position);
        Vector3 b = t.TransformPoint(v[index[i + 1]].position);
        Vector3 c = t.TransformPoint(v[index[i + 2]].position);
        float ab = math::Distance(a, b), bc = math::Distance(b, c), ca = math::Distance(c, a);
        // Each later rule overrides an earlier one that also held.
        Vector3 candidate(0);
        if (ab > bc && ab > ca) candidate = (a + b) * 0.5f;
        if (ab < bc && bc > ca) candidate = (b + c) * 0.5f;
        if (ab < ca && bc < ca) candidate = (c + a) * 0.5f;
        if (candidate == Vector3(0)) continue;
        if (std::find(points.begin(), points.end(), candidate) != points.end()) continue;
        if (!points.empty() && math::Distance(points.back(), candidate) < distanceBetweenNodes) continue;
        points.push_back(candidate);
    }
    return points;
}

void ObjectPlacer::PlaceNodes() {
    GameObject* prototype = node.Get();
    if (!prototype) {
        Log::Warning("ObjectPlacer on '" + gameObject().Path() + "': no node template");
        return;
    }
    const Quaternion rotation = prototype->transform().rotation();
    std::vector<Vector3> points = GetTriangulationCenteroidPoints();
    for (size_t k = 0; k < points.size(); ++k) {
        GameObject* copy = world().Instantiate(*prototype, &transform());
        if (!copy) continue;
        copy->transform().SetPositionAndRotation(points[k], rotation);
        copy->name = "Node " + std::to_string(k);
        // The template waits hidden in the scene; its copies are live nodes.
        if (!copy->activeSelf()) copy->SetActive(true);
        spawnedSpheres.emplace_back(copy);
    }
    for (size_t i = 1; i + 1 < spawnedSpheres.size(); ++i) {
        GameObject* object = spawnedSpheres[i].Get();
        LaneNode* lane = object ? object->GetComponent<LaneNode>() : nullptr;
        if (!lane) continue;
        GameObject* previous = spawnedSpheres[i - 1].Get();
        GameObject* next = spawnedSpheres[i + 1].Get();
        lane->previousNode = previous ? previous->GetComponent<LaneNode>() : nullptr;
        lane->nextNode = next ? next->GetComponent<LaneNode>() : nullptr;
    }
}

}  // namespace game
