/*
 * Fills the shared function table by expanding the header's list into one driver lookup per row,
 * giving up at the first lookup that returns null.
 */
#include "platform/render/GlApi.h"

#include <SDL.h>

namespace render {

GlApi gl;

bool GlApi::Load(std::string& error) {
#define CITY_GL_LOAD(type, member, symbol)                                       \
    member = reinterpret_cast<type>(SDL_GL_GetProcAddress(#symbol));             \
    if (!member) {                                                               \
        error = "the OpenGL driver has no " #symbol " (OpenGL 3.3 is needed)";   \
        return false;                                                            \
    }
    // Members resolved before a failure keep their pointers.
    CITY_GL_FUNCTIONS(CITY_GL_LOAD)
#undef CITY_GL_LOAD
    return true;
}

}  // namespace render
