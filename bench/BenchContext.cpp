/*
 * Gives the benchmarks one shared offscreen context, an SDL renderer and a fragment counter. A
 * count runs between a begin and an end call with the same context current. The scene helpers draw
 * on the shared context, so callers must first have seen sharedContext() return non-null.
 */
#include "BenchContext.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/scene/Director.h"

namespace bench {

engine::GLContext* sharedContext() {
    // Made on the first call only: a failed creation stays null and is not retried. Stderr logging
    // is on afterwards, even if it was off before.
    static std::unique_ptr<engine::GLContext> instance = [] {
        engine::Log::setStderrEnabled(false);
        auto made = engine::GLContext::create(engine::GLContextMode::Offscreen, 768, 1024);
        engine::Log::setStderrEnabled(true);
        return made;
    }();
    return instance.get();
}

SDL_Renderer* openSdlGlRenderer(int width, int height, SDL_Window*& window) {
    window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengl") == 0) index = i;
    }
    // The window may exist even when this gives null, and is still the caller's to destroy.
    return window && index >= 0 ? SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED) : nullptr;
}

// GL never generates query name 0, so 0 marks "no query" and endFragmentCount answers 0 for it.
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

void drawFinishedFrame() {
    sharedContext()->makeCurrent();
    engine::Director::getInstance().drawScene();
    glFinish();
}

unsigned long long fragmentsOfSceneFrame() {
    sharedContext()->makeCurrent();
    return fragmentsOf([] { engine::Director::getInstance().drawScene(); });
}

}  // namespace bench
