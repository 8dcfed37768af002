#pragma once
// Widens the HUD crosshair while a shot sequence runs (optionally wobbling
// at full spread) and narrows it back afterwards; flashes the hit-marker
// colour when a shot lands on something that takes damage.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class CrosshairController : public engine::Component {
public:
    static CrosshairController* Instance();
    static constexpr float kHitMarkerSeconds = 0.15f;

    engine::Ref<engine::RectTransform> crosshairParent;
    float spreadSpeed = 10;
    float spread = 10;
    float maxSpread = 120;
    bool fluctuate = false;
    float movingFluctuateSpeed = 10, shootingFluctuateSpeed = 20;
    float movingFluctuateMagnitude = 2, shootingFluctuateMagnitude = 4;
    engine::Color crosshairDefaultColor{1, 1, 1, 1};
    engine::Color crosshairDamageColor{1, 0.2f, 0.15f, 1};
    std::vector<engine::Ref<engine::Image>> crosshairImages;
    engine::Ref<engine::Image> centerImage;
    bool doFluctuate = false;
    engine::Vector2 defaultSizeDelta{0, 0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void SpreadCrosshair();
    engine::Vector2 CalculateSizeDelta(bool isMoving) const;
    void ChangeHitMarkerColor(engine::Color clr);
    void ShowCrosshair(bool show);
    // The damage colour for a moment, then the default colour again.
    void FlashHitMarker();

    engine::Sequence HitMarker();
};

}  // namespace game
