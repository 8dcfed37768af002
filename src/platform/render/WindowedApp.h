#pragma once
// The windowed game: opens an SDL window with an OpenGL 3.3 view, then runs
// the world frame by frame until the window closes, `beforeFrame` returns
// false or `seconds` of real time have passed.
//
// Each frame: window events (devices fed to TouchInput, F1 toggles the
// inspector, resizes update Screen), beforeFrame(world), world.Step(real
// seconds since the last frame), the 3D view at Screen's render resolution
// upscaled to the window, the HUD and inspector over it, swap, then a wait
// for Screen::targetFrameRate() when one is set. When `seconds` > 0 and
// `screenshotPath` is set, the last frame is written there as a PNG.
//
// Returns 0 on a normal end; 1 when the window or GL cannot start or the
// screenshot cannot be written (each reported in the log).
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace render {

struct WindowedOptions {
    int width = 1280;
    int height = 720;
    float seconds = 0;  // 0: until the window closes
    std::string screenshotPath;
    bool inspector = false;
    bool staticBatching = true;  // merge static scenery into chunk buffers
};

int RunWindowed(engine::World& world, const WindowedOptions& options,
                const std::function<bool(engine::World&)>& beforeFrame);

}  // namespace render
