#include "player/ThirdPersonUserControl.h"

#include "core/WeaponUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/input/TouchInput.h"
#include "player/ThirdPersonCharacter.h"
#include "player/ThirdPersonStateController.h"

namespace game {

using namespace engine;

void ThirdPersonUserControl::Start() {
    if (Camera* main = Camera::Main()) {
        m_Cam = &main->transform();
    } else {
        Log::Warning(
            "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
            "camera-relative controls.");
    }
    m_Character = GetComponent<ThirdPersonCharacter>();
    m_characterStateController = GetComponent<ThirdPersonStateController>();
}

void ThirdPersonUserControl::Update() {
    const TouchInput& input = TouchInput::Current();
    if (!m_Jump) m_Jump = input.GetButtonDown("Jump");
    zoomPressed = zoomPressed || input.GetButtonDown("Zoom");
    throwPressed = throwPressed || input.GetButtonDown("Throw");
}

void ThirdPersonUserControl::FixedUpdate() {
    const TouchInput& input = TouchInput::Current();
    float h = input.GetAxis("Joystick Move X");
    float v = input.GetAxis("Joystick Move Y");
    bool crouch = input.GetKey(KeyCode::C);
    bool dash = input.GetButton("Dash");

    if (const Transform* cam = m_Cam.Get()) {
        Vector3 forward = cam->forward();
        m_CamForward = math::Normalize(Vector3(forward.x, 0, forward.z));
        m_Move = v * m_CamForward + h * cam->right();
    } else {
        m_Move = v * transform().forward() + h * transform().right();
    }

    if (zoomPressed) m_SnipeToggle = !m_SnipeToggle;
    zoomPressed = false;

    m_Aim = input.GetButton("Aim") || input.GetButton("Hold Aim") || m_SnipeToggle;
    bool dashing = false;
    if (!m_Aim && dash) {
        m_Move *= kDashMoveScale;
        dashing = true;
    }

    ThirdPersonStateController* controller = m_characterStateController.Get();
    if (throwPressed && controller) controller->ThrowGrenade();
    throwPressed = false;

    if (WeaponUtils::isReloading) m_Aim = false;

    ThirdPersonCharacter* character = m_Character.Get();
    if (character) character->m_Aiming = m_Aim;
    if (controller) controller->Aim(m_Aim);

    if (character) {
        if (m_Aim) character->MoveAimed(m_Move);
        else character->Move(m_Move, crouch, m_Jump, dashing);
    }
    m_Jump = false;
}

}  // namespace game
