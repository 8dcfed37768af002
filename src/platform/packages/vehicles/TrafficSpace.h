#pragma once
// The world's live traffic: where every driving traffic car stands this frame
// and which junctions cars are crossing. Drivers read it instead of asking
// physics about each other: exact extents, headings and speeds, and no
// broad-phase walk per car.
//
// Junctions: a car crosses a junction on a path of two legs, from its lane
// point at the incoming chain's end by a corner point (where the two lanes
// meet; halfway along for a straight crossing) to its lane point at the
// outgoing chain's start. It may enter only once its path keeps `PathClearance` from every
// path already claimed there (first come, first served); a car that comes in
// on the same lane as a claimant follows it instead (the car ahead is in its
// way anyway). Claims are released once the car is past the far side.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/WorldSystem.h"

namespace engine {

class World;
class LaneNode;
class TrafficDriver;

struct TrafficCar {
    const TrafficDriver* driver = nullptr;
    Vector3 position{0};  // on the ground plane (y = 0)
    Vector3 forward{0, 0, 1};
    float halfLength = 2.3f;
    float halfWidth = 0.9f;
    float speed = 0;  // m/s along forward
};

class TrafficSpace : public WorldSystem {
public:
    static constexpr float PathClearance = 3.2f;  // m between paths across one junction

    explicit TrafficSpace(World&) {}

    // Updates (or adds) the car of `car.driver`.
    void Place(const TrafficCar& car);
    // The car is gone or no longer driven: its place and claims go.
    void Remove(const TrafficDriver& driver);
    const std::vector<TrafficCar>& Cars() const { return cars; }
    // A number for each driver that asks, in the order they ask: staggers
    // work across cars the same way on every run (instance ids do not).
    int NextSerial() { return serials++; }

    // The junction a chain's end node opens on: the same key for every end
    // linked there; 0 for a node linked to nothing.
    static uint64_t JunctionOf(const LaneNode& end);
    // Claims the path from `from` by `corner` to `to` across `junction` for
    // `driver`; false (and nothing claimed) while it would cross a claimed path.
    bool Claim(uint64_t junction, const TrafficDriver& driver, const Vector3& from, const Vector3& corner,
               const Vector3& to);
    void Release(const TrafficDriver& driver);
    size_t Claims() const { return claims.size(); }

private:
    struct JunctionClaim {
        uint64_t junction;
        const TrafficDriver* driver;
        Vector3 from, corner, to;
    };
    std::vector<TrafficCar> cars;
    std::vector<JunctionClaim> claims;
    int serials = 0;
};

}  // namespace engine
