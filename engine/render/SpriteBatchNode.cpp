#include "engine/render/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, std::size_t capacity) {
    return createWithTexture(TextureCache::getInstance().addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity) {
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        batch->release();
        return nullptr;
    }
    return autoreleased(batch);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, std::size_t capacity) {
    if (!Node::init()) return false;
    texture_ = texture ? texture : TextureCache::getInstance().getPlaceholder();
    capacity_ = capacity;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (child) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        if (!sprite || sprite->getTexture() != texture_.get()) {
            ENGINE_LOGE("SpriteBatchNode",
                        "addChild: only sprites made with the batch's texture join it; create the "
                        "child with Sprite::createWithTexture(batch->getTexture())");
            return;
        }
    }
    Node::addChild(child, localZOrder, tag);
}

}  // namespace engine
