#pragma once
// Switches the on-screen controls between on foot and driving, and while the
// player drives shows the speedometer, the gear and the tachometer needle of
// the vehicle the vehicle camera follows. Leaves everything as it is while
// the full-screen map is open.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Camera;
class Image;
class Text;
class TrafficVehicle;
}  // namespace engine

namespace game {

struct GameUIPanels {
    engine::Ref<engine::GameObject> tachometer;
    engine::Ref<engine::GameObject> bigMap;
    engine::Ref<engine::GameObject> vehicleControl;
    engine::Ref<engine::GameObject> playerControl;
    engine::Ref<engine::GameObject> playerTouchControls;
};

struct GameUIMap {
    engine::Ref<engine::GameObject> playerIcon;  // copied at start
    engine::Ref<engine::Camera> bigMapView;
};

struct GameUIVehicle {
    engine::Ref<engine::Image> tachometerNeedle;
    engine::Ref<engine::Image> barShiftGUI;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> gearText;
};

class GameUI : public engine::Component {
public:
    GameUIPanels panels;
    GameUIMap mapUI;
    GameUIVehicle vehicleUI;
    engine::Ref<engine::GameObject> playerControls;
    static engine::Ref<engine::GameObject> instPlayerIcon;
    int gearst = 0;
    float thisAngle = -150;
    engine::Ref<engine::TrafficVehicle> AIVehicleComponent;
    engine::Vector3 curPosBigMap{0, 0, 0};

    void Start() override;
    void Update() override;
    void ShowVehicleUI();

    // Tachometer needle angle in degrees for an engine speed.
    static float NeedleAngle(float rpm);
    // The gear text and its colour for automatic gears.
    static const char* GearLabel(int gear, float speed, engine::Color& color);
};

}  // namespace game
