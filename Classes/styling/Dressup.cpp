#include "styling/Dressup.h"

#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "frame/SceneHelpers.h"
#include "frame/TransitionRoundFade.h"
#include "frame/demoClass.h"
#include "menus/LevelScreen.h"

engine::Scene* Dressup::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Dressup* layer = Dressup::create()) scene->addChild(layer);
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

bool Dressup::init() {
    if (!engine::Layer::init()) return false;
    scheduleOnce(&Dressup::EnabledKeyBack, 1.0f);
    return true;
}

void Dressup::EnabledKeyBack(float) {
    ListenForKeys(this);
}

void Dressup::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != engine::kKeyBack) return;
    demoClass::QIROPromotion_HideMoreButton();
    unscheduleAllCallbacks();
    engine::AudioEngine::getInstance().stopAllEffects();
    engine::Director::getInstance().replaceScene(TransitionRoundFade::create(1.0f, LevelScreen::createScene()));
}
