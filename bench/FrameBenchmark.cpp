// One frame of the hair salon's heaviest kind: about two hundred rotated, tinted, half-transparent
// strands (a 30 x 361 picture each) over a full-window background, drawn offscreen through our
// renderer and sprites, and the same quads through SDL2's own renderer (software on a surface,
// and OpenGL on a hidden window), so the two can be compared in one run.
//
// Every frame sways each strand a little, as the finger does, so transforms are rebuilt each
// time on both sides. GL work is waited for (glFinish) inside the measured time on both GL paths.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "BenchContext.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr int kStrands = 200;
constexpr int kStrandWidth = 30;
constexpr int kStrandHeight = 361;

// A strand: a soft-edged band that tapers to its tip (straight alpha).
engine::Image strandPicture() {
    engine::Image image(kStrandWidth, kStrandHeight);
    for (int y = 0; y < kStrandHeight; ++y) {
        const float v = static_cast<float>(y) / (kStrandHeight - 1);  // 0 at the tip (top row)
        const float half = 2.f + 12.f * std::sqrt(v);
        for (int x = 0; x < kStrandWidth; ++x) {
            const float off = std::fabs(x + 0.5f - kStrandWidth / 2.f);
            const float a = std::fmin(std::fmax(half - off, 0.f), 1.f);
            const auto shade = static_cast<uint8_t>(170 + 80 * std::sin(x * 0.9f));
            image.setPixel(x, y, engine::Color4B(shade, shade, shade, static_cast<uint8_t>(235 * a)));
        }
    }
    return image;
}

engine::Image backgroundPicture() {
    engine::Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y,
                           engine::Color4B(static_cast<uint8_t>(x / 3), static_cast<uint8_t>(y / 4),
                                           static_cast<uint8_t>(128 + ((x ^ y) & 63)), 255));
    return image;
}

// Where each strand stands, its turn and tint: fixed, so every run draws the same frame.
struct StrandPlace {
    float x, y, rotation;
    uint8_t r, g, b, opacity;
};

std::vector<StrandPlace> strandPlaces() {
    std::vector<StrandPlace> places;
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.f;
    };
    for (int i = 0; i < kStrands; ++i) {
        const float angle = 3.14159265f * (0.15f + 0.7f * static_cast<float>(i) / kStrands);
        places.push_back({kWidth / 2 - 260 * std::cos(angle), 560 + 200 * std::sin(angle) * next(),
                          -70.f + 140.f * static_cast<float>(i) / kStrands + 10.f * next(),
                          static_cast<uint8_t>(150 + 100 * next()), static_cast<uint8_t>(80 + 100 * next()),
                          static_cast<uint8_t>(40 + 60 * next()), static_cast<uint8_t>(150 + 105 * next())});
    }
    return places;
}

float sway(int frame, int strand) { return 4.f * std::sin(0.1f * static_cast<float>(frame) + 0.3f * strand); }

engine::GLContext* context() { return bench::sharedContext(); }

// --- our renderer ---

class EngineFrame {
public:
    EngineFrame() : renderer_(engine::Size(kWidth, kHeight)), places_(strandPlaces()) {
        root_ = engine::Node::create();
        root_->retain();
        engine::Sprite* background =
            engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(backgroundPicture()));
        background->setAnchorPoint(engine::Vec2(0, 0));
        root_->addChild(background);
        engine::Texture2D* strand = engine::Texture2D::createWithImage(strandPicture());
        for (const StrandPlace& p : places_) {
            engine::Sprite* sprite = engine::Sprite::createWithTexture(strand);
            sprite->setAnchorPoint(engine::Vec2(0.5f, 0.f));  // turns about its root
            sprite->setPosition(p.x, p.y);
            sprite->setRotation(p.rotation);
            sprite->setColor(engine::Color3B(p.r, p.g, p.b));
            sprite->setOpacity(p.opacity);
            root_->addChild(sprite);
            strands_.push_back(sprite);
        }
        engine::AutoreleasePool::current().drain();
    }
    ~EngineFrame() { root_->release(); }

    void draw(int frame) {
        context()->makeCurrent();
        for (int i = 0; i < kStrands; ++i) strands_[i]->setRotation(places_[i].rotation + sway(frame, i));
        renderer_.beginFrame();
        root_->visit(&renderer_, engine::AffineTransform::identity());
        renderer_.endFrame();
        glFinish();
    }
    unsigned drawCalls() const { return renderer_.getDrawCallCount(); }
    unsigned quads() const { return renderer_.getQuadCount(); }

