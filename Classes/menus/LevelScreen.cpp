// Stand-in until the level map lands on main; removed before the branch is finished.
#include "menus/LevelScreen.h"

engine::Scene* LevelScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(LevelScreen::create());
    return scene;
}

LevelScreen* LevelScreen::create() {
    auto* layer = new LevelScreen();
    layer->init();
    return engine::autoreleased(layer);
}
