#pragma once

#include "engine/render/GLContext.h"

struct SDL_Renderer;
struct SDL_Window;

namespace bench {

// The one offscreen GL context every benchmark of this binary draws with. Only one context may
// live at a time, so benchmarks share this one instead of each making its own; it lives until
// the process ends. Null when the machine cannot give one.
engine::GLContext* sharedContext();

// SDL2's own OpenGL renderer on a new hidden window of the size (SDL's video must be up); null
// when SDL cannot give one. The caller destroys both.
SDL_Renderer* openSdlGlRenderer(int width, int height, SDL_Window*& window);

// Fragments that passed while `draw` ran on the current context (the driver's samples-passed
// query); waits for the GPU. 0 without GL.
template <typename Draw>
unsigned long long fragmentsOf(Draw&& draw);

// The query behind fragmentsOf, split so the template stays small.
unsigned beginFragmentCount();
unsigned long long endFragmentCount(unsigned query);

// The running scene's frame drawn on the shared context and finished, so a timed frame pays for
// its own drawing and none of an earlier one's.
void drawFinishedFrame();

// Fragments the running scene's frame passes, drawn on the shared context.
unsigned long long fragmentsOfSceneFrame();

template <typename Draw>
unsigned long long fragmentsOf(Draw&& draw) {
    const unsigned query = beginFragmentCount();
    draw();
    return endFragmentCount(query);
}

}  // namespace bench
