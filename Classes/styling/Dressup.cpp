#include "styling/Dressup.h"

#include "engine/input/EventListenerKeyboard.h"
#include "frame/SceneHelpers.h"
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
    LeaveByBackKey(this, &LevelScreen::createScene);
}
