#pragma once
// The display the game presents on, headless or windowed.
//
// Two sizes are kept apart: the window (the "device" resolution; windowed it
// follows the real window, headless it is whatever was set, 1920 x 1080 by
// default) and the resolution the game renders at, `width() x height()`.
// Camera rays, UI layout and screen points all use the render resolution, with
// (0, 0) at the top-left and y down. The renderer draws the 3D view at that size and
// upscales it to the window, which is how a render scale below 1 is made.
// When the window is resized the render scale (resolution / window) is kept,
// so "render at 75 %" holds at any window size.
//
// State is per process and reset at the creation of every World, so tests
// start from the defaults. Main thread only.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static int windowWidth();
    static int windowHeight();
    static bool fullScreen();
    // Render resolution over window size (horizontal), e.g. 0.75.
    static float renderScale();
    // Frames per second the presentation caps at; 0 or less: no cap (vsync).
    static int targetFrameRate();

    // Sets the render resolution in pixels. Sizes below 1 or above 16384 are
    // refused and logged, leaving the resolution unchanged.
    static void SetResolution(int width, int height, bool fullScreen = true);
    // Render resolution = window size x scale, truncated; scale in (0, 4].
    static void SetRenderScale(float scale);
    static void SetTargetFrameRate(int framesPerSecond);
    // Called by the presentation when the window's drawable size changes (and
    // by tests to pretend a device size). Keeps the render scale.
    static void SetWindowSize(int width, int height);

    // Back to the defaults (1920 x 1080, scale 1, no cap).
    static void Reset();
};

}  // namespace engine
