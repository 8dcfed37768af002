#pragma once
// An off-screen colour + depth framebuffer the 3D view is drawn into when the
// render resolution differs from the window's (Present scales it onto the
// window with linear filtering), or a map is drawn into for the HUD to show
// (its colour is a texture). Owns its GL objects.
#include "platform/render/GlApi.h"

namespace render {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size changed; false if the driver
    // refuses the framebuffer (then the caller draws straight to the window).
    bool Ensure(int width, int height);
    void Bind() const;
    // Copies the image onto the window's framebuffer, stretched to its size.
    void Present(int windowWidth, int windowHeight) const;
    // The colour texture, for drawing the image elsewhere (0 before Ensure).
    GLuint ColorTexture() const { return color; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    void Release();
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

}  // namespace render
