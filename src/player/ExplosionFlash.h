#pragma once
// The light of an explosion: each time the particle effect on the same
// object starts playing, a fireball (the object's unlit mesh) swells to
// `maxRadius` and fades over `seconds`, and the sun brightens for that
// moment by up to `lightBoost`, less with the distance to the camera.
#include "platform/engine/Component.h"

namespace game {

class ExplosionFlash : public engine::Component {
public:
    float seconds = 0.45f;
    float startRadius = 0.5f;
    float maxRadius = 4;
    float lightBoost = 1.5f;
    float lightRange = 60;  // no brightening beyond this from the camera

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Starts the flash now (also when the effect starts playing).
    void Flash();

private:
    void Apply(float t);
    float elapsed = -1;  // < 0: idle
    float lastEffectTime = 0;
    bool effectWasPlaying = false;
    float boostApplied = 0;
};

}  // namespace game
