// The idle hair salon drawn by our engine against SDL2's OpenGL renderer drawing the same quads,
// frame by frame in the same iterations.
//
// The quads are those our renderer sends for one salon frame, taken with its batch observer:
// - "same quads": the very batches our engine draws now (pictures trimmed to what shows, opaque
//   ones unblended), drawn through SDL_RenderGeometry with the same textures and blending;
// - "whole quads": the batches drawn with none of the engine's savings, one whole rectangle per
//   sprite and every one blended, as a plain SDL program would draw the scene.
// Our side runs whole frames of the salon (timers, actions, particles and the draw); SDL's side
// only draws the quads taken. Both wait for GL with glFinish inside the measured time.
//
// Counters: each side's mean frame time, their ratio (ours over SDL's), and the fragments one
// frame fills on each side (the driver's samples-passed count).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "BenchContext.h"
#include "SalonRig.h"
#include "engine/render/DrawSavings.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"

namespace {

using bench::Clock;

struct TakenBatch {
    engine::RefPtr<engine::Texture2D> texture;
    engine::BlendFunc blend;
    std::vector<engine::Quad> quads;
};

// One frame's batches, drawn with the given savings.
std::vector<TakenBatch> takeBatches(bench::SalonRig& rig, const engine::DrawSavings& savings) {
    std::vector<TakenBatch> batches;
    engine::Renderer* renderer = rig.renderer();
    renderer->setSavings(savings);
    renderer->setBatchObserver(
        [&](const engine::Quad* quads, std::size_t count, engine::Texture2D* texture, engine::BlendFunc blend) {
            batches.push_back(
                {engine::RefPtr<engine::Texture2D>(texture), blend, std::vector<engine::Quad>(quads, quads + count)});
        });
    rig.frame();
    renderer->setBatchObserver(nullptr);
    renderer->setSavings(engine::DrawSavings());
    return batches;
}

SDL_BlendFactor sdlFactor(uint32_t gl) {
    switch (gl) {
        case GL_ZERO: return SDL_BLENDFACTOR_ZERO;
        case GL_ONE: return SDL_BLENDFACTOR_ONE;
        case GL_SRC_COLOR: return SDL_BLENDFACTOR_SRC_COLOR;
        case GL_ONE_MINUS_SRC_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case GL_SRC_ALPHA: return SDL_BLENDFACTOR_SRC_ALPHA;
        case GL_ONE_MINUS_SRC_ALPHA: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case GL_DST_COLOR: return SDL_BLENDFACTOR_DST_COLOR;
        case GL_ONE_MINUS_DST_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        case GL_DST_ALPHA: return SDL_BLENDFACTOR_DST_ALPHA;
        default: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
}

SDL_BlendMode sdlBlend(const engine::BlendFunc& blend) {
    if (blend == engine::BlendFunc::opaque()) return SDL_BLENDMODE_NONE;
    const SDL_BlendFactor src = sdlFactor(blend.src), dst = sdlFactor(blend.dst);
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
}

// SDL2's OpenGL renderer on a hidden window, holding the taken batches as SDL vertices.
class SdlSalon {
public:
    explicit SdlSalon(const std::vector<TakenBatch>& batches) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // our textures filter linearly
        renderer_ = bench::openSdlGlRenderer(768, 1024, window_);
        if (!renderer_) {
            error_ = SDL_GetError();
            return;
        }
        for (const TakenBatch& b : batches) {
            Batch batch;
            batch.texture = textureFor(b.texture.get());
            batch.blend = sdlBlend(b.blend);
            for (const engine::Quad& q : b.quads) {
                const auto first = static_cast<int>(batch.vertices.size());
                for (const engine::QuadVertex* v : {&q.bottomLeft, &q.bottomRight, &q.topLeft, &q.topRight}) {
                    // SDL's y runs down from the top of the window.
                    batch.vertices.push_back({{v->position.x, 1024.f - v->position.y},
                                              {v->color.r, v->color.g, v->color.b, v->color.a},
                                              {v->texCoord.x, v->texCoord.y}});
                }
                for (int k : {0, 1, 2, 2, 1, 3}) batch.indices.push_back(first + k);
            }
            batches_.push_back(std::move(batch));
        }
    }
    ~SdlSalon() {
        for (auto& entry : textures_) SDL_DestroyTexture(entry.second);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    SdlSalon(const SdlSalon&) = delete;
    SdlSalon& operator=(const SdlSalon&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (Batch& b : batches_) {
            SDL_SetTextureBlendMode(b.texture, b.blend);
            SDL_RenderGeometry(renderer_, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.data(), static_cast<int>(b.indices.size()));
        }
        SDL_RenderFlush(renderer_);
        glFinish();  // SDL's context is current after its flush
    }
    unsigned long long fragments() {
        SDL_RenderFlush(renderer_);
        return bench::fragmentsOf([this] { draw(); });
    }

private:
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    SDL_Texture* textureFor(engine::Texture2D* texture) {
        auto found = textures_.find(texture);
        if (found != textures_.end()) return found->second;
        SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                              texture->getPixelsWide(), texture->getPixelsHigh());
        if (made) SDL_UpdateTexture(made, nullptr, texture->getPixels().data(), texture->getPixelsWide() * 4);
        textures_[texture] = made;
        return made;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<engine::Texture2D*, SDL_Texture*> textures_;
    std::vector<Batch> batches_;
    std::string error_;
};

void BM_SalonFrameVsSdl(benchmark::State& state) {
    bench::SalonRig rig(true);
    if (!rig.ready(true)) {
        state.SkipWithError("no offscreen GL context on this machine, or the salon did not start");
        return;
    }
    const bool whole = state.range(0) == 1;
    SdlSalon sdl(takeBatches(rig, whole ? engine::DrawSavings::none() : engine::DrawSavings()));
    if (!sdl.ok()) {
        state.SkipWithError(("SDL's OpenGL renderer is unavailable: " + sdl.error()).c_str());
        return;
    }
    double oursSeconds = 0, theirsSeconds = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rig.frame();
        const auto t1 = Clock::now();
        sdl.draw();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        theirsSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    state.SetLabel(whole ? "SDL draws whole quads" : "SDL draws the same quads");
    state.counters["engine_ms"] = oursSeconds * 1000 / frames;
    state.counters["sdl_ms"] = theirsSeconds * 1000 / frames;
    state.counters["engine_over_sdl"] = theirsSeconds > 0 ? oursSeconds / theirsSeconds : 0;
    state.counters["sdl_fragments"] = static_cast<double>(sdl.fragments());
    state.counters["fragments"] = static_cast<double>(rig.fragmentsPerFrame());
}
BENCHMARK(BM_SalonFrameVsSdl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
