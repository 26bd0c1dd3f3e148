#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

// Stand-in until the frame's celebration layer lands.
class ParticleSetup : public engine::Layer {
public:
    static ParticleSetup* create();
    void ResetParticle(bool completed, engine::Vec2 position, float delay);
    void ResetTimer(float dt = 0);

protected:
    ParticleSetup() = default;

private:
    bool isLevelCompleted = false;
    engine::Vec2 burstPosition;
};
