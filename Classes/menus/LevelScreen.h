#pragma once
// Stand-in until the level map lands on main; removed before the branch is finished.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class LevelScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LevelScreen* create();

protected:
    LevelScreen() = default;
};
