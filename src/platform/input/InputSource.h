#pragma once
// One feed into TouchInput (a device, the on-screen controls, a script). It
// queues what it is told; TouchInput::Sample advances it once per frame.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputFeed.h"
#include "platform/input/PointerInputEvent.h"

namespace engine {

class InputSource : public InputFeed {
public:
    // `pointerQueue` is TouchInput's: there is one pointer, whoever moves it.
    InputSource(std::string name, std::vector<PointerInputEvent>& pointerQueue);

    void SetButton(std::string_view name, bool held) override;
    void SetKey(KeyCode key, bool held) override;
    void SetAxis(std::string_view name, float value) override;
    void AddAxisDelta(std::string_view name, float delta) override;
    void PointerDown(Vector2 screenPosition, int button) override;
    void PointerMove(Vector2 screenPosition) override;
    void PointerUp(Vector2 screenPosition, int button) override;
    void ReleaseAll() override;

    const std::string& Name() const { return name; }

    // A held/released state with the changes still to be taken.
    struct Channel {
        std::vector<bool> pending;
        bool held = false;
        bool withheld = false;  // taken by the UI: reads as released until let go
        bool Reads() const { return held && !withheld; }
    };
    // Takes the changes for one sample: at most one change of state per
    // channel, the rest wait; per-frame axis movements become this frame's.
    void Advance();

    // A device source (keyboard, gamepad, or a script standing in for one)
    // gives way to a UI that takes the keys; the on-screen controls do not.
    bool yieldsToUi = false;
    // After Advance: while `uiTakesKeys`, every button held and every axis off
    // centre is withheld, and stays withheld until released or back at 0, so
    // a press the UI took never starts gameplay when the UI lets go.
    void YieldToUi(bool uiTakesKeys);
    bool AxisWithheld(std::string_view axis) const { return withheldAxes.find(axis) != withheldAxes.end(); }

    const std::map<std::string, Channel, std::less<>>& Buttons() const { return buttons; }
    const std::map<KeyCode, Channel>& Keys() const { return keys; }
    const std::map<std::string, float, std::less<>>& AxisValues() const { return axisValues; }
    const std::map<std::string, float, std::less<>>& AxisFrameDeltas() const { return axisFrame; }

private:
    bool Usable(std::string_view what, std::string_view name, float value) const;

    std::string name;
    std::vector<PointerInputEvent>& pointerQueue;
    std::map<std::string, Channel, std::less<>> buttons;
    std::map<KeyCode, Channel> keys;
    std::map<std::string, float, std::less<>> axisValues;
    std::map<std::string, float, std::less<>> axisPending;
    std::map<std::string, float, std::less<>> axisFrame;
    std::set<std::string, std::less<>> withheldAxes;
    bool pointerPressed = false;  // as this source last wrote it
    Vector2 pointerLast{0, 0};
    int pointerButton = 0;
};

}  // namespace engine
