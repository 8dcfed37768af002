/*
 * One macro list drives both halves of a table of OpenGL entry points: expanded here it declares
 * the typed pointers, and expanded in the definition of Load it looks each one up by its symbol
 * name. Code in the render namespace then reaches the driver through one global object, so a call
 * such as gl.Clear(mask) is an indirect call through a member. The pointers are null until Load
 * fills them, so Load has to succeed before a program or mesh is built.
 */
#pragma once
// The OpenGL 3.3 core functions the renderer calls, loaded through SDL from
// the current context (no loader library needed: the list is short and SDL
// already knows how to find the driver's entry points). Call Load once after
// the context is made current; then use `gl.Clear(...)` and so on.
#include <string>

#include <GL/glcorearb.h>

namespace render {

// X is a macro supplied by whoever expands the list; it is applied to each row with the pointer
// type from glcorearb.h, the member name and the exported symbol. Adding a row is enough to both
// declare and load a function, because both expansions read the same rows. Row order is also
// lookup order, so it decides which missing function gets reported. The whole list is one logical
// line: a row in the middle that loses its trailing backslash ends the macro there and leaves the
// remaining rows as stray code.
#define CITY_GL_FUNCTIONS(X)                                                 \
    X(PFNGLGETSTRINGPROC, GetString, glGetString)                            \
    X(PFNGLGETERRORPROC, GetError, glGetError)                               \
    X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                      \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)                               \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                         \
    X(PFNGLCLEARPROC, Clear, glClear)                                        \
    X(PFNGLENABLEPROC, Enable, glEnable)                                     \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                  \
    X(PFNGLBLENDFUNCPROC, BlendFunc, glBlendFunc)                            \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                            \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                            \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace)                               \
    X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                            \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset, glPolygonOffset)                \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                         \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                      \
    X(PFNGLREADBUFFERPROC, ReadBuffer, glReadBuffer)                         \
    X(PFNGLDRAWBUFFERPROC, DrawBuffer, glDrawBuffer)                         \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                      \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)       \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                   \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation) \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                      \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)    \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation) \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)       \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv)                         \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv)                         \
    X(PFNGLUNIFORM2FVPROC, Uniform2fv, glUniform2fv)                         \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                            \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                            \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)          \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)          \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays) \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                         \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                         \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                         \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)             \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, glVertexAttribDivisor)             \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                         \
    X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                   \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced, glDrawElementsInstanced)       \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)          \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)          \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)    \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D)          \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer) \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)       \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)       \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage)             \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)             \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)          \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                      \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                      \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                         \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                \
    X(PFNGLTEXPARAMETERFVPROC, TexParameterfv, glTexParameterfv)             \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)             \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)

// Holds nothing but function addresses, so copying it copies pointers and nothing has to be
// released. On Windows the addresses may depend on the context that was current when they were
// fetched, so moving to a different context can call for another Load.
struct GlApi {
// Turns a row into a data member: the glClear row becomes PFNGLCLEARPROC Clear = nullptr. The
// symbol column is not needed for the declaration and is ignored.
#define CITY_GL_MEMBER(type, member, symbol) type member = nullptr;
    // The helper macro is undefined straight after use so it does not leak into including files,
    // while CITY_GL_FUNCTIONS stays defined because Load expands it again.
    CITY_GL_FUNCTIONS(CITY_GL_MEMBER)
#undef CITY_GL_MEMBER

    // Resolves every function; false, naming the first missing one, when the
    // driver lacks it (an OpenGL older than 3.3).
    bool Load(std::string& error);
};

// Only declared here; the single definition is in GlApi.cpp, so including files share one table
// and one Load serves them all.
extern GlApi gl;

}  // namespace render
