#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// the photo booth (not built yet: an empty screen).
class CameraView : public engine::Layer {
public:
    static engine::Scene* createScene();
    static CameraView* create();
    bool init() override;

protected:
    CameraView() = default;
};
