#include "hud/MiniMapPickablesSettings.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/minimap/MapIcon.h"
#include "platform/packages/minimap/MiniMap.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

using namespace engine;

namespace {
void Show(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

void MiniMapPickablesSettings::Start() {
    if (MiniMap* map = MiniMapOwner()) map->onMapTapped.AddListener(*this, [this] { OnMapTapped(); });
}

MiniMap* MiniMapPickablesSettings::MiniMapOwner() {
    if (!_minimap.Get()) _minimap = world().FindObjectOfType<MiniMap>(true);
    return _minimap.Get();
}

void MiniMapPickablesSettings::PickablesStatus(bool show) {
    for (const Ref<MapIcon>& ref : pickables)
        if (MapIcon* icon = ref.Get()) icon->SetOpacity(show ? 1.0f : 0.0f);
}

void MiniMapPickablesSettings::CameraModeToggle(bool isMapFullScreen) {
    if (isMapFullScreen) {
        if (CanvasGroup* group = attachedUI.Get()) {
            group->interactable = false;
            group->alpha = 0;
            group->blocksRaycasts = false;
        }
        if (Camera* camera = minimapCamera.Get()) {
            camera->transform().SetLocalEulerAngles(Vector3(0));
            camera->orthographic = true;
        }
        Show(returnBtn.Get(), true);
        if (CanvasGroup* touch = touchCanvas.Get()) touchCanvasAlpha = touch->alpha;
        if (CanvasGroup* player = playerCanvas.Get()) playerCanvasAlpha = player->alpha;
        if (CanvasGroup* touch = touchCanvas.Get()) touch->alpha = 0;
        if (CanvasGroup* player = playerCanvas.Get()) player->alpha = 0;
        OnMapFullScreen.Invoke();
        return;
    }
    if (CanvasGroup* group = attachedUI.Get()) {
        group->interactable = true;
        group->alpha = 1;
        group->blocksRaycasts = true;
    }
    if (Camera* camera = minimapCamera.Get()) {
        camera->transform().SetLocalEulerAngles(Vector3(-25, 0, 0));
        camera->orthographic = false;
    }
    Show(returnBtn.Get(), false);
    if (CanvasGroup* touch = touchCanvas.Get()) touch->alpha = touchCanvasAlpha;
    if (CanvasGroup* player = playerCanvas.Get()) player->alpha = playerCanvasAlpha;
    OnMapSmallScreen.Invoke();
}

void MiniMapPickablesSettings::MissionBriefPanelStatus(bool activate) { Show(missionBriefPanel.Get(), activate); }

void MiniMapPickablesSettings::OnMapTapped() {
    if (MiniMap* map = MiniMapOwner(); map && map->fullScreen) MissionBriefPanelStatus(false);
}

}  // namespace game
