#pragma once
// The population registry, one per play scene: the budgets and templates of
// the spawner on the camera rig, the counts against the budgets, the player
// (the rig's follow target) and a frame-rate figure. `manager` is the last
// registry created. The R key reloads the scene.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class FreeLookRig;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CreateAI;

class AIContoller : public engine::Component {
public:
    static engine::Ref<AIContoller> manager;

    // --- settings ---
    bool showStatus = true;
    int maxVehicles = 8;
    int maxHumans = 8;
    engine::Ref<engine::GameObject> vehicleCamera;
    engine::Ref<engine::FreeLookRig> cameraRig;
    std::vector<std::string> vehiclesTemplates;
    std::vector<std::string> humansTemplates;
    std::string police;
    std::string policeCar;
    // --- state ---
    int currentVehicles = 0;
    int currentHumans = 0;
    engine::Ref<engine::Transform> player;
    int frameCount = 0;
    float dt = 0;
    float fps = 0;
    float updateRate = 10;  // fps updates per second
    engine::Ref<CreateAI> createAI;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindPlayer();
};

}  // namespace game
