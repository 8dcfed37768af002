#include "registration/RegisterSystems.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/SystemCatalog.h"
#include "platform/input/TouchInput.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/packages/ads/AdsSdk.h"
#include "platform/packages/analytics/EventAnalytics.h"
#include "platform/packages/analytics/PlatformAnalytics.h"
#include "platform/packages/timeline/TimelineSystem.h"
#include "platform/packages/tween/TweenSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Trigger2DSystem.h"
#include "platform/ui/UISystem.h"

namespace game {

void RegisterAllSystems(engine::SystemCatalog& catalog) {
    if (!catalog.Empty()) return;
    using engine::SystemStage;
    // Within a stage, earlier here runs first.
    catalog.Add<engine::TouchInput>("TouchInput", SystemStage::BeforeFrame)
        .Add<engine::UISystem>("UISystem", SystemStage::Service)  // pointer events, through TouchInput
        .Add<engine::PhysicsWorld>("PhysicsWorld", SystemStage::FixedStep)
        // Agents move before animators hand out root motion, so a root-motion
        // hook sees where its agent went this frame.
        .Add<engine::NavigationSystem>("NavigationSystem", SystemStage::Animate)
        .Add<engine::AnimationSystem>("AnimationSystem", SystemStage::Animate)
        // Cut-scenes and tweens after animation: what they set is what is shown.
        .Add<engine::TimelineSystem>("TimelineSystem", SystemStage::Animate)
        .Add<engine::TweenSystem>("TweenSystem", SystemStage::Animate)
        .Add<engine::Trigger2DSystem>("Trigger2DSystem", SystemStage::AfterLateUpdate)
        .Add<ads::AdsSdk>("AdsSdk", SystemStage::AfterLateUpdate)
        .Add<analytics::PlatformAnalytics>("PlatformAnalytics", SystemStage::Service)
        .Add<analytics::EventAnalytics>("EventAnalytics", SystemStage::Service)
        // Last: it mixes what this frame asked to play.
        .Add<engine::AudioSystem>("AudioSystem", SystemStage::AfterLateUpdate);
}

}  // namespace game
