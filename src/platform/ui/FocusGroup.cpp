#include "platform/ui/FocusGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"

namespace engine {

namespace {
constexpr float kSliderStep = 0.1f;  // of the slider's range per press

UIRect ScreenRectOf(const Selectable& s) {
    const RectTransform* rect = s.GetComponent<RectTransform>();
    return rect ? rect->GetScreenRect() : UIRect{};
}
}  // namespace

void FocusGroup::OnEnable() {
    static uint64_t sequence = 0;
    shownSequence = ++sequence;
    // Idempotent: whichever group is shown first hands the question over.
    World& w = world();
    w.System<TouchInput>().SetUiTakesKeys([&w] { return NavigatingGroupOnTop(w); });
    // The controls below are enabled after this; the first Update places the
    // focus (unless someone already focused one, as a shop does on showing).
}

void FocusGroup::OnDisable() { Focus(nullptr); }

void FocusGroup::Focus(Selectable* target) {
    Selectable* current = focused.Get();
    if (current == target) {
        if (current) current->hasFocus = true;
        return;
    }
    if (current) current->hasFocus = false;
    focused = target;
    if (target) target->hasFocus = true;
}

bool FocusGroup::FocusInGroup(Selectable* target) {
    FocusGroup* group = target ? target->GetComponentInParent<FocusGroup>() : nullptr;
    if (!group) return false;
    group->Focus(target);
    return true;
}

int FocusGroup::RootSortingOrder() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->RootCanvas() : GetComponent<Canvas>();
    return canvas ? canvas->sortingOrder : 0;
}

bool FocusGroup::IsAbove(const FocusGroup& other) const {
    int mine = RootSortingOrder(), theirs = other.RootSortingOrder();
    return mine > theirs || (mine == theirs && shownSequence > other.shownSequence);
}

bool FocusGroup::IsTopMost() const {
    for (FocusGroup* other : world().EnabledInstances<FocusGroup>())
        if (other != this && other->IsAbove(*this)) return false;
    return true;
}

FocusGroup* FocusGroup::TopMost(World& w) {
    FocusGroup* top = nullptr;
    for (FocusGroup* group : w.EnabledInstances<FocusGroup>())
        if (!top || group->IsAbove(*top)) top = group;
    return top;
}

bool FocusGroup::NavigatingGroupOnTop(World& w) {
    const FocusGroup* top = TopMost(w);
    return top && top->navigate;
}

bool FocusGroup::IsCandidate(Selectable& s) const {
    if (!s.IsInteractable() || s.GetComponentInParent<FocusGroup>() != this) return false;
    return world().System<UISystem>().IsClickable(s.gameObject());
}

std::vector<Selectable*> FocusGroup::Candidates() const {
    std::vector<Selectable*> out;
    for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>())
        if (IsCandidate(*s)) out.push_back(s);
    return out;
}

void FocusGroup::Refocus() {
    if (Selectable* current = focused.Get(); current && IsCandidate(*current)) {
        Focus(current);
        return;
    }
    if (Selectable* first = firstSelected.Get(); first && IsCandidate(*first)) {
        Focus(first);
        return;
    }
    Selectable* topLeft = nullptr;
    UIRect best{};
    for (Selectable* s : Candidates()) {
        UIRect r = ScreenRectOf(*s);
        if (!topLeft || r.min.y < best.min.y || (r.min.y == best.min.y && r.min.x < best.min.x)) {
            topLeft = s;
            best = r;
        }
    }
    // Nothing to press now (an ad over the screen): the focus waits where it was.
    if (topLeft) Focus(topLeft);
}

void FocusGroup::Move(Vector2 direction) {
    Refocus();
    Selectable* current = focused.Get();
    if (!current) return;
    if (auto* slider = dynamic_cast<Slider*>(current); slider && direction.y == 0 && direction.x != 0) {
        float step = (slider->maxValue - slider->minValue) * kSliderStep;
        slider->SetValue(slider->value() + (direction.x > 0 ? step : -step));
        return;
    }
    std::vector<Selectable*> candidates = Candidates();
    std::vector<UIRect> rects;
    rects.reserve(candidates.size());
    for (Selectable* s : candidates) rects.push_back(ScreenRectOf(*s));
    int next = FocusNavigation::FindInDirection(ScreenRectOf(*current), direction, rects);
    if (next >= 0) Focus(candidates[static_cast<size_t>(next)]);
}

bool FocusGroup::Submit() {
    Refocus();
    Selectable* current = focused.Get();
    return current && world().System<UISystem>().Click(current->gameObject());
}

bool FocusGroup::Back() {
    Button* back = backButton.Get();
    if (!back || !back->IsInteractable()) return false;
    return world().System<UISystem>().Click(back->gameObject());
}

void FocusGroup::Update() {
    // Only the group that takes the keys shows its focus.
    if (!IsTopMost()) {
        if (Selectable* current = focused.Get()) current->hasFocus = false;
        return;
    }
    const TouchInput& input = TouchInput::Current();
    if (!navigate) {
        if (input.GetKeyDown(KeyCode::Escape)) Back();
        return;
    }
    if (input.GetKeyDown(KeyCode::UpArrow)) Move(Vector2(0, -1));
    if (input.GetKeyDown(KeyCode::DownArrow)) Move(Vector2(0, 1));
    if (input.GetKeyDown(KeyCode::LeftArrow)) Move(Vector2(-1, 0));
    if (input.GetKeyDown(KeyCode::RightArrow)) Move(Vector2(1, 0));
    if (input.GetKeyDown(KeyCode::Return)) Submit();
    if (input.GetKeyDown(KeyCode::Escape) || input.GetKeyDown(KeyCode::Backspace)) Back();
    // A click may have hidden what had the focus; when it opened a panel over
    // this group, the focus stays put for the way back.
    if (IsActiveAndEnabled() && IsTopMost()) Refocus();
}

}  // namespace engine
