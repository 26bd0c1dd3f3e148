#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// the make-up scene (not built yet: an empty screen).
class MakeUp : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MakeUp* create();
    bool init() override;

protected:
    MakeUp() = default;
};
