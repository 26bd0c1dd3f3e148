/*
 * Builds a window-sized root node and names a screen by its first Layer child, falling back to the
 * scene's own class.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    if (!scene->init()) {
        // A failed init drops the reference that new gave, so create returns null without leaking.
        scene->release();
        return nullptr;
    }
    return autoreleased(scene);
}

std::string Scene::getLayerClassName() const {
    for (const Node* child : getChildren())
        if (dynamic_cast<const Layer*>(child)) return child->getClassName();
    return getClassName();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

}  // namespace engine
