#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The celebration layer: a transparent layer a scene adds to itself once and later asks for a
// burst after a delay, either the small burst ("eventPartical1.plist" with "particle 1.mp3") at a
// point of the layer, or the completion burst ("PhaseCompleteParticle.plist" with "PARTICLE.mp3")
// at the middle of the window's top edge.
//
// - One pending burst at most: a request while one is pending replaces the kind and the point,
//   and the burst fires when the first request said, with the newest values (the scheduler keeps
//   one timer per member callback of a node and leaves its first delay standing).
// - Each burst is a particle system added to this layer (small at depth 10000, completion at 9990),
//   scaled by POSX / POSY, and stays there, emitting nothing more once its file's duration ends,
//   until the layer goes with its scene. A burst still pending when the scene goes never fires.
//
// Ownership: create() returns an autoreleased layer; the scene that adds it keeps it alive, and
// callers keep a plain pointer for the scene's life.
class ParticleSetup : public engine::Layer {
public:
    static constexpr int kSmallBurstDepth = 10000;
    static constexpr int kCompletionBurstDepth = 9990;

    static ParticleSetup* create();
    // A new scene holding one new celebration layer.
    static engine::Scene* createScene();
    bool init() override;

    // Asks for one burst `delay` seconds from now (0: at the next frame): the completion burst
    // when `completed`, else the small one at `position` (layer space, design units).
    void ResetParticle(bool completed, engine::Vec2 position, float delay);
    // The burst itself, run by the one-shot timer ResetParticle sets.
    void ResetTimer(float dt);

    bool isLevelCompleted = false;

protected:
    ParticleSetup() = default;

private:
    engine::Vec2 burstPosition_;
};
