#pragma once
// On a scene root: marks each child group static at start, so the renderer
// may batch the meshes under it and skip their per-frame updates.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class Static_Batching : public engine::Component {
public:
    engine::Ref<engine::GameObject> newThing;  // the child being processed
    void Start() override;
};

}  // namespace game
