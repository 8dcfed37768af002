#pragma once
// Keyboard and gamepad use of a screen or panel: a FocusGroup keeps one
// focused control among the controls below it (those of a nested group
// belong to that group). While shown, the top-most group — highest root
// canvas sortingOrder, then the one shown last — reads the keys each frame:
// the arrow keys (the gamepad's d-pad, mapped onto them in the settings) move
// the focus to the nearest control that way (FocusNavigation), Return
// (gamepad A) clicks the focused control exactly as a finger would
// (UISystem::Click), Escape or Backspace (gamepad start or B) clicks
// `backButton` where the screen has one. A focused slider takes left and
// right as a tenth of its range. A group that does not `navigate` (the play
// screen, whose arrows walk and whose B dashes) answers only Escape (gamepad
// start), with its back button: the way into the pause panel.
//
// Only controls a finger could press now are candidates: shown, interactable,
// not covered by another widget. So a panel over the screen takes the keys
// and the focus never rests on something hidden; when the focused control
// stops being a candidate the focus goes back to `firstSelected` (or the
// top-left candidate). The focused control of the top-most group shows it
// through its colour block (Selectable::hasFocus, selectedColor).
//
// A navigating group on top takes the keys from gameplay too: while one is,
// the named buttons and axes the keyboard and gamepad hold read as released
// (TouchInput::SetUiTakesKeys), so gamepad A on a focused button is never
// also a jump.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Button;
class Selectable;
class World;

class FocusGroup : public Component {
public:
    // --- settings ---
    Ref<Selectable> firstSelected;  // focused when the group is shown; empty: the top-left candidate
    Ref<Button> backButton;         // clicked by Escape / gamepad B; empty: no way back
    bool navigate = true;           // false: no focus, only Escape for the back button

    // --- state ---
    Ref<Selectable> focused;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Moves the focus to `target` (null clears it).
    void Focus(Selectable* target);
    // Focuses `target` in the nearest group above it; false when it has none.
    static bool FocusInGroup(Selectable* target);

    // Whether this group reads the keys now.
    bool IsTopMost() const;
    // The group that reads the keys now, or null when none is shown.
    static FocusGroup* TopMost(World& world);
    // Whether the group on top moves a focus (so takes the keys from gameplay).
    static bool NavigatingGroupOnTop(World& world);
    // One arrow press, screen direction (y down).
    void Move(Vector2 direction);
    // Return / gamepad A.
    bool Submit();
    // Escape / Backspace / gamepad start / gamepad B.
    bool Back();
    // The controls of this group a finger could press now, in hierarchy order.
    std::vector<Selectable*> Candidates() const;

private:
    bool IsCandidate(Selectable& s) const;
    // Keeps the focus on a candidate: firstSelected, else the top-left one.
    void Refocus();
    int RootSortingOrder() const;
    bool IsAbove(const FocusGroup& other) const;

    uint64_t shownSequence = 0;
};

}  // namespace engine
