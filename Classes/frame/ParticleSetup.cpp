/*
 * Plays a celebration sound and particle burst after a delay. ResetParticle only records what is
 * wanted and starts a one-shot timer; ResetTimer later reads those members and adds the burst to
 * the layer. Since the members are read when the timer fires, changing them in between changes the
 * pending burst.
 */
#include "frame/ParticleSetup.h"

#include <new>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frame/Globals.h"

ParticleSetup* ParticleSetup::create() {
    auto* layer = new (std::nothrow) ParticleSetup();
    if (!layer) return nullptr;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

engine::Scene* ParticleSetup::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (ParticleSetup* layer = create()) scene->addChild(layer);
    return scene;
}

bool ParticleSetup::init() { return engine::Layer::init(); }

void ParticleSetup::ResetParticle(bool completed, engine::Vec2 position, float delay) {
    ENGINE_LOGD("ParticleSetup", "isLevelCompleted===%d", isLevelCompleted ? 1 : 0);
    isLevelCompleted = completed;
    burstPosition_ = position;
    // The kind and point travel through the members because the timer callback receives nothing
    // but the elapsed time.
    scheduleOnce(&ParticleSetup::ResetTimer, delay);
}

void ParticleSetup::ResetTimer(float) {
    const char* sound = isLevelCompleted ? "PARTICLE.mp3" : "particle 1.mp3";
    const char* file = isLevelCompleted ? "PhaseCompleteParticle.plist" : "eventPartical1.plist";
    engine::AudioEngine::getInstance().playEffect(sound, false, 1.0f, 0.0f, 1.0f);

    engine::ParticleSystem* burst = engine::ParticleSystemQuad::create(file);
    // The sound has already started by now, so a burst that cannot be created is heard but not
    // seen.
    if (!burst) return;
    burst->setScale(POSX(), POSY());
    if (isLevelCompleted) {
        const engine::Size& win = engine::Director::getInstance().getWinSize();
        // burstPosition_ plays no part here: in a 768 x 1024 window the completion burst sits at
        // (384, 1024).
        burst->setPosition(win.width / 2, win.height);
        addChild(burst, kCompletionBurstDepth);
    } else {
        burst->setPosition(burstPosition_);
        addChild(burst, kSmallBurstDepth);
    }
}
