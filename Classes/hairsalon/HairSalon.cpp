#include "hairsalon/HairSalon.h"

engine::Scene* HairSalon::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(HairSalon::create());
    return scene;
}

HairSalon* HairSalon::create() {
    auto* layer = new HairSalon();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool HairSalon::init() { return engine::Layer::init(); }
