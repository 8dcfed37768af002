#pragma once
// The first scene: asks once for privacy-policy consent, then shows the
// loading screen (whose LoadSceneManager starts loading when shown).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace game {

class Preloader : public engine::Component {
public:
    engine::Ref<engine::GameObject> privacyPolicyPanel;
    engine::Ref<engine::GameObject> loadingPanel;

    void Start() override;
    void LoadScene();
    void PrivacyPolicyAccepted();
    void PrivacyPolicyLink();

private:
    engine::Sequence LoadNextFrame();
};

}  // namespace game
