#include "platform/render/WindowedRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include <SDL.h>
#include <imgui.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/sdl/SdlAudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "platform/input/sdl/SdlInputDevice.h"
#include "platform/render/AppWindow.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/GlApi.h"
#include "platform/render/HudRenderer.h"
#include "platform/render/ImGuiLayer.h"
#include "platform/render/Inspector.h"
#include "platform/render/MapViewPass.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/UISystem.h"

namespace render {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ThreadCpuSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

// Sleeps most of the way to the deadline, then yields, since sleeping is
// only accurate to about a millisecond.
void SleepUntil(Clock::time_point deadline) {
    for (;;) {
        auto now = Clock::now();
        if (now >= deadline) return;
        auto left = deadline - now;
        if (left > std::chrono::milliseconds(2)) std::this_thread::sleep_for(left - std::chrono::milliseconds(1));
        else std::this_thread::yield();
    }
}

// The world outlives a run: its sound goes back to the null device before
// SDL is shut down.
class SoundOutput {
public:
    explicit SoundOutput(engine::AudioSystem& a) : audio(a) { audio.SetDevice(std::make_unique<SdlAudioDevice>()); }
    ~SoundOutput() { audio.SetDevice(std::make_unique<engine::NullAudioDevice>()); }
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

private:
    engine::AudioSystem& audio;
};

}  // namespace

// Declared in the order they must start; destroyed in reverse.
struct WindowedRunner::Presentation {
    AppWindow window;
    SceneRenderer scene;
    ImGuiLayer imgui;
    RenderTarget offscreen;
    MapViewPass maps;
    Inspector inspector;
    // Declared after the window, so the null device is back in place before the window is
    // destroyed.
    std::unique_ptr<SoundOutput> sound;
    std::unique_ptr<HudRenderer> hud;
    std::unique_ptr<SdlInputDevice> input;
    // Borrowed from the world, not owned; Open sets it.
    engine::UISystem* ui = nullptr;
};

WindowedRunner::WindowedRunner(engine::World& w, WindowedOptions o) : world(w), options(std::move(o)) {}
// Defined here because unique_ptr can only delete Parts where the type is complete.
WindowedRunner::~WindowedRunner() = default;

bool WindowedRunner::Open() {
    if (options.width < 1 || options.height < 1) {
        engine::Log::Error("Windowed run: a " + std::to_string(options.width) + " x " + std::to_string(options.height) +
                           " window is not possible");
        return false;
    }
    presentation = std::make_unique<Presentation>();
    std::string error;
    if (!presentation->window.Open("City", options.width, options.height, error) || !presentation->scene.Init(error)) {
        engine::Log::Error("Windowed run: " + error);
        return false;
    }
    engine::Log::Info(std::string("OpenGL: ") + reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)) + ", " +
                      reinterpret_cast<const char*>(gl.GetString(GL_VERSION)));
    if (!presentation->imgui.Init(presentation->window)) return false;
    presentation->inspector.visible = options.inspector;
    presentation->scene.SetStaticBatching(options.staticBatching);
    presentation->sound = std::make_unique<SoundOutput>(world.System<engine::AudioSystem>());
    presentation->ui = &world.System<engine::UISystem>();
    presentation->hud = std::make_unique<HudRenderer>(presentation->imgui.HudFont(), presentation->imgui.HudFontSize());
    MapViewPass* maps = &presentation->maps;
    presentation->hud->SetTextures([maps](const std::string& name) { return maps->TextureFor(name); });
    engine::UISystem* ui = presentation->ui;
    // A press on the HUD is the HUD's alone (no punch behind a button).
    presentation->input = std::make_unique<SdlInputDevice>(world, InputMapping::FromSettings(world.settings),
                                                    [ui](engine::Vector2 screen) { return ui->IsPointerOverUI(screen); });
    presentation->window.DrawableSize(drawableW, drawableH);
    // Keeps a render scale chosen before the window existed (a scaler that
    // ran at start-up, a setting) at the real window size.
    engine::Screen::SetWindowSize(drawableW, drawableH);
    return true;
}

void WindowedRunner::PollEvents(bool& running) {
    int unitsW = 0, unitsH = 0;
    SDL_GetWindowSize(presentation->window.Handle(), &unitsW, &unitsH);
    presentation->input->SetViewport(unitsW, unitsH, engine::Screen::width(), engine::Screen::height());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        presentation->imgui.ProcessEvent(event);
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            running = false;
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
            presentation->inspector.Toggle();
            continue;
        }
        presentation->input->HandleEvent(event, presentation->imgui.WantsMouse(), presentation->imgui.WantsKeyboard());
    }
}

void WindowedRunner::SetPoseView() {
    // Figures near the camera are drawn, so they are posed (from last frame's camera).
    engine::PoseView view;
    view.drawn = true;
    if (engine::Camera* camera = engine::Camera::Main()) view.eye = camera->transform().position();
    else view.distance = 1e6f;
    world.System<engine::AnimationSystem>().SetPoseView(view);
}

