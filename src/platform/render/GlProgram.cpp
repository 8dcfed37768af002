/*
 * Turns a pair of GLSL sources into a linked program and sets its uniforms by name. Build compiles
 * both stages, links them and only then replaces the held program; each Set finds its location
 * through the name cache. The glUniform calls act on the program in use, so Use must come before
 * Set.
 */
#include "platform/render/GlProgram.h"

#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {

GLuint Compile(GLenum stage, const char* source, const char* name, std::string& error) {
    GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the buffer non-empty and zero-terminated even when the driver
        // reports a length of 0.
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        gl.GetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                " shader does not compile: " + log.data();
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program) gl.DeleteProgram(program);
}

// The source is left with program 0, which its destructor skips, so the handle is deleted once.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : program(std::exchange(other.program, 0)), locations(std::move(other.locations)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (program) gl.DeleteProgram(program);
        program = std::exchange(other.program, 0);
        locations = std::move(other.locations);
    }
    return *this;
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return false;
    }
    GLuint linked = gl.CreateProgram();
    gl.AttachShader(linked, vs);
    gl.AttachShader(linked, fs);
    gl.LinkProgram(linked);
    // Shaders deleted while attached are only flagged; GL frees them with the program, so both
    // link outcomes release them.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetProgramiv(linked, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1, '\0');
        gl.GetProgramInfoLog(linked, length, nullptr, log.data());
        error = std::string(name) + " shader does not link: " + log.data();
        gl.DeleteProgram(linked);
        return false;
    }
    // Reached only after a successful link, so a failed rebuild leaves the old program and its
    // cached locations in place.
    if (program) gl.DeleteProgram(program);
    program = linked;
    // Locations belong to one linked program; the same name may have a different number in the new
    // one.
    locations.clear();
    return true;
}

void GlProgram::Use() const { gl.UseProgram(program); }

GLint GlProgram::Location(const char* uniform) {
    auto it = locations.find(std::string_view(uniform));
    if (it != locations.end()) return it->second;
    GLint location = gl.GetUniformLocation(program, uniform);
    // A result of -1 is cached too, so an absent uniform costs one driver query, not one per Set.
    locations.emplace(uniform, location);
    return location;
}

void GlProgram::Set(const char* u, const engine::Matrix4& v) {
    if (GLint l = Location(u); l >= 0) gl.UniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const engine::Vector4& v) {
    if (GLint l = Location(u); l >= 0) gl.Uniform4fv(l, 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const engine::Vector3& v) {
    if (GLint l = Location(u); l >= 0) gl.Uniform3fv(l, 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, const engine::Vector2& v) {
    if (GLint l = Location(u); l >= 0) gl.Uniform2fv(l, 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* u, float v) {
    if (GLint l = Location(u); l >= 0) gl.Uniform1f(l, v);
}
void GlProgram::Set(const char* u, int v) {
    if (GLint l = Location(u); l >= 0) gl.Uniform1i(l, v);
}

}  // namespace render
