#include "spa/Spaview.h"

#include "engine/input/EventListenerKeyboard.h"
#include "frame/SceneHelpers.h"
#include "menus/LevelScreen.h"

engine::Scene* Spaview::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Spaview* layer = Spaview::create()) scene->addChild(layer);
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

bool Spaview::init() {
    if (!engine::Layer::init()) return false;
    scheduleOnce(&Spaview::EnabledKeyBack, 1.0f);
    return true;
}

void Spaview::EnabledKeyBack(float) {
    ListenForKeys(this);
}

void Spaview::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != engine::kKeyBack) return;
    LeaveByBackKey(this, &LevelScreen::createScene);
}
