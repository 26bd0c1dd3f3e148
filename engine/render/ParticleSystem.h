#pragma once

#include <memory>
#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A particle emitter read from a particle property list (the common key set: emitterType 0
// gravity / 1 radius, maxParticles, duration (-1 endless), particleLifespan(+Variance), angle,
// speed, gravityx/y, radial and tangential acceleration, start/finish size, colour and spin with
// their variances, radius-mode fields, sourcePositionVariancex/y, blendFuncSource/Destination,
// textureFileName). Particles live in the system's own space and move with it.
//
// - A finite system (duration >= 0) emits for its duration; once its last particle has died it
//   is finished, and a system marked remove-when-finished then removes itself from its parent
//   (with cleanup) at the end of that update.
// - stopSystem() stops emission at once; live particles play out. resetSystem() restarts it.
// - A missing or broken file logs one line naming it and gives a system that emits nothing.
// - Random values come from engine::random32(), so tests can script them.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);

    void stopSystem();
    void resetSystem();
    // Emitting (not stopped, and within its duration).
    bool isActive() const;
    void setAutoRemoveOnFinish(bool remove);
    bool isAutoRemoveOnFinish() const;
    std::size_t getParticleCount() const;
    int getTotalParticles() const;
    float getDuration() const;
    const BlendFunc& getBlendFunc() const;
    void setBlendFunc(const BlendFunc& blend);
    Texture2D* getTexture() const;
    // Where new particles start, in the system's own space (0, 0 by default).
    void setSourcePosition(const Vec2& position);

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
