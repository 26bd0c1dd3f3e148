/*
 * Builds a node that holds one texture and admits only sprites showing that same texture. Both
 * factories end in initWithTexture, which settles the texture before the node is handed out, so
 * addChild has something to compare each newcomer against. The node does no drawing of its own
 * here.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    return createWithTexture(TextureCache::getInstance().addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    auto* batch = new SpriteBatchNode();
    // Only a failed Node::init leads here, because a null texture is replaced by the placeholder
    // rather than refused. The release drops the half-built node.
    if (!batch->initWithTexture(texture, capacity)) {
        batch->release();
        return nullptr;
    }
    return autoreleased(batch);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    if (!Node::init()) return false;
    if (!texture) {
        ENGINE_LOGE("SpriteBatchNode", "no texture given; the batch shows the placeholder picture");
        texture = TextureCache::getInstance().getPlaceholder();
    }
    texture_ = RefPtr<Texture2D>(texture);
    capacity_ = capacity;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        Node::addChild(child, localZOrder, tag);  // logs the null child
        return;
    }
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        ENGINE_LOGE("SpriteBatchNode",
                    "addChild: a %s is not a sprite; add only sprites made with the batch's "
                    "texture (Sprite::createWithTexture(batch->getTexture()))",
                    child->getClassName().c_str());
        return;
    }
    // Compares texture objects, not pictures: a second texture made from the same file is refused
    // too. Returning before Node::addChild leaves the sprite without a parent.
    if (sprite->getTexture() != texture_.get()) {
        ENGINE_LOGE("SpriteBatchNode",
                    "addChild: the sprite shows another texture; make it with "
                    "Sprite::createWithTexture(batch->getTexture())");
        return;
    }
    Node::addChild(child, localZOrder, tag);
}

}  // namespace engine
