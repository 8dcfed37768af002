#include "platform/packages/minimap/RegisterMinimap.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/minimap/HudNavigation.h"
#include "platform/packages/minimap/HudNavigationElement.h"
#include "platform/packages/minimap/MapIcon.h"
#include "platform/packages/minimap/MiniMap.h"
#include "platform/packages/minimap/NearestNavigationTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

void RegisterMinimapComponents(TypeRegistry& registry) {
    registry.Register<HudNavigation>("HudNavigation")
        .Field("playerCamera", &HudNavigation::playerCamera)
        .Field("edgeMargin", &HudNavigation::edgeMargin)
        .Field("topMargin", &HudNavigation::topMargin);
    registry.Register<HudNavigationElement>("HudNavigationElement")
        .Field("worldMarker", &HudNavigationElement::worldMarker)
        .Field("indicator", &HudNavigationElement::indicator)
        .Field("arrow", &HudNavigationElement::arrow)
        .Field("distanceText", &HudNavigationElement::distanceText)
        .Field("height", &HudNavigationElement::height)
        .Operation<bool>("SetEnabled", &Component::SetEnabled);
    registry.Register<MapIcon>("MapIcon")
        .Field("target", &MapIcon::target)
        .Field("targetPath", &MapIcon::targetPath)
        .Field("sprite", &MapIcon::sprite)
        .Field("color", &MapIcon::color)
        .Field("size", &MapIcon::size)
        .Field("rotateWithTarget", &MapIcon::rotateWithTarget)
        .Field("clampToEdge", &MapIcon::clampToEdge)
        .Field("onTop", &MapIcon::onTop)
        .Field("opacity", &MapIcon::opacity)
        .Operation("SetOpacity", &MapIcon::SetOpacity);
    registry.Register<MiniMap>("MiniMap")
        .Field("target", &MiniMap::target)
        .Field("mapCamera", &MiniMap::mapCamera)
        .Field("iconLayer", &MiniMap::iconLayer)
        .Field("fullIconLayer", &MiniMap::fullIconLayer)
        .Field("fullScreenPanel", &MiniMap::fullScreenPanel)
        .Field("toggleButton", &MiniMap::toggleButton)
        .Field("height", &MiniMap::height)
        .Field("rotateWithTarget", &MiniMap::rotateWithTarget)
        .Field("smallTextureSize", &MiniMap::smallTextureSize)
        .Field("fullTextureSize", &MiniMap::fullTextureSize)
        .Field("iconInset", &MiniMap::iconInset)
        .Field("fullIconScale", &MiniMap::fullIconScale)
        .Field("onModeChanged", &MiniMap::onModeChanged)
        .Field("onMapTapped", &MiniMap::onMapTapped)
        .Field("fullScreen", &MiniMap::fullScreen)
        .Operation("SetFullScreen", &MiniMap::SetFullScreen)
        .Operation("ToggleFullScreen", &MiniMap::ToggleFullScreen);
    registry.Register<NearestNavigationTarget>("NearestNavigationTarget")
        .Field("player", &NearestNavigationTarget::player)
        .Field("elements", &NearestNavigationTarget::elements)
        .Field("interval", &NearestNavigationTarget::interval)
        .Operation("Pick", &NearestNavigationTarget::Pick);
}

}  // namespace engine
