#include "frame/ParticleSetup.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"

ParticleSetup* ParticleSetup::create() {
    auto* p = new ParticleSetup();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    return engine::autoreleased(p);
}

void ParticleSetup::ResetParticle(bool completed, engine::Vec2 position, float delay) {
    ENGINE_LOGD("ParticleSetup", "isLevelCompleted===%d", isLevelCompleted ? 1 : 0);
    isLevelCompleted = completed;
    burstPosition = position;
    scheduleOnce(&ParticleSetup::ResetTimer, delay);
}

void ParticleSetup::ResetTimer(float) {
    engine::AudioEngine::getInstance().playEffect(isLevelCompleted ? "PARTICLE.mp3" : "particle 1.mp3", false, 1, 0, 1);
    engine::ParticleSystem* p =
        engine::ParticleSystem::create(isLevelCompleted ? "PhaseCompleteParticle.plist" : "eventPartical1.plist");
    p->setScale(POSX(), POSY());
    const engine::Size win = engine::Director::getInstance().getWinSize();
    p->setPosition(isLevelCompleted ? engine::Vec2(win.width / 2, win.height) : burstPosition);
    addChild(p, isLevelCompleted ? 9990 : 10000);
}
