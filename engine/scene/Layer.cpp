/*
 * Sizes the layer to the design space once, in init; a later change of design size leaves layers
 * already made as they are.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return autoreleased(layer);
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

}  // namespace engine
