#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle of a texture shown by a sprite. Retains its texture.
class SpriteFrame : public Ref {
public:
    // The whole picture of a file (the placeholder when it cannot be loaded).
    static SpriteFrame* create(const std::string& file);
    // A rectangle (texture pixels, origin top left) of a file's picture.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // The size a sprite takes when it shows this frame.
    Size getOriginalSize() const { return rect_.size; }

private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated)
        : texture_(texture), rect_(rect), rotated_(rotated) {}
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
};

}  // namespace engine
