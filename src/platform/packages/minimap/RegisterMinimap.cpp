#include "platform/packages/minimap/RegisterMinimap.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/minimap/HudNavigation.h"
#include "platform/packages/minimap/HudNavigationElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

void RegisterMinimapComponents(TypeRegistry& registry) {
    registry.Register<HudNavigation>("HudNavigation")
        .Field("playerCamera", &HudNavigation::playerCamera)
        .Field("edgeMargin", &HudNavigation::edgeMargin);
    registry.Register<HudNavigationElement>("HudNavigationElement")
        .Field("worldMarker", &HudNavigationElement::worldMarker)
        .Field("indicator", &HudNavigationElement::indicator)
        .Field("arrow", &HudNavigationElement::arrow)
        .Field("distanceText", &HudNavigationElement::distanceText)
        .Field("height", &HudNavigationElement::height)
        .Operation<bool>("SetEnabled", &Component::SetEnabled);
}

}  // namespace engine
