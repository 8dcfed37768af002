#pragma once
// Small UI fixtures: a canvas at scale 1 on the default 1920x1080 screen, and
// widgets placed by centre-anchored position and size (canvas units), so
// canvas point (x, y) is screen pixel (x, 1080 - y).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

using namespace engine;

inline Canvas* MakeCanvas(World& world, const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* o = world.CreateGameObject(name);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// A centre-anchored widget with an Image.
inline GameObject* MakeWidget(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                              bool image = true) {
    GameObject* o = parent.world().CreateGameObject(name);
    o->transform().SetParent(&parent.transform(), false);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    if (image) o->AddComponent<Image>();
    return o;
}

// Screen pixel of a canvas point at scale 1.
inline Vector2 Screen(Vector2 canvasPoint) { return {canvasPoint.x, 1080 - canvasPoint.y}; }
// Screen pixel of a point given relative to the screen centre (the widgets' anchor).
inline Vector2 FromCentre(Vector2 offset) { return Screen(Vector2(960, 540) + offset); }

// Writes "<label>.<event>" for every pointer hook into a shared journal.
class PointerProbe : public Component {
public:
    std::string label = "probe";
    std::vector<std::string>* journal = nullptr;
    std::vector<PointerEventData> events;
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        events.push_back(e);
        if (journal) journal->push_back(label + "." + what);
    }
};

// Only takes drags (a map or a maze token).
class DragProbe : public Component {
public:
    std::vector<PointerEventData> drags;
    void OnDrag(const PointerEventData& e) override { drags.push_back(e); }
};

}  // namespace uitest
