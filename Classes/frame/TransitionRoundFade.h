#pragma once
// Stand-in until the iris transition lands on main; removed before the branch is finished.
#include "engine/scene/TransitionScene.h"

class TransitionRoundFade : public engine::TransitionScene {
public:
    static TransitionRoundFade* create(float duration, engine::Scene* scene);
    void onEnter() override;

protected:
    TransitionRoundFade() = default;
};
