#include "platform/packages/minimap/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/input/TouchInput.h"
#include "platform/packages/minimap/MapFraming.h"
#include "platform/packages/minimap/MapIcon.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void MiniMap::Start() {
    if (!mapCamera.Get()) Log::Warning("MiniMap on '" + gameObject().Path() + "' has no mapCamera; the map stays empty");
    FitTexture();
    FollowTarget();
}

void MiniMap::SetFullScreen(bool on) {
    if (on == fullScreen) return;
    fullScreen = on;
    Camera* camera = mapCamera.Get();
    Transform* rig = camera ? camera->transform().parent() : nullptr;
    // North-up before the panel opens: its MoveMap places the camera in world space.
    if (rig && on) rig->SetRotation(math::Euler(90, 0, 0));
    if (GameObject* panel = fullScreenPanel.Get()) panel->SetActive(on);
    // Full screen the map is a screen of its own: the stick pans it and
    // gamepad buttons are not the player's.
    world().System<TouchInput>().TakeKeys(this, on);
    RectTransform* layer = on ? fullIconLayer.Get() : iconLayer.Get();
    if (layer)
        for (MapIcon* icon : world().FindObjectsOfType<MapIcon>(true))
            if (GameObject* w = icon->widget.Get()) w->transform().SetParent(&layer->transform(), false);
    FitTexture();
    onModeChanged.Invoke(on);
    if (!on) FollowTarget();
}

void MiniMap::Update() {
    if (!toggleButton.empty() && TouchInput::Current().GetUiButtonDown(toggleButton)) ToggleFullScreen();
}

void MiniMap::OnDisable() { world().System<TouchInput>().TakeKeys(this, false); }

void MiniMap::OnEnable() {
    if (fullScreen) world().System<TouchInput>().TakeKeys(this, true);
}

void MiniMap::OnPointerClick(const PointerEventData&) {
    if (!fullScreen) SetFullScreen(true);
    onMapTapped.Invoke();
}

void MiniMap::FitTexture() {
    Camera* camera = mapCamera.Get();
    // The icon layers cover exactly the map they are drawn over.
    RectTransform* shown = fullScreen ? fullIconLayer.Get() : iconLayer.Get();
    if (!camera || !shown) return;
    // The texture takes the shape of the rectangle it is shown in, so icons
    // placed by the camera's viewport land where the map shows that point.
    UIRect r = shown->GetCanvasRect();
    float aspect = r.max.y - r.min.y > 1 ? (r.max.x - r.min.x) / (r.max.y - r.min.y) : 1.0f;
    camera->targetHeight = std::max(fullScreen ? fullTextureSize : smallTextureSize, 16);
    camera->targetWidth = std::max(16, static_cast<int>(std::lround(camera->targetHeight * aspect)));
}

void MiniMap::FollowTarget() {
    Camera* camera = mapCamera.Get();
    Transform* focus = target.Get();
    Transform* rig = camera ? camera->transform().parent() : nullptr;
    if (!camera || !focus || !rig || fullScreen) return;
    const Vector3 at = focus->position();
    float yaw = 0;
    if (rotateWithTarget) {
        Vector3 f = focus->forward();
        if (f.x * f.x + f.z * f.z > 1e-6f) yaw = std::atan2(f.x, f.z) * math::Rad2Deg;
    }
    rig->SetPositionAndRotation(at + math::Up * height, math::Euler(90, yaw, 0));
    // Along the camera's own line of sight back up to the rig's height.
    const Vector3 forward = camera->transform().forward();
    if (forward.y < -0.1f) camera->transform().SetPosition(at - forward * (height / -forward.y));
}

void MiniMap::LateUpdate() {
    FollowTarget();
    Camera* camera = mapCamera.Get();
    RectTransform* layer = fullScreen ? fullIconLayer.Get() : iconLayer.Get();
    if (!camera || !layer) return;
    const float scale = fullScreen ? fullIconScale : 1.0f;
    // On-top icons last, so widgets made this frame cannot cover them.
    for (bool top : {false, true})
        for (MapIcon* icon : world().EnabledInstances<MapIcon>())
            if (icon->onTop == top) PlaceIcon(*icon, *camera, *layer, iconInset, scale);
}

void MiniMap::PlaceIcon(MapIcon& icon, const Camera& camera, RectTransform& layer, float iconInset, float scale) {
    GameObject* w = icon.widget.Get();
    Vector3 position, forward;
    const bool known = icon.Marked(position, forward);
    MapPlacement place;
    if (known) place = MapFraming::Place(camera, position, iconInset, icon.clampToEdge);
    const bool shown = known && icon.opacity > 0 && (place.inside || place.clamped);
    if (!shown) {
        if (w && w->activeSelf()) w->SetActive(false);
        return;
    }
    if (!w) {
        w = icon.world().CreateGameObject(icon.gameObject().name + " Map Icon", layer.gameObject().scene());
        w->transform().SetParent(&layer.transform(), false);
        w->AddComponent<RectTransform>();
        auto* image = w->AddComponent<Image>();
        image->raycastTarget = false;
        icon.widget = w;
    }
    if (w->transform().parent() != &layer.transform()) w->transform().SetParent(&layer.transform(), false);
    if (icon.onTop) w->transform().SetAsLastSibling();
    if (!w->activeSelf()) w->SetActive(true);
    auto* rect = w->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = place.point;
    rect->anchoredPosition = Vector2(0);
    // Clamped markers shrink a little, as a hint that they are further off.
    const float size = icon.size * scale * (place.clamped ? 0.8f : 1.0f);
    rect->sizeDelta = Vector2(size);
    auto* image = w->GetComponent<Image>();
    image->sprite = icon.sprite;
    image->color = icon.color;
    image->color.a *= icon.opacity;
    const float angle = icon.rotateWithTarget ? MapFraming::Heading(camera, position, forward) : 0;
    w->transform().SetLocalEulerAngles(Vector3(0, 0, angle));
}

}  // namespace engine
