#include "styling/CameraView.h"

engine::Scene* CameraView::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(CameraView::create());
    return scene;
}

CameraView* CameraView::create() {
    auto* layer = new CameraView();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool CameraView::init() { return engine::Layer::init(); }
