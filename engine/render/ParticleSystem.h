#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A particle emitter read from a particle property list.
//
// Keys read (all numbers; a missing key reads as 0 unless said otherwise):
//   emitterType (0 gravity, 1 radius), maxParticles, duration (-1, or any negative: endless),
//   particleLifespan(+Variance), angle(+Variance) in degrees anticlockwise from +x,
//   sourcePositionVariancex/y, startParticleSize(+Variance),
//   finishParticleSize(+Variance) (-1: the particle keeps its start size),
//   startColorRed/Green/Blue/Alpha, startColorVarianceRed/..., finishColorRed/...,
//   finishColorVarianceRed/... (0..1),
//   rotationStart/End(+Variance) in degrees clockwise (like a node's rotation),
//   gravity mode: speed(+Variance), gravityx/gravityy, radialAcceleration(+Variance),
//     tangentialAcceleration(+Variance) (positive turns anticlockwise about the source; the
//     variances are read as radialAccelVariance / tangentialAccelVariance, or spelt out in full);
//   radius mode: maxRadius(+Variance) (start radius), minRadius(+minRadiusVariance) (end radius),
//     rotatePerSecond(+Variance) in degrees anticlockwise; particles circle the source itself
//     (the source variance applies to gravity mode only);
//   blendFuncSource/blendFuncDestination (GL enum numbers; default ONE, ONE_MINUS_SRC_ALPHA),
//   textureFileName.
// sourcePositionx/y are ignored: the node's position places the system. textureImageData
// (an embedded picture) is not supported: a file that has only that logs one line, once per
// file name, and draws plain squares of the particle colour.
//
// Picture: textureFileName is looked for next to the particle file first, then by name through
// the texture cache; a picture that cannot be found gives the cache's placeholder and its log
// line.
//
// Blend rule: every texture (and every vertex colour) is premultiplied, so a file that asks for
// straight "over" (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) gets premultiplied "over" (ONE,
// ONE_MINUS_SRC_ALPHA), which draws the same picture. Every other pair is used as the file gives
// it (an additive (SRC_ALPHA, ONE) then weighs the colour by alpha twice, which only softens
// it). setBlendFunc from code is taken as it is.
//
// Emission: rate = maxParticles / particleLifespan particles a second (none when the life span
// is not positive), never more than maxParticles alive at once. Only time within the duration
// counts, so a finite system emits duration x rate particles (fewer when it is full) and a
// duration of 0 emits none. A particle whose drawn life span is not positive is never born.
//
// Space: particles live in the system's own space, measured from the source position (0, 0
// unless setSourcePosition moves it), so moving, scaling or turning the node carries its live
// particles along. Each particle is a square of its size, centred on it, turned by its rotation.
//
// Life: the system is active (emitting) from creation until stopSystem() or the end of its
// duration; its particles play out after that. It is finished when it is no longer active and
// holds no particle; a system marked remove-when-finished then removes itself from its parent
// with cleanup at the end of that update (the scheduler keeps it alive until update returns).
// resetSystem() drops the live particles and starts emitting from the beginning again.
// The per-frame update is scheduled on entering, so it ticks only while the node runs.
//
// Randomness: each new particle draws engine::random32() exactly 19 times, in this order, each
// draw v giving r = v / 2^31 - 1 in [-1, 1) that multiplies the value's variance: life span,
// source x, source y, start red, green, blue, alpha, finish red, green, blue, alpha, start size,
// finish size, start spin, finish spin, angle, then in gravity mode speed, radial and tangential
// acceleration, in radius mode start radius, end radius and turn rate. Colours are clamped to
// 0..1 and sizes to 0..kMaxParticleSize when drawn.
//
// A missing or broken file logs one line naming it and gives a system that emits nothing. A file
// asking for more than kMaxParticles at once gets kMaxParticles (and its rate follows), with one
// line naming it: a count without bound would allocate gigabytes and emit millions in a frame.
// Likewise the sizes (start and finish, and their variances) are taken within +-kMaxParticleSize,
// with one line naming the file: particles each wider than the window cost a frame many times
// over, and sizes near the largest float overflow into infinities when drawn.
//
// Ownership: create() returns an autoreleased node; the parent it is added to keeps it alive.
// The system retains its texture.
class ParticleSystem : public Node {
public:
    enum class Mode { Gravity = 0, Radius = 1 };

    // The most particles a system holds, whatever its file asks (the game's files ask for 400 at
    // most).
    static constexpr int kMaxParticles = 10000;
    // The largest size, and the largest size variance, taken from a file, and the largest size
    // a particle is drawn at, in design units: an eighth of the window's height (the game's files
    // draw 84 at most). A frame's cost grows with the particles' area, so 10,000 of them this
    // large still cost many frames' worth on a software GL driver, but no longer seconds.
    static constexpr float kMaxParticleSize = 128.f;

    // One live particle, as the system keeps it (read-only view for tests and tools).
    struct Particle {
        Vec2 position;  // from the source position, in the system's space
        Color4F color;
        Color4F colorDelta;  // per second
        float size = 0.f;
        float sizeDelta = 0.f;  // per second
        float rotation = 0.f;   // degrees clockwise
        float rotationDelta = 0.f;
        float timeToLive = 0.f;  // seconds left
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0.f;
        float tangentialAccel = 0.f;
        // Radius mode.
        float angle = 0.f;       // radians anticlockwise from +x
        float angleDelta = 0.f;  // radians per second
        float radius = 0.f;
        float radiusDelta = 0.f;  // per second
    };

    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);

    void stopSystem();
    void resetSystem();
    // Emitting (not stopped, and within its duration).
    bool isActive() const;
    // No longer active and no particle left.
    bool isFinished() const;
    void setAutoRemoveOnFinish(bool remove);
    bool isAutoRemoveOnFinish() const;
    std::size_t getParticleCount() const;
    // maxParticles: the most particles alive at once.
    int getTotalParticles() const;
    // Seconds of emission; -1 for an endless system.
    float getDuration() const;
    Mode getEmitterMode() const;
    // Particles emitted per second.
    float getEmissionRate() const;
    const std::vector<Particle>& getParticles() const;
    const BlendFunc& getBlendFunc() const;
    void setBlendFunc(const BlendFunc& blend);
    // The picture particles show; null when the file names none (plain squares).
    Texture2D* getTexture() const;
    // Where new particles start, in the system's own space (0, 0 by default).
    void setSourcePosition(const Vec2& position);
    const Vec2& getSourcePosition() const;

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;
    void onEnter() override;

protected:
    ParticleSystem();
    ~ParticleSystem() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The name the game's code uses for a particle system drawn as textured quads.
using ParticleSystemQuad = ParticleSystem;

}  // namespace engine
