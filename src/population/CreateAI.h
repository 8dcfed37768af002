#pragma once
// The population spawner, on the camera rig that follows the player. A loop
// every 0.3 s of game time adds traffic on lane nodes 50 to 70 m away and
// pedestrians at random walkable points up to 70 m away, within the
// registry's budgets. While the player is wanted and no police car is
// counted, it places one police car within 50 m of him; the car lets out an
// officer once it has pulled up, and the officer's death frees the police
// slot 15 s later.
//
// Decisions:
// - The police-car search looks on the "Road" area (its mask bit), so the
//   car starts on a street; an area index used as a mask would select the
//   walkable area instead.
// - The police car starts in the lane by the point found, facing along it
//   the way its route to the player begins (rather than with no rotation,
//   whichever way its road runs, and turning round first).
// - A vehicle is placed only where no collider tagged "Vehicle" lies within
//   `offsetDistance` of the node. Vehicles placed earlier in the same pass
//   count too: their colliders reach the physics queries only at the next
//   step, and two close nodes would otherwise get two cars in one place.
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Collider;
class GameObject;
class LaneNode;
}  // namespace engine

namespace game {

class AIContoller;
class PoliceCar;

class CreateAI : public engine::Component {
public:
    static constexpr float kLoopInterval = 0.3f;    // s of game time between passes
    static constexpr float kNodeSearch = 80;        // m, lane-node overlap radius
    static constexpr float kRingInner = 50;         // m, nodes must lie farther than this
    static constexpr float kRingOuter = 70;         // m, and at most this far
    static constexpr float kHumanRadius = 70;       // m, pedestrian search
    static constexpr float kHumanClearance = 20;    // m free of people and vehicles
    static constexpr float kPoliceCarRadius = 50;   // m around the player
    static constexpr float kPoliceSlotDelay = 15;   // s from an officer's death to a free slot
    static constexpr float kVehicleLift = 0.5f;     // m above the ground hit
    static constexpr float kPoliceRouteSearch = 100;  // m around the player searched for his road
    static constexpr float kPoliceLaneSearch = 12;    // m around a police car's start searched for its lane

    // --- settings ---
    int nodeMask = -1;
    float InstantiateTime = 2;
    float vehicleTimer = 0;
    float humanTimer = 0;
    bool createVehicles = true;
    bool createHumans = true;
    bool createPolice = true;
    std::vector<engine::Ref<engine::GameObject>> cubes;
    float offsetDistance = 25;  // m around a lane node that must be free of vehicles
    // --- state ---
    engine::Ref<AIContoller> AICScript;
    engine::Ref<engine::GameObject> AiVehicleCreated;
    std::string AIVehicle;
    int randomWay = 0;
    engine::Vector3 minBoundsPoint{0, 0, 0};
    engine::Vector3 maxBoundsPoint{0, 0, 0};
    float boundsSize = -std::numeric_limits<float>::infinity();
    int vehicleIndex = 0;
    int humanIndex = 0;
    bool creatingPolice = false;
    std::vector<engine::Ref<engine::GameObject>> policeOfficers;
    std::vector<engine::Ref<engine::GameObject>> policeCars;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts one more spawning loop beside any that runs.
    void TickUpdate();
    engine::Sequence AlternateUpdate();
    // One vehicle step at a lane node.
    void InstantiateVehicle(engine::LaneNode& CurrentNode);
    // One pedestrian step with the template `AIHuman`.
    void CeateAIHuman(const std::string& AIHuman);
    // Places a police car near the player; always true (a failed search is retried next frame).
    bool CreateAIPoliceCar(const std::string& AIPoliceCar);
    // Places an officer on foot near the player; false when people are in the way.
    bool CreateAIHumanPolice(const std::string& AIHumanPolice);
    void CreatePolice();
    engine::Sequence SpawnPoliceOfficerCar();
    // Lets an officer out of a car that has pulled up.
    void SpawnPoliceOfficerInPoliceCar(const engine::Vector3& pos, const engine::Quaternion& rot, PoliceCar& car);
    void AddPolice(engine::GameObject* policeCar);
    // An officer died: his slot is freed 15 s later.
    void RemovePolice(engine::GameObject* officer);
    engine::Sequence RemovePoliceOfficerFromList(engine::Ref<engine::GameObject> officer);
    // Moves `h` to a walkable point near the world origin.
    void RepositionHuman(engine::GameObject* h);
    // A random point inside the nav mesh's bounding box.
    engine::Vector3 GetRandomTargetPoint();
    void CanCreateVehicles(bool canCreate) { createVehicles = canCreate; }
    void CanCreateHumans(bool canCreate) { createHumans = canCreate; }
    void CanCreatePolice(bool canCreate) { createPolice = canCreate; }
    // Takes an officer off the list at once (cleared by distance).
    void ForgetOfficer(const engine::GameObject& officer);

private:
    void VehiclePass();
    void HumanPass();
    bool VehicleWithin(const engine::Vector3& point, float radius) const;
    engine::GameObject* Player() const;
    // Where on its road, and facing which way, a police car found at `at`
    // starts: in its lane, facing the way that leads to the player.
    engine::Quaternion PoliceCarStart(engine::Vector3& at, const engine::Vector3& player) const;
    std::vector<engine::Vector3> placedThisPass;
    // Query buffers kept warm between passes (a pass runs every few frames).
    std::vector<engine::Collider*> nodesNear;
    mutable std::vector<engine::Collider*> collidersNear;
};

}  // namespace game
