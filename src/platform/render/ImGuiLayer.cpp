/*
 * Sets up Dear ImGui over the window's SDL handle and OpenGL context, feeds it SDL events and
 * draws its output. Init comes first; a frame then runs ProcessEvent, NewFrame, the callers'
 * widgets and Render in that order. NewFrame and Render check no flags, so they need an Init that
 * returned true. The three flags record how far Init got, and the destructor undoes just that
 * much.
 */
#include "platform/render/ImGuiLayer.h"

#include <filesystem>

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "platform/engine/Log.h"
#include "platform/render/AppWindow.h"

namespace render {

namespace {

const char* const HudFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
};

}  // namespace

// The backends go before the context, because their shutdown functions still use it.
ImGuiLayer::~ImGuiLayer() {
    if (glBackend) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend) ImGui_ImplSDL2_Shutdown();
    if (started) ImGui::DestroyContext();
}

bool ImGuiLayer::Init(AppWindow& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    started = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();

    // Added first, so it is Fonts[0]: ImGui's default font and the fallback below.
    io.Fonts->AddFontDefault();
    for (const char* file : HudFontFiles) {
        // With an error code, exists() reports an unreadable path as false instead of throwing.
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        // Rasterised large once; smaller texts scale it down, which stays sharp.
        hudFontSize = 48;
        hudFont = io.Fonts->AddFontFromFileTTF(file, hudFontSize);
        if (hudFont) break;
    }
    if (!hudFont) {
        engine::Log::Warning("No DejaVu Sans Bold font found (package fonts-dejavu-core); HUD text uses ImGui's "
                             "small built-in font");
        hudFont = io.Fonts->Fonts[0];
        hudFontSize = 13;
    }

    sdlBackend = ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context());
    glBackend = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!sdlBackend || !glBackend) {
        engine::Log::Error("Dear ImGui backends did not start; the HUD and inspector are not drawn");
        return false;
    }
    return true;
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (sdlBackend) ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::NewFrame() {
    // The backends go first: they update display size, input and elapsed time, which
    // ImGui::NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::Render() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Before Init there is no context for GetIO to return, hence the started test.
bool ImGuiLayer::WantsMouse() const { return started && ImGui::GetIO().WantCaptureMouse; }
bool ImGuiLayer::WantsKeyboard() const { return started && ImGui::GetIO().WantCaptureKeyboard; }

}  // namespace render
