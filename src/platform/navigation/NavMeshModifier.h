#pragma once
// Changes how the geometry of this object and its children enters a bake:
// `ignoreFromBuild` leaves it out, `overrideArea` gives it `area` instead of
// the area its providers report. The nearest modifier up the parent chain wins.
#include "platform/engine/Component.h"

namespace engine {

class NavMeshModifier : public Component {
public:
    bool ignoreFromBuild = false;
    bool overrideArea = false;
    int area = 0;
};

}  // namespace engine
