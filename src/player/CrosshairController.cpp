#include "player/CrosshairController.h"

#include <algorithm>
#include <cmath>

#include "core/WeaponUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

using namespace engine;

CrosshairController* CrosshairController::Instance() { return Singleton<CrosshairController>::Instance(); }

void CrosshairController::Awake() { Singleton<CrosshairController>::Claim(*this); }

void CrosshairController::Start() {
    if (const RectTransform* frame = crosshairParent.Get()) defaultSizeDelta = frame->sizeDelta;
}

void CrosshairController::Update() { SpreadCrosshair(); }

void CrosshairController::SpreadCrosshair() {
    RectTransform* frame = crosshairParent.Get();
    if (!frame) return;
    float dt = Time().deltaTime;
    if (WeaponUtils::isShooting) {
        Vector2 target = CalculateSizeDelta(true);
        frame->sizeDelta = glm::mix(frame->sizeDelta, target, math::Clamp01(dt * spreadSpeed));
        if (std::fabs(frame->sizeDelta.x - target.x) <= 1) {
            frame->sizeDelta = target;
            doFluctuate = fluctuate;
        }
        if (doFluctuate) {
            float s = shootingFluctuateSpeed, m = shootingFluctuateMagnitude;
            float wobble = m * std::sin(s * Time().time);
            Vector2 wobbled(target.x + wobble, target.y + wobble);
            frame->sizeDelta = glm::mix(frame->sizeDelta, wobbled, math::Clamp01(s * dt));
        }
        return;
    }
    frame->sizeDelta = glm::mix(frame->sizeDelta, defaultSizeDelta, math::Clamp01(dt * spreadSpeed));
    doFluctuate = false;
}

Vector2 CrosshairController::CalculateSizeDelta(bool isMoving) const {
    const RectTransform* frame = crosshairParent.Get();
    Vector2 size = frame ? frame->sizeDelta : defaultSizeDelta;
    float step = isMoving ? spread : -spread;
    auto axis = [&](float value, float rest) { return std::clamp(value + step, rest, std::max(rest, maxSpread)); };
    return Vector2(axis(size.x, defaultSizeDelta.x), axis(size.y, defaultSizeDelta.y));
}

void CrosshairController::ChangeHitMarkerColor(Color clr) {
    for (const auto& stroke : crosshairImages)
        if (Image* image = stroke.Get()) image->color = clr;
    if (Image* centre = centerImage.Get()) centre->color = clr;
}

void CrosshairController::ShowCrosshair(bool show) {
    if (RectTransform* frame = crosshairParent.Get()) frame->gameObject().SetActive(show);
}

void CrosshairController::FlashHitMarker() {
    StopSequence("HitMarker");
    StartSequence("HitMarker", HitMarker());
}

void CrosshairController::OnDisable() { ChangeHitMarkerColor(crosshairDefaultColor); }

Sequence CrosshairController::HitMarker() {
    ChangeHitMarkerColor(crosshairDamageColor);
    co_await GameSeconds(kHitMarkerSeconds);
    ChangeHitMarkerColor(crosshairDefaultColor);
}

}  // namespace game
