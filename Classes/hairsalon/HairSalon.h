#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// the hair salon (not built yet: an empty screen).
class HairSalon : public engine::Layer {
public:
    static engine::Scene* createScene();
    static HairSalon* create();
    bool init() override;

protected:
    HairSalon() = default;
};
