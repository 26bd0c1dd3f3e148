#include "styling/MakeUp.h"

#include "engine/input/EventListenerKeyboard.h"
#include "frame/SceneHelpers.h"
#include "menus/LevelScreen.h"

engine::Scene* MakeUp::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MakeUp* layer = MakeUp::create()) scene->addChild(layer);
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

bool MakeUp::init() {
    if (!engine::Layer::init()) return false;
    scheduleOnce(&MakeUp::EnabledKeyBack, 1.0f);
    return true;
}

void MakeUp::EnabledKeyBack(float) {
    ListenForKeys(this);
}

void MakeUp::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != engine::kKeyBack) return;
    LeaveByBackKey(this, &LevelScreen::createScene);
}
