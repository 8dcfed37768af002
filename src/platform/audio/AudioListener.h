#pragma once
// The ears of the scene, usually on the main camera. Sources with a spatial
// blend above 0 are attenuated by their distance to the listener enabled
// first and panned by its right direction; without a listener every source
// is heard as if it were 2D.
#include "platform/engine/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
