#pragma once
// The named places later play fills, as empty sites with markers under
// "Sites": the bank front and its entrance, the shooting range, ATM,
// lock-pick and maze points, vending machines, gang hang-outs, meeting
// points and parked-car spots. Reserve runs before the scenery so nothing is
// built on them.
#include "population/city/CityBuildContext.h"

namespace game {

class CitySites {
public:
    static void Reserve(CityBuildContext& ctx);
    static void Build(CityBuildContext& ctx);
};

}  // namespace game
