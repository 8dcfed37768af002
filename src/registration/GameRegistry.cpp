#include "registration/GameRegistry.h"

#include "ads/AdsComponents.h"
#include "core/CoreComponents.h"
#include "hud/HudComponents.h"
#include "missions/MissionComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/effects/EffectsComponents.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/graphics/GraphicsComponents.h"
#include "platform/input/InputComponents.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/packages/aimik/AimIKComponents.h"
#include "platform/packages/camera/CameraComponents.h"
#include "platform/packages/timeline/TimelineComponents.h"
#include "platform/packages/tween/TweenComponents.h"
#include "platform/packages/vehicles/VehicleComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/ui/UIComponents.h"
#include "player/PlayerComponents.h"
#include "population/DestructibleComponents.h"

namespace game {

void RegisterAllComponents(engine::TypeRegistry& registry) {
    if (!registry.Empty()) return;
    // Engine services first: gameplay types may name them as bases.
    engine::RegisterEngineComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterInputComponents(registry);
    engine::RegisterUIComponents(registry);
    engine::RegisterTweenComponents(registry);
    engine::RegisterGraphicsComponents(registry);
    engine::RegisterAnimationComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterEffectsComponents(registry);
    engine::RegisterTimelineComponents(registry);
    engine::RegisterNavigationComponents(registry);
    engine::RegisterVehicleComponents(registry);
    engine::RegisterCameraComponents(registry);
    engine::RegisterAimIKComponents(registry);
    RegisterCoreComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterDestructibleComponents(registry);
    RegisterHudComponents(registry);
    RegisterMissionComponents(registry);
    RegisterAdsComponents(registry);
}

}  // namespace game
