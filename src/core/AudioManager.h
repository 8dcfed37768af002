#pragma once
// Plays one-shot impact sounds for any component over whatever is playing,
// and holds the shared impact clips.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class AudioManager : public engine::Component {
public:
    static AudioManager* Instance();

    engine::Ref<engine::AudioSource> audioSource;
    std::string poleElectricSFX, postBoxSFX, bareMetalSFX;  // clip names

    void Awake() override;
    void Start() override;
    void PlayClip(std::string clip);
};

}  // namespace game
