#pragma once
// Costume changes of the player (a "Costume" pickup): the next entry of
// `costumes`, wrapping to the first, becomes the look of the player's figure.
// Costumes are look indices of the figure (FigureLook).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class FigureLook;
}

namespace game {

class ThirdPersonCustomization : public engine::Component {
public:
    engine::Ref<engine::FigureLook> playerSkinnedMesh;
    std::vector<int> costumes;
    int currentCostumeIndex = 0;

    void ChangeCostume();
};

}  // namespace game
