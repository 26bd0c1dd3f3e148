#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The splash screen: the first scene the game runs.
class SplashActivity : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SplashActivity* create();
    bool init() override;

protected:
    SplashActivity() = default;
};
