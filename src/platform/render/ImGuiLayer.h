#pragma once
// Dear ImGui on the game window: the context, its SDL and OpenGL 3 backends
// (shipped compiled in Debian's libimgui) and the fonts. The HUD draws with
// a large TrueType font when the system has one (DejaVu Sans Bold), scaled
// per text; the inspector uses ImGui's built-in font. No imgui.ini is written.
union SDL_Event;
struct ImFont;

namespace render {

class AppWindow;

class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool Init(AppWindow& window);
    void ProcessEvent(const SDL_Event& event);
    void NewFrame();
    void Render();

    // Whether ImGui's own windows (the inspector) are using the pointer or
    // the keyboard this frame, so the game should not also get them.
    bool WantsMouse() const;
    bool WantsKeyboard() const;

    ImFont* HudFont() const { return hudFont; }
    // Pixel size the HUD font was rasterised at.
    float HudFontSize() const { return hudFontSize; }

private:
    bool started = false;
    bool sdlBackend = false;
    bool glBackend = false;
    ImFont* hudFont = nullptr;
    float hudFontSize = 13;
};

}  // namespace render
