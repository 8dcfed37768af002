#pragma once
// The windowed frame loop behind RunWindowed (see WindowedApp.h), as a class
// so tools and benchmarks can read where the frame time goes. Owns the
// window, the GL renderers, ImGui, the devices and the inspector for one run.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/WindowedApp.h"

namespace engine {
class World;
}

namespace render {

// Real seconds spent per phase over a run.
struct FrameTimings {
    long frames = 0;
    double seconds = 0;       // the whole run
    double worldSeconds = 0;  // World::Step (with input sampling), wall time
    double worldCpuSeconds = 0;  // the same, in this thread's CPU time (unaffected by other processes)
    long fixedSteps = 0;      // fixed steps the world ran
    double drawSeconds = 0;   // building the 3D view and HUD draw commands
    double swapSeconds = 0;   // swap, where a software renderer finishes the frame
    double waitSeconds = 0;   // the frame cap's wait
    double drawCalls = 0;     // of the 3D view, summed over the frames
    double triangles = 0;     // of the 3D view (all passes), summed over the frames
    // CPU time, which other processes on the machine do not inflate: this
    // thread's in draw and swap (a software renderer's vertex work and
    // binning), and every thread's up to the last swap (with its rasteriser threads).
    double presentCpuSeconds = 0;
    double processCpuSeconds = 0;
    double FramesPerSecond() const { return seconds > 0 ? static_cast<double>(frames) / seconds : 0; }
};

class WindowedRunner {
public:
    WindowedRunner(engine::World& world, WindowedOptions options);
    ~WindowedRunner();
    WindowedRunner(const WindowedRunner&) = delete;
    WindowedRunner& operator=(const WindowedRunner&) = delete;

    // Opens the window and starts GL, ImGui, sound and input; false (logged) when it cannot.
    bool Open();
    // The loop; returns RunWindowed's exit code.
    int Run(const std::function<bool(engine::World&)>& beforeFrame);
    const FrameTimings& Timings() const { return timings; }

private:
    struct Presentation;
    void PollEvents(bool& running);
    void DrawFrame();
    void SetPoseView();
    bool TakeScreenshot();

    engine::World& world;
    WindowedOptions options;
    std::unique_ptr<Presentation> presentation;
    FrameTimings timings;
    int drawableW = 0, drawableH = 0;
};

}  // namespace render
