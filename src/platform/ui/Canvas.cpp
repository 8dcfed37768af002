#include "platform/ui/Canvas.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace engine {

float Canvas::ScaleFactorFor(Vector2 screen) const {
    float factor = 1.0f;
    bool bad = false;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        factor = scaleFactor;
        bad = !(factor > 0) || !std::isfinite(factor);
    } else if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
        // Blending logarithms makes halving and doubling cancel out. A 960x1080 screen against
        // 1920x1080 gives -1 and 0; at match 0.5 the factor is 2^-0.5, about 0.71.
        float logWidth = std::log2(screen.x / referenceResolution.x);
        float logHeight = std::log2(screen.y / referenceResolution.y);
        float match = math::Clamp01(matchWidthOrHeight);
        factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    } else {
        // An empty screen is not the settings' fault, so it gets scale 1 without an error.
        bad = screen.x > 0 && screen.y > 0;
    }
    // Written as !(factor > 0) so that NaN fails too. The flag limits the error to one per canvas.
    if (bad || !(factor > 0) || !std::isfinite(factor)) {
        if (!warnedBadScale) {
            warnedBadScale = true;
            Log::Error("Canvas '" + gameObject().name + "': scale settings give no usable scale (referenceResolution " +
                       std::to_string(referenceResolution.x) + "x" + std::to_string(referenceResolution.y) +
                       ", scaleFactor " + std::to_string(scaleFactor) + "); drawing at scale 1");
        }
        factor = 1.0f;
    }
    return factor;
}

RectFrame Canvas::RootFrame(Vector2 screen) const {
    RectFrame frame;
    if (IsWorldSpace()) {
        const RectTransform* rt = GetComponent<RectTransform>();
        Vector2 size = rt ? rt->sizeDelta : Vector2(100, 100);
        Vector2 pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
        frame.screenHeight = screen.y;
        frame.rect = UIRect{-size * pivot, size * (Vector2(1, 1) - pivot)};
        return frame;
    }
    frame.pixelsPerUnit = ScaleFactorFor(screen);
    frame.screenHeight = screen.y;
    // Local space centred like any widget's pivot, so children's local
    // positions are relative to the screen centre; canvas space keeps its
    // origin at the bottom-left.
    Vector2 half = screen / frame.pixelsPerUnit * 0.5f;
    frame.rect = UIRect{-half, half};
    frame.toCanvas[2] = glm::vec3(half, 1.0f);
    return frame;
}

bool Canvas::WorldToScreen(Vector2 canvasPoint, Vector2 screen, Vector2& pixels) const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    Vector3 world = transform().TransformPoint(Vector3(canvasPoint, 0));
    Vector3 viewport = camera->WorldToViewportPoint(world);
    if (!(viewport.z > camera->nearClipPlane)) return false;
    pixels = Vector2(viewport.x * screen.x, (1 - viewport.y) * screen.y);
    return true;
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* p = gameObject().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    static uint64_t sequence = 0;
    // Enabling again takes a higher number, which puts the canvas after others of equal
    // sortingOrder.
    enableSequence = ++sequence;
    world().System<UISystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UISystem* ui = world().FindSystem<UISystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
