#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// the spa (not built yet: an empty screen).
class Spaview : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Spaview* create();
    bool init() override;

protected:
    Spaview() = default;
};
