#include "platform/packages/minimap/HudNavigation.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/packages/minimap/HudNavigationElement.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

HudNavigation* HudNavigation::Instance() { return Singleton<HudNavigation>::Instance(); }

void HudNavigation::Awake() { Singleton<HudNavigation>::Claim(*this); }

HudNavigation::Placement HudNavigation::Place(const Camera& camera, const Vector3& world, const Vector2& canvasSize,
                                              float margin, float topMargin) {
    Placement out;
    Vector3 vp = camera.WorldToViewportPoint(world);
    out.distance = math::Distance(camera.transform().position(), world);
    bool ahead = vp.z > 0;
    out.onScreen = ahead && vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1;
    Vector2 centre = canvasSize * 0.5f;
    Vector2 point(vp.x * canvasSize.x, vp.y * canvasSize.y);
    if (out.onScreen) {
        out.position = point;
        return out;
    }
    // Behind the camera the projection mirrors: point the other way.
    Vector2 dir = point - centre;
    if (!ahead) dir = -dir;
    if (glm::length(dir) < 1e-3f) dir = Vector2(0, -1);
    // From the centre to the edge of the allowed rectangle, whose top may be lower.
    const float reachX = centre.x - margin;
    const float reachY = dir.y > 0 ? centre.y - std::max(topMargin, 0.0f) : centre.y - margin;
    float scale = std::min(std::fabs(dir.x) > 1e-4f ? std::max(reachX, 0.0f) / std::fabs(dir.x) : 1e9f,
                           std::fabs(dir.y) > 1e-4f ? std::max(reachY, 0.0f) / std::fabs(dir.y) : 1e9f);
    out.position = centre + dir * scale;
    out.arrowAngle = std::atan2(dir.x, dir.y) * math::Rad2Deg;
    return out;
}

void HudNavigation::LateUpdate() {
    Camera* camera = playerCamera.Get();
    if (!camera || !camera->IsActiveAndEnabled()) camera = Camera::Main();
    if (!camera) return;
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    for (HudNavigationElement* element : world().EnabledInstances<HudNavigationElement>()) {
        RectTransform* marker = element->indicator.Get();
        RectTransform* arrow = element->arrow.Get();
        RectTransform* any = marker ? marker : arrow;
        if (!any) continue;
        Canvas* canvas = any->GetComponentInParent<Canvas>();
        float scale = canvas ? canvas->ScaleFactorFor(screen) : 1.0f;
        Vector2 canvasSize = screen / scale;
        Vector3 target = element->transform().position() + math::Up * element->height;
        Placement p = Place(*camera, target, canvasSize, edgeMargin, topMargin);
        if (marker) {
            if (marker->gameObject().activeSelf() != p.onScreen) marker->gameObject().SetActive(p.onScreen);
            if (p.onScreen) marker->SetPosition(p.position);
        }
        if (arrow) {
            if (arrow->gameObject().activeSelf() == p.onScreen) arrow->gameObject().SetActive(!p.onScreen);
            if (!p.onScreen) {
                arrow->SetPosition(p.position);
                arrow->transform().SetLocalEulerAngles(Vector3(0, 0, -p.arrowAngle));
            }
        }
        if (Text* text = element->distanceText.Get())
            text->text = std::to_string(static_cast<int>(std::lround(p.distance))) + " m";
    }
}

}  // namespace engine
