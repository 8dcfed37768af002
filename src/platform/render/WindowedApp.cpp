#include "platform/render/WindowedApp.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <SDL.h>
#include <imgui.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/sdl/SdlAudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/graphics/Screen.h"
#include "platform/input/sdl/SdlInputDevice.h"
#include "platform/ui/UISystem.h"
#include "platform/render/AppWindow.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/GlApi.h"
#include "platform/render/HudRenderer.h"
#include "platform/render/ImGuiLayer.h"
#include "platform/render/Inspector.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneRenderer.h"

namespace render {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Sleeps most of the way to the deadline, then yields, since sleeping is
// only accurate to about a millisecond.
void WaitUntil(Clock::time_point deadline) {
    for (;;) {
        auto now = Clock::now();
        if (now >= deadline) return;
        auto left = deadline - now;
        if (left > std::chrono::milliseconds(2)) std::this_thread::sleep_for(left - std::chrono::milliseconds(1));
        else std::this_thread::yield();
    }
}

}  // namespace

int RunWindowed(engine::World& world, const WindowedOptions& options,
                const std::function<bool(engine::World&)>& beforeFrame) {
    if (options.width < 1 || options.height < 1) {
        engine::Log::Error("Windowed run: a " + std::to_string(options.width) + " x " + std::to_string(options.height) +
                           " window is not possible");
        return 1;
    }
    AppWindow window;
    std::string error;
    if (!window.Open("City", options.width, options.height, error)) {
        engine::Log::Error("Windowed run: " + error);
        return 1;
    }
    engine::Log::Info(std::string("OpenGL: ") + reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)) + ", " +
                      reinterpret_cast<const char*>(gl.GetString(GL_VERSION)));
    SceneRenderer scene;
    if (!scene.Init(error)) {
        engine::Log::Error("Windowed run: " + error);
        return 1;
    }
    ImGuiLayer imgui;
    if (!imgui.Init(window)) return 1;
    RenderTarget offscreen;
    Inspector inspector;
    inspector.visible = options.inspector;
    // The world outlives this run: its sound goes back to the null device
    // before SDL is shut down.
    struct SoundOutput {
        engine::AudioSystem& audio;
        explicit SoundOutput(engine::AudioSystem& a) : audio(a) { audio.SetDevice(std::make_unique<SdlAudioDevice>()); }
        ~SoundOutput() { audio.SetDevice(std::make_unique<engine::NullAudioDevice>()); }
    } sound(world.System<engine::AudioSystem>());
    engine::UISystem& ui = world.System<engine::UISystem>();
    HudRenderer hud(imgui.HudFont(), imgui.HudFontSize());
    // A press on the HUD is the HUD's alone (no punch behind a button).
    SdlInputDevice input(world, InputMapping::FromSettings(world.settings),
                         [&ui](engine::Vector2 screen) { return ui.IsPointerOverUI(screen); });

    int drawableW = 0, drawableH = 0;
    window.DrawableSize(drawableW, drawableH);
    // Keeps a render scale chosen before the window existed (a scaler that
    // ran at start-up, a setting) at the real window size.
    engine::Screen::SetWindowSize(drawableW, drawableH);

    auto drawFrame = [&] {
        window.DrawableSize(drawableW, drawableH);
        engine::Screen::SetWindowSize(drawableW, drawableH);
        const int renderW = engine::Screen::width(), renderH = engine::Screen::height();
        bool scaled = (renderW != drawableW || renderH != drawableH) && offscreen.Ensure(renderW, renderH);
        if (scaled) {
            offscreen.Bind();
            scene.Render(world, renderW, renderH);
            offscreen.Present(drawableW, drawableH);
        } else {
            gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
            scene.Render(world, drawableW, drawableH);
        }
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.Viewport(0, 0, drawableW, drawableH);
        imgui.NewFrame();
        hud.Draw(ui, *ImGui::GetBackgroundDrawList(),
                 engine::Vector2(static_cast<float>(drawableW) / renderW, static_cast<float>(drawableH) / renderH));
        inspector.Draw(world);
        imgui.Render();
    };

    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    Clock::time_point nextFrame = start;
    long frames = 0;
    bool running = true;
    bool screenshotTaken = false;
    int result = 0;
    auto takeScreenshot = [&] {
        if (options.screenshotPath.empty() || screenshotTaken) return;
        screenshotTaken = true;
        std::string reason;
        if (FrameCapture::WritePng(options.screenshotPath, drawableW, drawableH, reason)) {
            engine::Log::Info("Screenshot written to " + options.screenshotPath);
        } else {
            engine::Log::Error("Screenshot not written: " + reason);
            result = 1;
        }
    };

    while (running) {
        int windowUnitsW = 0, windowUnitsH = 0;
        SDL_GetWindowSize(window.Handle(), &windowUnitsW, &windowUnitsH);
        input.SetViewport(windowUnitsW, windowUnitsH, engine::Screen::width(), engine::Screen::height());
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            imgui.ProcessEvent(event);
            if (event.type == SDL_QUIT ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                running = false;
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
                inspector.Toggle();
                continue;
            }
            input.HandleEvent(event, imgui.WantsMouse(), imgui.WantsKeyboard());
        }
        if (!running) break;
        if (beforeFrame && !beforeFrame(world)) break;

        Clock::time_point now = Clock::now();
        // The first frame has no previous one; it counts as one 60th.
        float realDelta = frames == 0 ? 1.0f / 60.0f : static_cast<float>(SecondsBetween(last, now));
        last = now;
        input.BeginFrame(realDelta);
        // The UI lays out for the render resolution, the space pointer input is in.
        ui.SetScreenSize(engine::Vector2(engine::Screen::width(), engine::Screen::height()));
        world.Step(realDelta);

        drawFrame();
        ++frames;
        const bool timeUp = options.seconds > 0 && SecondsBetween(start, Clock::now()) >= options.seconds;
        if (timeUp) takeScreenshot();
        window.Swap();
        if (timeUp) break;

        const int cap = engine::Screen::targetFrameRate();
        window.SetSwapInterval(cap > 0 ? 0 : 1);
        if (cap > 0) {
            auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
            nextFrame = std::max(nextFrame + period, Clock::now() - period);
            WaitUntil(nextFrame);
        }
    }
    if (!screenshotTaken && !options.screenshotPath.empty()) {
        // The swapped-out frame is gone; draw the final state once more.
        drawFrame();
        takeScreenshot();
    }
    double elapsed = SecondsBetween(start, Clock::now());
    engine::Log::Info("Windowed run: " + std::to_string(frames) + " frames in " + std::to_string(elapsed) + " s (" +
                      std::to_string(elapsed > 0 ? frames / elapsed : 0.0) + " fps)");
    return result;
}

}  // namespace render
