#pragma once
// The player's input: reads the named touch axes and buttons and, every
// physics step, asks the state controller to aim (or not) and hands the move
// to the locomotion, relative to the main camera (or to the player himself
// when there is none).
//
// "Aim" aims (and makes the held firearm fire); "Hold Aim" only aims, so a
// mouse's right button can look down the sights while the left one fires.
//
// Presses ("Jump", "Zoom", "Throw") are latched in Update and consumed by the
// next physics step: a frame may run no physics step or two, and a press read
// only inside the step would then be lost or, for the "Zoom" toggle, counted twice.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace game {

class ThirdPersonCharacter;
class ThirdPersonStateController;

class ThirdPersonUserControl : public engine::Component {
public:
    static constexpr float kDashMoveScale = 4;

    engine::Ref<ThirdPersonCharacter> m_Character;
    engine::Ref<ThirdPersonStateController> m_characterStateController;
    engine::Ref<engine::Transform> m_Cam;
    engine::Vector3 m_CamForward{0, 0, 0};
    engine::Vector3 m_Move{0, 0, 0};
    bool m_Jump = false;
    bool m_Aim = false;
    bool m_SnipeToggle = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void SniperToggle(bool option) { m_SnipeToggle = option; }
    void SniperModeToggle() { m_SnipeToggle = !m_SnipeToggle; }

private:
    bool zoomPressed = false;
    bool throwPressed = false;
};

}  // namespace game
