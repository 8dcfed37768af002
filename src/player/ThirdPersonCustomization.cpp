#include "player/ThirdPersonCustomization.h"

#include "platform/graphics/FigureLook.h"

namespace game {

void ThirdPersonCustomization::ChangeCostume() {
    if (costumes.empty()) return;
    currentCostumeIndex += 1;
    if (currentCostumeIndex >= static_cast<int>(costumes.size())) currentCostumeIndex = 0;
    if (engine::FigureLook* look = playerSkinnedMesh.Get()) look->ApplyLook(costumes[currentCostumeIndex]);
}

}  // namespace game
