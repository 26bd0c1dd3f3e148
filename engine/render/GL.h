#pragma once

// The one place the engine and the game include OpenGL from. We link libGL directly and take the
// GL 2.0+ entry points (shaders, buffers, framebuffer objects) as prototypes: under the Debian
// GL dispatch library these calls reach whichever context is current, whether SDL or EGL made it,
// so no loader table is needed.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

namespace engine {

// Logs every pending GL error as one line naming the call and its place; returns whether there
// was any. Used through the macros below.
bool checkGLError(const char* what, const char* file, int line);

}  // namespace engine

// Debug builds check each wrapped call; release builds only run it.
#ifndef NDEBUG
#define CHECK_GL(call)                                     \
    do {                                                   \
        call;                                              \
        ::engine::checkGLError(#call, __FILE__, __LINE__); \
    } while (0)
#define CHECK_GL_ERROR_DEBUG() ::engine::checkGLError("previous GL calls", __FILE__, __LINE__)
#else
#define CHECK_GL(call) \
    do {               \
        call;          \
    } while (0)
#define CHECK_GL_ERROR_DEBUG() ((void)0)
#endif
