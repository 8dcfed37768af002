#pragma once
// The view the player sees. The renderer draws the scene through the main
// camera: the enabled camera on an active object that is tagged "MainCamera"
// or has `isMain` set; among several, the highest `depth` wins (it would be
// drawn last, on top), then the one enabled first. Looks along its
// transform's +Z with +Y up.
//
// Screen points are render-resolution pixels (see Screen.h) in the engine's one
// screen convention, shared with TouchInput and the UI: origin at the top-left,
// y down. Viewport points run 0..1 with (0, 0) at the bottom-left, y up, like
// canvas space. Everything here works headless: the projection only needs
// the screen size.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/graphics/Ray.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60;     // vertical, degrees; used within [1, 179]
    float nearClipPlane = 0.3f; // metres, > 0
    float farClipPlane = 1000;  // metres, > near
    float depth = 0;            // ordering among main-camera candidates
    bool isMain = false;        // main camera without the "MainCamera" tag
    // Orthographic: parallel projection showing `orthographicSize` metres
    // either side of the centre vertically (a map looking straight down).
    bool orthographic = false;
    float orthographicSize = 50;
    // A camera with a target texture draws into that named texture (a map
    // shown by a RawImage) at targetWidth x targetHeight pixels, never onto
    // the screen, and is never the main camera.
    std::string targetTexture;
    int targetWidth = 256;
    int targetHeight = 256;

    // The main camera, or null when there is none.
    static Camera* Main();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    // Zoom: the vertical field of view in degrees, clamped to [1, 179].
    void SetFieldOfView(float degrees);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // A ray from the near plane through a screen pixel (top-left origin).
    Ray ScreenPointToRay(const Vector2& screenPoint) const;
    Ray ScreenPointToRay(const Vector3& screenPoint) const { return ScreenPointToRay(Vector2(screenPoint)); }
    // A ray through a viewport point ((0.5, 0.5) is the centre).
    Ray ViewportPointToRay(const Vector2& viewportPoint) const;
    // Screen pixel x, y and, as z, the distance in front of the camera along
    // its forward axis (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    // Inverse of WorldToScreenPoint: z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;

    // OpenGL-convention matrices (view looks down -Z, clip z in [-1, 1]).
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    void Awake() override;

private:
    float UsedFieldOfView() const;
    float UsedNear() const;
    float UsedFar() const;
    float UsedOrthographicSize() const;
};

}  // namespace engine
