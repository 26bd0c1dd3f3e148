#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// the dress-up scene (not built yet: an empty screen).
class Dressup : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Dressup* create();
    bool init() override;

protected:
    Dressup() = default;
};
