#include "styling/CameraView.h"

#include "engine/input/EventListenerKeyboard.h"
#include "frame/SceneHelpers.h"
#include "menus/LevelScreen.h"

engine::Scene* CameraView::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (CameraView* layer = CameraView::create()) scene->addChild(layer);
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

bool CameraView::init() {
    if (!engine::Layer::init()) return false;
    scheduleOnce(&CameraView::EnabledKeyBack, 1.0f);
    return true;
}

void CameraView::EnabledKeyBack(float) {
    ListenForKeys(this);
}

void CameraView::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != engine::kKeyBack) return;
    LeaveByBackKey(this, &LevelScreen::createScene);
}