void WindowedRunner::DrawFrame() {
    presentation->window.DrawableSize(drawableW, drawableH);
    engine::Screen::SetWindowSize(drawableW, drawableH);
    const int renderW = engine::Screen::width(), renderH = engine::Screen::height();
    presentation->maps.Draw(world, presentation->scene);
    timings.drawCalls += presentation->maps.LastDrawCalls();
    const bool scaled = (renderW != drawableW || renderH != drawableH) && presentation->offscreen.Ensure(renderW, renderH);
    if (scaled) {
        presentation->offscreen.Bind();
        presentation->scene.Render(world, renderW, renderH);
        presentation->offscreen.Present(drawableW, drawableH);
    } else {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        presentation->scene.Render(world, drawableW, drawableH);
    }
    timings.drawCalls += presentation->scene.Stats().drawCalls;
    timings.triangles += static_cast<double>(presentation->scene.Stats().triangles);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, drawableW, drawableH);
    presentation->imgui.NewFrame();
    presentation->hud->Draw(*presentation->ui, *ImGui::GetBackgroundDrawList(),
                     engine::Vector2(static_cast<float>(drawableW) / renderW, static_cast<float>(drawableH) / renderH));
    presentation->inspector.Draw(world);
    presentation->imgui.Render();
}

bool WindowedRunner::TakeScreenshot() {
    std::string reason;
    if (FrameCapture::WritePng(options.screenshotPath, drawableW, drawableH, reason)) {
        engine::Log::Info("Screenshot written to " + options.screenshotPath);
        return true;
    }
    engine::Log::Error("Screenshot not written: " + reason);
    return false;
}

int WindowedRunner::Run(const std::function<bool(engine::World&)>& beforeFrame) {
    if (!presentation) return 1;
    timings = {};
    const Clock::time_point start = Clock::now();
    const double processCpuAtStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    Clock::time_point last = start;
    Clock::time_point nextFrame = start;
    bool running = true;
    bool screenshotDone = options.screenshotPath.empty();
    int result = 0;

    while (running) {
        PollEvents(running);
        if (!running) break;
        if (beforeFrame && !beforeFrame(world)) break;

        Clock::time_point now = Clock::now();
        const double cpuAtFrameStart = ThreadCpuSeconds();
        // The first frame has no previous one; it counts as one 60th.
        float realDelta = timings.frames == 0 ? 1.0f / 60.0f : static_cast<float>(SecondsBetween(last, now));
        last = now;
        presentation->input->BeginFrame(realDelta);
        // The UI lays out for the render resolution, the space pointer input is in.
        presentation->ui->SetScreenSize(engine::Vector2(engine::Screen::width(), engine::Screen::height()));
        SetPoseView();
        const float fixedBefore = world.clock.fixedTime;
        world.Step(realDelta);
        Clock::time_point stepped = Clock::now();
        timings.worldSeconds += SecondsBetween(now, stepped);
        timings.worldCpuSeconds += ThreadCpuSeconds() - cpuAtFrameStart;
        timings.fixedSteps += std::lround((world.clock.fixedTime - fixedBefore) / world.clock.fixedDeltaTime);

        const double cpuAtDraw = ThreadCpuSeconds();
        DrawFrame();
        ++timings.frames;
        Clock::time_point drawn = Clock::now();
        timings.drawSeconds += SecondsBetween(stepped, drawn);
        const bool timeUp = options.seconds > 0 && SecondsBetween(start, drawn) >= options.seconds;
        if (timeUp && !screenshotDone) {
            screenshotDone = true;
            if (!TakeScreenshot()) result = 1;
        }
        presentation->window.Swap();
        Clock::time_point swapped = Clock::now();
        timings.swapSeconds += SecondsBetween(drawn, swapped);
        timings.presentCpuSeconds += ThreadCpuSeconds() - cpuAtDraw;
        timings.processCpuSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuAtStart;
        if (timeUp) break;

        const int cap = engine::Screen::targetFrameRate();
        presentation->window.SetSwapInterval(cap > 0 ? 0 : 1);
        if (cap > 0) {
            auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
            nextFrame = std::max(nextFrame + period, Clock::now() - period);
            SleepUntil(nextFrame);
            timings.waitSeconds += SecondsBetween(swapped, Clock::now());
        }
    }
    if (!screenshotDone) {
        // The swapped-out frame is gone; draw the final state once more.
        DrawFrame();
        if (!TakeScreenshot()) result = 1;
    }
    timings.seconds = SecondsBetween(start, Clock::now());
    const double perFrame = timings.frames > 0 ? 1000.0 / static_cast<double>(timings.frames) : 0;
    engine::Log::Info("Windowed run: " + std::to_string(timings.frames) + " frames in " +
                      std::to_string(timings.seconds) + " s (" + std::to_string(timings.FramesPerSecond()) +
                      " fps); per frame " + std::to_string(timings.worldSeconds * perFrame) + " ms world, " +
                      std::to_string(timings.drawSeconds * perFrame) + " ms draw, " +
                      std::to_string(timings.swapSeconds * perFrame) + " ms swap, " +
                      std::to_string(timings.drawCalls * perFrame / 1000.0) + " draw calls");
    return result;
}

}  // namespace render
