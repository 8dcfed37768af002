#pragma once
// A linked GLSL program with its uniform locations cached by name. Owns the
// GL object; move-only.
#include <map>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/GlApi.h"

namespace render {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's log in `error`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    bool Valid() const { return program != 0; }
    void Use() const;

    // Setting a uniform the program does not have is a no-op (the driver may
    // drop unused ones), so callers need not track what each shader reads.
    void Set(const char* uniform, const engine::Matrix4& value);
    void Set(const char* uniform, const engine::Vector4& value);
    void Set(const char* uniform, const engine::Vector3& value);
    void Set(const char* uniform, const engine::Vector2& value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, int value);

private:
    GLint Location(const char* uniform);
    GLuint program = 0;
    std::map<std::string, GLint, std::less<>> locations;
};

}  // namespace render
