/*
 * Hides a scene change behind one picture that is scaled down and up again. Entering adds the
 * picture and runs a four-step sequence on it: shrink, swap the visible scenes, grow, finish.
 * Leaving removes the picture; the colour given at initialisation plays no part in the sequence.
 */
#include "frame/TransitionRoundFade.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

static_assert(TransitionRoundFade::kPictureTag == -86050082, "the picture's tag is 0xFADEFADE as a signed int");

TransitionRoundFade* TransitionRoundFade::create(float duration, engine::Scene* scene) {
    return create(duration, scene, engine::Color3B(0, 0, 0));
}

TransitionRoundFade* TransitionRoundFade::create(float duration, engine::Scene* scene, const engine::Color3B& colour) {
    auto* transition = new TransitionRoundFade();
    transition->initWithDuration(duration, scene, colour);
    return engine::autoreleased(transition);
}

bool TransitionRoundFade::initWithDuration(float duration, engine::Scene* scene, const engine::Color3B& colour) {
    // The colour is taken over only when the base accepts the scene; otherwise color_ keeps its
    // earlier value.
    if (engine::TransitionScene::initWithDuration(duration, scene))
        color_ = engine::Color4B(colour.r, colour.g, colour.b, 0);
    return true;
}

bool TransitionRoundFade::initWithDuration(float duration, engine::Scene* scene) {
    initWithDuration(duration, scene, engine::Color3B(0, 0, 0));
    return true;
}

void TransitionRoundFade::onEnter() {
    engine::TransitionScene::onEnter();

    engine::Sprite* iris = engine::Sprite::create(kPictureFile);
    const engine::Size& win = engine::Director::getInstance().getWinSize();
    iris->setPosition(win.width / 2, win.height / 2);
    iris->setScale(kOpenScale);
    // The incoming scene stays hidden until the swap at half time; the test covers a transition
    // without one.
    if (engine::Scene* in = getInScene()) in->setVisible(false);
    addChild(iris, kPictureDepth, kPictureTag);

    engine::Node* picture = getChildByTag(kPictureTag);
    // With a duration of 1 second the swap comes at 0.5 and finish() at 1.
    const float half = getDuration() / 2;
    // The closing nullptr marks the end of the variadic list and must stay last.
    picture->runAction(engine::Sequence::create(
        engine::ScaleTo::create(half, kClosedScale), engine::CallFunc::create([this] { hideOutShowIn(); }),
        engine::ScaleTo::create(half, kOpenScale), engine::CallFunc::create([this] { finish(); }), nullptr));
}

void TransitionRoundFade::onExit() {
    engine::TransitionScene::onExit();
    removeChildByTag(kPictureTag, false);
}
