#pragma once
// The city map's companion: what the game changes when the map switches
// between its small corner view and full screen (the map camera's lean and
// projection, the return button, the touch and player HUD layers), the
// pickup icons' visibility and the mission brief panel over the map.
// The minimap raises CameraModeToggle through its onModeChanged event.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
class CanvasGroup;
class MapIcon;
class MiniMap;
}  // namespace engine

namespace game {

class MiniMapPickablesSettings : public engine::Component {
public:
    engine::Ref<engine::Camera> minimapCamera;
    engine::Ref<engine::CanvasGroup> attachedUI;
    engine::Ref<engine::GameObject> returnBtn;
    engine::Ref<engine::CanvasGroup> touchCanvas;
    engine::Ref<engine::CanvasGroup> playerCanvas;
    engine::Ref<engine::GameObject> missionBriefPanel;
    engine::EventList OnMapSmallScreen;
    engine::EventList OnMapFullScreen;
    std::vector<engine::Ref<engine::MapIcon>> pickables;
    engine::Ref<engine::MiniMap> _minimap;
    float touchCanvasAlpha = 1;
    float playerCanvasAlpha = 1;

    // Every pickup's map icon fully shown, or hidden.
    void PickablesStatus(bool show);
    void CameraModeToggle(bool isMapFullScreen);
    void MissionBriefPanelStatus(bool activate);
    // The scene's first minimap, looked up once.
    engine::MiniMap* MiniMapOwner();
    // A tap on the map, after the minimap opened it: the brief makes way.
    void OnMapTapped();

    void Start() override;
};

}  // namespace game
