#include "hud/RegisterHud.h"

#include "hud/Cash.h"
#include "hud/Billboard.h"
#include "hud/GameUI.h"
#include "hud/HealthBarOverHead.h"
#include "hud/MiniMapPickablesSettings.h"
#include "hud/MoveMap.h"
#include "platform/packages/minimap/MapIcon.h"
#include "platform/packages/minimap/MiniMap.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/vehicles/TrafficVehicle.h"
#include "hud/CashCounterAnim.h"
#include "hud/PickupVFX.h"
#include "hud/Popup.h"
#include "hud/UIManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void RegisterHudComponents(engine::TypeRegistry& registry) {
    registry.Struct<GameUIPanels>("GameUIPanels")
        .Field("tachometer", &GameUIPanels::tachometer)
        .Field("bigMap", &GameUIPanels::bigMap)
        .Field("vehicleControl", &GameUIPanels::vehicleControl)
        .Field("playerControl", &GameUIPanels::playerControl)
        .Field("playerTouchControls", &GameUIPanels::playerTouchControls);
    registry.Struct<GameUIMap>("GameUIMap")
        .Field("playerIcon", &GameUIMap::playerIcon)
        .Field("bigMapView", &GameUIMap::bigMapView);
    registry.Struct<GameUIVehicle>("GameUIVehicle")
        .Field("tachometerNeedle", &GameUIVehicle::tachometerNeedle)
        .Field("barShiftGUI", &GameUIVehicle::barShiftGUI)
        .Field("speedText", &GameUIVehicle::speedText)
        .Field("gearText", &GameUIVehicle::gearText);
    registry.Register<GameUI>("GameUI")
        .Field("panels", &GameUI::panels)
        .Field("mapUI", &GameUI::mapUI)
        .Field("vehicleUI", &GameUI::vehicleUI)
        .Field("playerControls", &GameUI::playerControls)
        .Field("gearst", &GameUI::gearst)
        .Field("thisAngle", &GameUI::thisAngle)
        .Field("AIVehicleComponent", &GameUI::AIVehicleComponent)
        .Field("curPosBigMap", &GameUI::curPosBigMap);

    registry.Register<Billboard>("Billboard").Field("mainCam", &Billboard::mainCam);
    registry.Register<HealthBarOverHead>("HealthBarOverHead");
    registry.Register<MoveMap>("MoveMap")
        .Field("bigMapView", &MoveMap::bigMapView)
        .Field("offset", &MoveMap::offset)
        .Field("currentStartPosition", &MoveMap::currentStartPosition)
        .Field("curScreenPoint", &MoveMap::curScreenPoint)
        .Field("panBounds", &MoveMap::panBounds)
        .Field("stickPanSpeed", &MoveMap::stickPanSpeed)
        .Field("panAxisX", &MoveMap::panAxisX)
        .Field("panAxisY", &MoveMap::panAxisY);
    using M = MiniMapPickablesSettings;
    registry.Register<M>("MiniMapPickablesSettings")
        .Field("minimapCamera", &M::minimapCamera)
        .Field("attachedUI", &M::attachedUI)
        .Field("returnBtn", &M::returnBtn)
        .Field("touchCanvas", &M::touchCanvas)
        .Field("playerCanvas", &M::playerCanvas)
        .Field("missionBriefPanel", &M::missionBriefPanel)
        .Field("OnMapSmallScreen", &M::OnMapSmallScreen)
        .Field("OnMapFullScreen", &M::OnMapFullScreen)
        .Field("pickables", &M::pickables)
        .Field("_minimap", &M::_minimap)
        .Field("touchCanvasAlpha", &M::touchCanvasAlpha)
        .Field("playerCanvasAlpha", &M::playerCanvasAlpha)
        .Operation("PickablesStatus", &M::PickablesStatus)
        .Operation("CameraModeToggle", &M::CameraModeToggle)
        .Operation("MissionBriefPanelStatus", &M::MissionBriefPanelStatus);

    using U = UIManager;
    registry.Register<UIManager>("UIManager")
        .Field("pausePanel", &U::pausePanel)
        .Field("minimapRig", &U::minimapRig)
        .Field("shopCanvas", &U::shopCanvas)
        .Field("popUp", &U::popUp)
        .Field("healthBar", &U::healthBar)
        .Field("vestBar", &U::vestBar)
        .Field("staminaBar", &U::staminaBar)
        .Field("carHealthBar", &U::carHealthBar)
        .Field("ammoCountImg", &U::ammoCountImg)
        .Field("currentAmmoText", &U::currentAmmoText)
        .Field("totalAmmoText", &U::totalAmmoText)
        .Field("reloadingText", &U::reloadingText)
        .Field("noOfCarRepairKits", &U::noOfCarRepairKits)
        .Field("noOfHealthKits", &U::noOfHealthKits)
        .Field("noOfVests", &U::noOfVests)
        .Field("respectText", &U::respectText)
        .Field("wastedText", &U::wastedText)
        .Field("missionFailedText", &U::missionFailedText)
        .Field("ScreenInsText", &U::ScreenInsText)
        .Field("coinsText", &U::coinsText)
        .Field("fader", &U::fader)
        .Field("screenDamageOverlay", &U::screenDamageOverlay)
        .Field("vignette", &U::vignette)
        .Field("infoBtn", &U::infoBtn)
        .Field("dashBtn", &U::dashBtn)
        .Field("jumpBtn", &U::jumpBtn)
        .Field("fireBtn", &U::fireBtn)
        .Field("zoomBtn", &U::zoomBtn)
        .Field("fistBtn", &U::fistBtn)
        .Field("cursor", &U::cursor)
        .Field("scope", &U::scope)
        .Field("loadingPanel", &U::loadingPanel)
        .Field("getMoreHealthKitPanel", &U::getMoreHealthKitPanel)
        .Field("getMoreCarRepairKitPanel", &U::getMoreCarRepairKitPanel)
        .Field("selectWeaponPanel", &U::selectWeaponPanel)
        .Field("rewardPanel", &U::rewardPanel)
        .Field("getRewardBtn", &U::getRewardBtn)
        .Field("get2XRewardBtn", &U::get2XRewardBtn)
        .Field("selectedFist", &U::selectedFist)
        .Field("selectedWeapon", &U::selectedWeapon)
        .Operation("UpdateHealth", &U::UpdateHealth)
        .Operation("UpdateVest", &U::UpdateVest)
        .Operation("ShowHideVestBar", &U::ShowHideVestBar)
        .Operation("UpdateStamina", &U::UpdateStamina)
        .Operation("UpdateCarHealth", &U::UpdateCarHealth)
        .Operation("ShowHideCarHealthBar", &U::ShowHideCarHealthBar)
        .Operation("ShowHideBulletsText", &U::ShowHideBulletsText)
        .Operation<bool>("ShowHideReloading", &U::ShowHideReloading)
        .Operation("ShowHideFireBtn", &U::ShowHideFireBtn)
        .Operation("ShowHideZoomBtn", &U::ShowHideZoomBtn)
        .Operation("ShowHideCursor", &U::ShowHideCursor)
        .Operation("ShowHideFistBtn", &U::ShowHideFistBtn)
        .Operation("ShowHideScope", &U::ShowHideScope)
        .Operation("ShowHideGetBulletsBtn", &U::ShowHideGetBulletsBtn)
        .Operation("ZoomMode", &U::ZoomMode)
        .Operation("ShowWasted", &U::ShowWasted)
        .Operation("DisableWasted", &U::DisableWasted)
        .Operation("ShowMissionFailed", &U::ShowMissionFailed)
        .Operation("DisableMissionFailed", &U::DisableMissionFailed)
        .Operation<std::string>("ShowMissionPopUp", &U::ShowMissionPopUp)
        .Operation("ShowMissionPopUp", static_cast<void (U::*)()>(&U::ShowMissionPopUp))
        .Operation("ShowRespect", &U::ShowRespect)
        .Operation("ShowRespectWithReward", &U::ShowRespectWithReward)
        .Operation("ShowRewardPanel", &U::ShowRewardPanel)
        .Operation("DisableRewardPanel", &U::DisableRewardPanel)
        .Operation("GetReward", &U::GetReward)
        .Operation("Get2XReward", &U::Get2XReward)
        .Operation("Fade", &U::Fade)
        .Operation("ScreenDamage", &U::ScreenDamage);

    registry.Register<Popup>("Popup")
        .Field("image", &Popup::image)
        .Field("_text", &Popup::_text)
        .Operation("ShowPopup", &Popup::ShowPopup)
        .Operation("HidePopup", &Popup::HidePopup);

    registry.Register<Cash>("Cash")
        .Operation("GetCash", &Cash::GetCash)
        .Operation("DestroyObject", &Cash::DestroyObject);

    registry.Register<PickupVFX>("PickupVFX")
        .Operation("PlayVFX", &PickupVFX::PlayVFX)
        .Operation("DestroyObject", &PickupVFX::DestroyObject);

    registry.Register<CashCounterAnim>("CashCounterAnim")
        .Field("scoreText", &CashCounterAnim::scoreText)
        .Field("duration", &CashCounterAnim::duration)
        .Operation("CountUp", &CashCounterAnim::CountUp);
}

}  // namespace game
