/*
 * Small helpers the styling scenes call from their touch code for sounds, bursts, hit tests,
 * wiggles and the exit to another scene. They keep no state of their own: whether a compliment may
 * play is read from the gate node's running actions, and leaving switches off the director's
 * shared event dispatcher.
 */
#include "styling/StylingPlay.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "frame/Globals.h"
#include "frame/ParticleSetup.h"
#include "frame/SceneHelpers.h"
#include "frame/TransitionRoundFade.h"

void ComplimentBehindGate(engine::Node* gate, const char* const (&clips)[7]) {
    // Any action on the gate counts, not just the delay started below, so an animation run on that
    // node also mutes the voice.
    if (!gate || gate->getNumberOfRunningActions() > 0) return;
    gate->runAction(engine::DelayTime::create(2.0f));
    PlayEffectOnce(clips[engine::random32() % 7]);
}

void PlaySparkle() {
    static const char* const kSparkles[4] = {"Sparkle 1.mp3", "Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3"};
    // The mask covers indexes 0 to 3 because four is a power of two.
    PlayEffectOnce(kSparkles[engine::random32() & 3]);
}

void BurstAt(ParticleSetup* layer, engine::Vec2 design) {
    if (layer) layer->ResetParticle(false, engine::Vec2(design.x * POSX(), design.y * POSY()), 0);
}

bool IsHit(const engine::Node* node, engine::Vec2 point) { return node && node->getBoundingBox().containsPoint(point); }

engine::Action* WiggleForever(float first, float second) {
    return engine::RepeatForever::create(engine::Sequence::create(engine::RotateTo::create(0.5f, first),
                                                                  engine::RotateTo::create(0.5f, second), nullptr));
}

void StandStill(engine::Node* node) {
    if (!node) return;
    node->stopAllActions();
    // Stopping a rotation leaves the node at the angle it had reached, hence the reset.
    node->setRotation(0);
}

engine::Sequence* LeavingPress() {
    const float m = AverageScale();
    return engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.9f * m), engine::ScaleTo::create(0.5f, m), nullptr);
}

void LeaveByButton(engine::Node* button, bool silence, engine::Scene* (*makeNext)()) {
    if (silence) engine::AudioEngine::getInstance().stopAllEffects();
    TapSound();
    if (button) button->runAction(LeavingPress());
    engine::Director& director = engine::Director::getInstance();
    director.getEventDispatcher().setEnabled(false);
    director.replaceScene(TransitionRoundFade::create(1.0f, makeNext()));
}
