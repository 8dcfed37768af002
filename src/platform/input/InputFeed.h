#pragma once
// What an input source writes into TouchInput: named buttons, named axes,
// keys and the pointer. Devices (keyboard, mouse, gamepad mapping), the
// on-screen touch controls and scripts each write through their own feed
// (TouchInput::Source), so one source releasing a button does not cancel
// another still holding it.
//
// Nothing written here is seen at once: TouchInput takes every change at the
// next frame's input sample, so "pressed this frame" is exact. Each button, key
// and the pointer's press changes state at most once per sample; a press and
// release written between two samples (a quick tap) shows as held for one
// frame and released at the next.
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/input/KeyCode.h"

namespace engine {

class InputFeed {
public:
    virtual ~InputFeed() = default;

    virtual void SetButton(std::string_view name, bool held) = 0;
    virtual void SetKey(KeyCode key, bool held) = 0;
    // A held axis value (a stick): stays until set again. Combined with other
    // sources by sum, clamped to [-1, 1].
    virtual void SetAxis(std::string_view name, float value) = 0;
    // A per-frame movement (mouse or finger look): summed until the next
    // sample, where it counts for that one frame only.
    virtual void AddAxisDelta(std::string_view name, float delta) = 0;

    // The pointer in screen pixels, origin at the top-left, +y down. Button 0
    // is the primary (left mouse button or a finger).
    virtual void PointerDown(Vector2 screenPosition, int button) = 0;
    virtual void PointerMove(Vector2 screenPosition) = 0;
    virtual void PointerUp(Vector2 screenPosition, int button) = 0;

    // Releases everything this source holds (window focus lost, device gone).
    virtual void ReleaseAll() = 0;
};

}  // namespace engine
