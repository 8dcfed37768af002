#pragma once
// Drag to pan the full-screen map: the map camera opens over the player's
// map icon at its own height, and a drag moves it against the finger, 25
// world units per unit of the "Mouse X" / "Mouse Y" axes, in the ground plane
// (or, when those did not move, of the pointer's own movement). The move
// axes (left stick, arrow keys, WASD) pan it too, at `stickPanSpeed` metres a
// second at full deflection, in real time (the map reads alike paused); north
// is up, so the stick pushes the view the way it leans. Only while the map is
// open: the component runs on the full-screen panel.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace game {

class MoveMap : public engine::Component {
public:
    engine::Ref<engine::Transform> bigMapView;
    engine::Vector3 offset{0, 0, 0};
    engine::Vector3 currentStartPosition{0, 0, 0};
    engine::Vector3 curScreenPoint{0, 0, 0};
    // Where the view's centre may go: min x, min z, max x, max z in world
    // metres (the city's extent), so a long drag cannot lose the city;
    // unlimited when empty.
    engine::Vector4 panBounds{0, 0, 0, 0};
    float stickPanSpeed = 150;  // m/s at full deflection
    std::string panAxisX = "Joystick Move X";
    std::string panAxisY = "Joystick Move Y";

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    // Axis units per canvas unit of pointer movement when no axis moved
    // (as TouchLookArea feeds a finger's movement).
    static constexpr float PointerAxisPerUnit = 0.02f;
    // One drag step with this frame's axis movement.
    void Drag(float dx, float dy);
    // Moves the view by `metres` (x east, y north) inside the bounds.
    void Pan(engine::Vector2 metres);

private:
    engine::Vector3 ClampToBounds(engine::Vector3 p) const;

    bool started = false;
};

}  // namespace game
