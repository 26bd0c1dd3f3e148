#include "styling/Dressup.h"

engine::Scene* Dressup::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(Dressup::create());
    return scene;
}

Dressup* Dressup::create() {
    auto* layer = new Dressup();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool Dressup::init() { return engine::Layer::init(); }
