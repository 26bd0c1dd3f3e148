/*
 * Builds autoreleased frames that pair a texture with a rectangle of it, putting the placeholder
 * in place of a null texture.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    // Reads the size without a null check, relying on addImage to return the placeholder on
    // failure.
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance().addImage(file), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) texture = TextureCache::getInstance().getPlaceholder();
    return autoreleased(new SpriteFrame(texture, rect, rotated));
}

}  // namespace engine
