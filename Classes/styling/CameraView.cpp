#include "styling/CameraView.h"

#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "frame/SceneHelpers.h"
#include "frame/TransitionRoundFade.h"
#include "frame/demoClass.h"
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
    demoClass::QIROPromotion_HideMoreButton();
    unscheduleAllCallbacks();
    engine::AudioEngine::getInstance().stopAllEffects();
    engine::Director::getInstance().replaceScene(TransitionRoundFade::create(1.0f, LevelScreen::createScene()));
}
