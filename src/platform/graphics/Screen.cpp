/*
 * Keeps the window size, the render size and the ratio between them in one process-wide state that
 * the accessors read. Setting the render size derives the ratio, setting the ratio derives the
 * render size, and a window change applies the stored ratio to the new window. Unusable sizes and
 * scales are logged and leave the state as it was.
 */
#include "platform/graphics/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

namespace {

constexpr int MaxSize = 16384;

struct ScreenState {
    int windowW = 1920;
    int windowH = 1080;
    int renderW = 1920;
    int renderH = 1080;
    // Kept beside the resolution so repeated resizes never drift it.
    float scaleX = 1;
    float scaleY = 1;
    bool full = true;
    int frameCap = 0;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

bool ValidSize(int w, int h) { return w >= 1 && h >= 1 && w <= MaxSize && h <= MaxSize; }

}  // namespace

int Screen::width() { return State().renderW; }
int Screen::height() { return State().renderH; }
int Screen::windowWidth() { return State().windowW; }
int Screen::windowHeight() { return State().windowH; }
bool Screen::fullScreen() { return State().full; }
int Screen::targetFrameRate() { return State().frameCap; }

float Screen::renderScale() { return State().scaleX; }

void Screen::SetResolution(int w, int h, bool full) {
    if (!ValidSize(w, h)) {
        Log::Error("Screen.SetResolution: " + std::to_string(w) + " x " + std::to_string(h) +
                   " is not a usable resolution (each side 1.." + std::to_string(MaxSize) + "); kept " +
                   std::to_string(width()) + " x " + std::to_string(height()));
        return;
    }
    ScreenState& s = State();
    s.renderW = w;
    s.renderH = h;
    // Each axis has its own ratio, so 960 x 1080 in a 1920 x 1080 window stores 0.5 and 1, and
    // renderScale() reports 0.5.
    s.scaleX = static_cast<float>(w) / static_cast<float>(s.windowW);
    s.scaleY = static_cast<float>(h) / static_cast<float>(s.windowH);
    s.full = full;
}

void Screen::SetRenderScale(float scale) {
    // Negated so that NaN, which fails these comparisons, is refused too.
    if (!(scale > 0.0f && scale <= 4.0f)) {
        Log::Error("Screen.SetRenderScale: " + std::to_string(scale) + " is outside (0, 4]; kept " +
                   std::to_string(renderScale()));
        return;
    }
    ScreenState& s = State();
    // A tiny scale can truncate to 0, hence the lower clamp; the stored scale stays as requested.
    s.renderW = std::clamp(static_cast<int>(s.windowW * scale), 1, MaxSize);
    s.renderH = std::clamp(static_cast<int>(s.windowH * scale), 1, MaxSize);
    s.scaleX = scale;
    s.scaleY = scale;
}

void Screen::SetTargetFrameRate(int framesPerSecond) { State().frameCap = std::max(0, framesPerSecond); }

void Screen::SetWindowSize(int w, int h) {
    if (!ValidSize(w, h)) {
        Log::Error("Screen.SetWindowSize: " + std::to_string(w) + " x " + std::to_string(h) +
                   " is not a usable window size; kept " + std::to_string(windowWidth()) + " x " +
                   std::to_string(windowHeight()));
        return;
    }
    ScreenState& s = State();
    if (w == s.windowW && h == s.windowH) return;
    s.windowW = w;
    s.windowH = h;
    // The small addition stops a ratio rounded slightly low from losing a pixel when truncated. At
    // scale 0.75, a 1280 x 720 window renders at 960 x 540.
    s.renderW = std::clamp(static_cast<int>(w * s.scaleX + 1e-3f), 1, MaxSize);
    s.renderH = std::clamp(static_cast<int>(h * s.scaleY + 1e-3f), 1, MaxSize);
}

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
