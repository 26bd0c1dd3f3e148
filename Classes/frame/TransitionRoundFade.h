#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

// Stand-in until the frame's iris lands: the same timing (swap at half time, done at the end).
class TransitionRoundFade : public engine::TransitionScene {
public:
    static TransitionRoundFade* create(float duration, engine::Scene* scene);
    void onEnter() override;

protected:
    TransitionRoundFade() = default;
};
