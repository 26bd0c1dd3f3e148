#include "frame/TransitionRoundFade.h"

#include "engine/actions/Actions.h"

TransitionRoundFade* TransitionRoundFade::create(float duration, engine::Scene* scene) {
    auto* t = new TransitionRoundFade();
    t->initWithDuration(duration, scene);
    return engine::autoreleased(t);
}

void TransitionRoundFade::onEnter() {
    engine::TransitionScene::onEnter();
    const float half = getDuration() / 2;
    runAction(engine::Sequence::create(engine::DelayTime::create(half), engine::CallFunc::create([this] { hideOutShowIn(); }),
                                       engine::DelayTime::create(half), engine::CallFunc::create([this] { finish(); })));
}
