#include "engine/render/GL.h"

#include "engine/base/Log.h"

namespace engine {

bool checkGLError(const char* what, const char* file, int line) {
    bool any = false;
    // glGetError keeps one flag per error kind; a handful of reads empties them all. The bound
    // stops a loop on a context that reports errors without end (a lost context).
    for (int i = 0; i < 8; ++i) {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        any = true;
        ENGINE_LOGE("GL", "GL error 0x%04x after %s at %s:%d", error, what, file, line);
    }
    return any;
}

}  // namespace engine
