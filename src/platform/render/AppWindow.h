#pragma once
// The game's SDL window with its OpenGL 3.3 core context, resizable. Owns
// both and SDL's video subsystem; the context is current on the calling
// thread from Open until destruction.
#include <string>

struct SDL_Window;

namespace render {

class AppWindow {
public:
    AppWindow() = default;
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    // False with the reason in `error` (no display, no GL 3.3...).
    bool Open(const std::string& title, int width, int height, std::string& error);
    void Swap();
    // Pixels of the drawable area (may differ from window units on HiDPI).
    void DrawableSize(int& width, int& height) const;
    // 0 turns vsync off; 1 waits for it (ignored where unsupported).
    void SetSwapInterval(int interval);

    SDL_Window* Handle() const { return window; }
    void* Context() const { return context; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool videoStarted = false;
    int swapInterval = -1;
};

}  // namespace render
