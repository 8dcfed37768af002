/*
 * Opens the SDL window and its OpenGL context, loads the GL functions and presents frames. Open
 * stores each resource in a member as soon as it exists, so when a later stage fails the
 * destructor still releases what was created. The other calls that use the window need a
 * successful Open first.
 */
#include "platform/render/AppWindow.h"

#include <SDL.h>

#include "platform/render/GlApi.h"

namespace render {

// Releases in reverse order of creation, skipping stages that Open never reached.
AppWindow::~AppWindow() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool AppWindow::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a ") + std::to_string(width) + " x " + std::to_string(height) +
                " window: " + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
    // Loading comes last because GL function lookup needs a current context.
    return gl.Load(error);
}

void AppWindow::Swap() { SDL_GL_SwapWindow(window); }

void AppWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window, &width, &height); }

void AppWindow::SetSwapInterval(int interval) {
    // The field starts at -1, so a first request for 0 or 1 reaches SDL; repeating the same value
    // costs nothing.
    if (interval == swapInterval) return;
    SDL_GL_SetSwapInterval(interval);
    swapInterval = interval;
}

}  // namespace render
