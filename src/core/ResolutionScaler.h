#pragma once
// Created once at start-up: renders at a fraction of the device resolution,
// caps the frame rate, and survives scene loads. A later scaler leaves the
// resolution alone.
#include "platform/engine/Component.h"

namespace game {

class ResolutionScaler : public engine::Component {
public:
    static ResolutionScaler* instance();

    int targetFramRate = 60;
    float resolutionScale = 0.75f;
    float defaultResolutionWidth = 0, defaultResolutionHeight = 0;
    float currentResolutionWidth = 0, currentResolutionHeight = 0;

    void Awake() override;
    void SetResolutionCustom(float scale);
};

}  // namespace game