private:
    engine::Renderer renderer_;
    std::vector<StrandPlace> places_;
    engine::Node* root_ = nullptr;
    std::vector<engine::Sprite*> strands_;  // children of root_
};

// --- SDL2's renderer ---

enum class SdlDriver { Software, OpenGL };

class SdlFrame {
public:
    explicit SdlFrame(SdlDriver driver) : driver_(driver), places_(strandPlaces()) {
        // Our textures filter linearly; SDL's would sample the nearest texel by default.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (driver == SdlDriver::Software) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        } else {
            if (!SDL_WasInit(SDL_INIT_VIDEO)) {
                SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
                SDL_InitSubSystem(SDL_INIT_VIDEO);
                ownsVideo_ = true;
            }
            renderer_ = bench::openSdlGlRenderer(kWidth, kHeight, window_);
        }
        if (!renderer_) {
            error_ = SDL_GetError();
            return;
        }
        background_ = textureOf(backgroundPicture());
        strand_ = textureOf(strandPicture());
        SDL_SetTextureBlendMode(strand_, SDL_BLENDMODE_BLEND);
    }
    ~SdlFrame() {
        if (strand_) SDL_DestroyTexture(strand_);
        if (background_) SDL_DestroyTexture(background_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
        if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    void draw(int frame) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, background_, nullptr, nullptr);
        for (int i = 0; i < kStrands; ++i) {
            const StrandPlace& p = places_[i];
            SDL_SetTextureColorMod(strand_, p.r, p.g, p.b);
            SDL_SetTextureAlphaMod(strand_, p.opacity);
            // SDL's y runs down: the strand's root (its bottom middle) sits at the design point.
            const SDL_FRect where{p.x - kStrandWidth / 2.f, kHeight - p.y - kStrandHeight,
                                  static_cast<float>(kStrandWidth), static_cast<float>(kStrandHeight)};
            const SDL_FPoint root{kStrandWidth / 2.f, static_cast<float>(kStrandHeight)};
            SDL_RenderCopyExF(renderer_, strand_, nullptr, &where, p.rotation + sway(frame, i), &root, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer_);
        if (driver_ == SdlDriver::OpenGL) glFinish();  // SDL's context is current after its flush
    }

private:
    SDL_Texture* textureOf(const engine::Image& image) {
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                                 image.getWidth(), image.getHeight());
        if (texture) SDL_UpdateTexture(texture, nullptr, image.getData().data(), image.getWidth() * 4);
        return texture;
    }

    SdlDriver driver_;
    std::vector<StrandPlace> places_;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* background_ = nullptr;
    SDL_Texture* strand_ = nullptr;
    bool ownsVideo_ = false;
    std::string error_;
};

// --- benchmarks ---

void BM_EngineFrame(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no offscreen GL context on this machine");
        return;
    }
    EngineFrame frame;
    int n = 0;
    for (auto _ : state) frame.draw(n++);
    state.counters["draw_calls"] = frame.drawCalls();
    state.counters["quads"] = frame.quads();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_SdlFrame(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no offscreen GL context on this machine");
        return;
    }
    SdlFrame frame(static_cast<SdlDriver>(state.range(0)));
    if (!frame.ok()) {
        state.SkipWithError(("SDL renderer unavailable: " + frame.error()).c_str());
        return;
    }
    int n = 0;
    for (auto _ : state) frame.draw(n++);
    state.SetLabel(state.range(0) == 0 ? "software" : "opengl");
}
BENCHMARK(BM_SdlFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Both renderers in turn, frame by frame, in the same iterations: the counters give each one's
// mean frame time, their ratio (ours over SDL's) and our draw calls per frame.
void BM_EngineVsSdl(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no offscreen GL context on this machine");
        return;
    }
    EngineFrame ours;
    SdlFrame theirs(static_cast<SdlDriver>(state.range(0)));
    if (!theirs.ok()) {
        state.SkipWithError(("SDL renderer unavailable: " + theirs.error()).c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, theirsSeconds = 0;
    int n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.draw(n);
        const auto t1 = Clock::now();
        theirs.draw(n);
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        theirsSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++n;
    }
    state.SetLabel(state.range(0) == 0 ? "vs SDL software" : "vs SDL opengl");
    state.counters["engine_ms"] = benchmark::Counter(oursSeconds * 1000 / n);
    state.counters["sdl_ms"] = benchmark::Counter(theirsSeconds * 1000 / n);
    state.counters["engine_over_sdl"] = benchmark::Counter(theirsSeconds > 0 ? oursSeconds / theirsSeconds : 0);
    state.counters["draw_calls"] = ours.drawCalls();
}
BENCHMARK(BM_EngineVsSdl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
