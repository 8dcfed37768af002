#include "population/CreateAI.h"

namespace game {

// Traffic comes on lane nodes; the pass is written against the lane package.
void CreateAI::VehiclePass() {}

}  // namespace game
