#include "registration/GameRegistry.h"

#include "ads/RegisterAds.h"
#include "core/RegisterCore.h"
#include "hud/RegisterHud.h"
#include "missions/RegisterMissions.h"
#include "platform/animation/RegisterAnimation.h"
#include "platform/audio/RegisterAudio.h"
#include "platform/effects/RegisterEffects.h"
#include "platform/engine/RegisterEngine.h"
#include "platform/engine/SystemCatalog.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/graphics/RegisterGraphics.h"
#include "platform/input/RegisterInput.h"
#include "platform/navigation/RegisterNavigation.h"
#include "platform/packages/aimsolver/RegisterAimSolver.h"
#include "platform/packages/camera/RegisterCamera.h"
#include "platform/packages/minimap/RegisterMinimap.h"
#include "platform/packages/timeline/RegisterTimeline.h"
#include "platform/packages/tween/RegisterTween.h"
#include "platform/packages/vehicles/RegisterVehicles.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/ui/RegisterUI.h"
#include "player/RegisterPlayer.h"
#include "population/RegisterDestructibles.h"
#include "population/RegisterPopulation.h"
#include "population/RegisterWorld.h"
#include "registration/RegisterSystems.h"

namespace game {

void RegisterAllComponents(engine::TypeRegistry& registry) {
    RegisterAllSystems(engine::SystemCatalog::Global());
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
    engine::RegisterMinimapComponents(registry);
    engine::RegisterCameraComponents(registry);
    engine::RegisterAimSolverComponents(registry);
    RegisterCoreComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterPopulationComponents(registry);
    RegisterDestructibleComponents(registry);
    RegisterWorldComponents(registry);
    RegisterHudComponents(registry);
    RegisterMissionComponents(registry);
    RegisterAdsComponents(registry);
}

}  // namespace game
