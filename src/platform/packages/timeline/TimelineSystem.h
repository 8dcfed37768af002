#pragma once
// The timeline service of a world: the timeline assets by name (read once
// from content/timelines/<name>.json, {"duration": seconds}, or added from
// code) and the enabled players, advanced at the animation step by the
// frame's game time.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/WorldSystem.h"

namespace engine {

class TimelinePlayer;
class World;

class TimelineSystem : public WorldSystem {
public:
    explicit TimelineSystem(World& world) : world(world) {}

    // The asset's duration; empty (logged once) when it is missing or broken.
    std::optional<double> AssetDuration(const std::string& name);
    // An asset made in code (tests' fixtures, generated cut-scenes).
    void AddAsset(const std::string& name, double duration);

    void Animate(float dt) override;
    void Add(TimelinePlayer& player);
    void Remove(TimelinePlayer& player);

private:
    World& world;
    std::map<std::string, std::optional<double>, std::less<>> assets;
    std::vector<Ref<TimelinePlayer>> players;
};

}  // namespace engine
