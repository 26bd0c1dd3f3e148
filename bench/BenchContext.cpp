#include "BenchContext.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace bench {

engine::GLContext* sharedContext() {
    static std::unique_ptr<engine::GLContext> instance = [] {
        engine::Log::setStderrEnabled(false);
        auto made = engine::GLContext::create(engine::GLContextMode::Offscreen, 768, 1024);
        engine::Log::setStderrEnabled(true);
        return made;
    }();
    return instance.get();
}

unsigned beginFragmentCount() {
    if (!engine::GLContext::isGLAvailable()) return 0;
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    return query;
}

unsigned long long endFragmentCount(unsigned query) {
    if (!query) return 0;
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 passed = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &passed);  // waits for the draws to finish
    glDeleteQueries(1, &query);
    return passed;
}

}  // namespace bench
