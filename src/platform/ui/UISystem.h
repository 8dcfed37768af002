#pragma once
// The UI of a world: the screen size the layout is computed for, the root
// canvases, hit testing, pointer dispatch and the draw list.
//
// Pointer dispatch: TouchInput hands each pointer change to this system at the
// input step. A press goes to the top-most raycast target under it (drawing
// order: canvas sortingOrder, then hierarchy order, later on top), skipping
// hidden objects, graphics without raycastTarget, canvases whose receiver is
// off and canvas groups that do not block raycasts. From the object hit, each
// event goes to the first object up the parents with a component that
// overrides its hook: OnPointerDown on press; OnDrag to the drag receiver
// found at the press, for each move while pressed; OnPointerUp to the object
// that took the press; OnPointerClick when the release is over the same click
// receiver. Non-interactable canvas groups still take the touch (they block
// what is below), their controls ignore it.
//
// Click(object), for scripts: a real press and release at the widget's centre,
// delivered at once through the same path, and only when a finger there would
// reach it. It refuses (false, with a log line saying why) a hidden widget, one
// outside an enabled canvas, one not interactable, one whose group lets touches
// through, and one covered by another widget. It does not call onClick
// directly: what a script can click is what a player can.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WorldSystem.h"
#include "platform/input/PointerRouter.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIDrawItem.h"

namespace engine {

class Canvas;
class GameObject;
class World;

class UISystem : public WorldSystem {
public:
    explicit UISystem(World& world);
    ~UISystem() override;

    static UISystem& Current();

    // Pixels. Headless default 1920×1080. A size not above 0 is refused and logged.
    Vector2 ScreenSize() const { return screenSize; }
    bool SetScreenSize(Vector2 pixels);

    // Canvases join while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Enabled root canvases in drawing order.
    std::vector<const Canvas*> RootCanvases() const;

    // Top-most raycast target under a screen point, or null.
    GameObject* Raycast(Vector2 screen) const;
    // Every raycast target under the point, top-most first.
    std::vector<GameObject*> RaycastAll(Vector2 screen) const;
    bool IsPointerOverUI(Vector2 screen) const { return Raycast(screen) != nullptr; }
    // At the pointer's current position.
    bool IsPointerOverUI() const;

    bool Click(GameObject& target);
    // Whether Click(target) would go through now (no log line).
    bool IsClickable(GameObject& target) const;

    // The visible graphics, back to front.
    std::vector<UIDrawItem> CollectDrawItems() const;
    // The flattened widget list (drawing order), for tools.
    std::vector<UIElement> Elements() const;

    // The object that took the current press, or null.
    GameObject* PressedObject() const { return live.press.Get(); }

    // The first object from `from` up its parents with an active, enabled
    // component overriding the pointer hook `hookBit` (HookBits).
    static GameObject* HandlerFor(GameObject* from, uint32_t hookBit);

    void RoutePointer(const PointerInputEvent& event);

private:
    struct Press {
        bool active = false;
        int button = 0;
        Vector2 pressPosition{0, 0};
        Vector2 lastPosition{0, 0};
        bool moved = false;
        Ref<GameObject> press, click, drag;
    };
    class Router;

    // A world canvas's corners (canvas units) on the screen; false when one is not in view.
    bool ProjectWorldCorners(const Canvas& canvas, const std::array<Vector2, 4>& corners,
                             std::array<Vector2, 4>& pixels) const;
    // Why Click(target) would be refused (empty: it would not), and the centre it presses.
    std::string ClickRefusal(GameObject& target, Vector2& centre) const;
    void Down(Press& p, Vector2 position, int button);
    void Move(Press& p, Vector2 position);
    void Up(Press& p, Vector2 position, int button);
    PointerEventData EventFor(const Press& p, Vector2 position, Vector2 delta) const;

    World& world;
    Vector2 screenSize{1920, 1080};
    std::vector<Ref<Canvas>> canvases;
    mutable std::vector<UIElement> drawScratch;  // CollectDrawItems' walk, kept between frames
    Press live;
    std::shared_ptr<Router> router;
};

}  // namespace engine
