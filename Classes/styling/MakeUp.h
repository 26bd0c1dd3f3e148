#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
}

// The make-up scene (not built yet: an empty screen). Like every activity it binds the back key
// 1.0 s after entry; the back key returns to the level map through a 1.0 s iris.
//
// Ownership: the scene from createScene owns the layer.
class MakeUp : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MakeUp* create();
    bool init() override;

    void EnabledKeyBack(float dt = 0);
    void onKeyReleased(int keyCode, engine::Event* event) override;

protected:
    MakeUp() = default;
};
