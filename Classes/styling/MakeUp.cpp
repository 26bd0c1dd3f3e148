#include "styling/MakeUp.h"

engine::Scene* MakeUp::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(MakeUp::create());
    return scene;
}

MakeUp* MakeUp::create() {
    auto* layer = new MakeUp();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool MakeUp::init() { return engine::Layer::init(); }
