#include "platform/render/RenderTarget.h"

#include "platform/engine/Log.h"

namespace render {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (depth) gl.DeleteRenderbuffers(1, &depth);
    if (color) gl.DeleteTextures(1, &color);
    if (framebuffer) gl.DeleteFramebuffers(1, &framebuffer);
    framebuffer = color = depth = 0;
    width = height = 0;
}

bool RenderTarget::Ensure(int w, int h) {
    if (framebuffer && w == width && h == height) return true;
    Release();
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.GenTextures(1, &color);
    gl.BindTexture(GL_TEXTURE_2D, color);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    gl.GenRenderbuffers(1, &depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        engine::Log::Warning("Off-screen framebuffer of " + std::to_string(w) + " x " + std::to_string(h) +
                             " is refused by the driver; drawing at the window's size");
        Release();
        return false;
    }
    width = w;
    height = h;
    return true;
}

void RenderTarget::Bind() const { gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

void RenderTarget::Present(int windowWidth, int windowHeight) const {
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear filtering is allowed here because only colour is copied; GL rejects it for depth.
    gl.BlitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // GL_FRAMEBUFFER sets both the read and draw bindings, undoing the split above.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace render
