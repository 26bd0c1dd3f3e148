#include "menus/SplashActivity.h"

engine::Scene* SplashActivity::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(SplashActivity::create());
    return scene;
}

SplashActivity* SplashActivity::create() {
    auto* layer = new SplashActivity();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool SplashActivity::init() { return engine::Layer::init(); }
