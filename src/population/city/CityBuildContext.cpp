#include "population/city/CityBuildContext.h"

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"

namespace game {

using namespace engine;

GameObject* CityBuildContext::Object(const std::string& name, Transform* parent, const Vector3& position, bool isStatic) {
    GameObject* object = world.CreateGameObject(name, &scene);
    if (parent) object->transform().SetParent(parent, false);
    object->transform().SetLocalPosition(position);
    object->isStatic = isStatic;
    return object;
}

GameObject* CityBuildContext::Box(const std::string& name, Transform* parent, const Vector3& centre, const Vector3& size,
                                  const Color& color, const char* material, bool solid, bool isStatic, float yaw) {
    GameObject* object = Object(name, parent, centre, isStatic);
    if (yaw != 0) object->transform().SetLocalRotation(math::Euler(0, yaw, 0));
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->shape = MeshShape::Box;
    renderer->size = size;
    renderer->color = color;
    renderer->material = material;
    if (solid) object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
}

}  // namespace game
