#include "spa/Spaview.h"

engine::Scene* Spaview::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(Spaview::create());
    return scene;
}

Spaview* Spaview::create() {
    auto* layer = new Spaview();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool Spaview::init() { return engine::Layer::init(); }
