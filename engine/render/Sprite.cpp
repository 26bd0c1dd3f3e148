/*
 * Keeps which part of a texture a sprite shows and turns it into world-space quads for the
 * renderer. The init and set methods settle the shared state: the texture, the rectangle in
 * texels, whether that rectangle is stored turned, and the content size it is stretched over.
 * Drawing reads that state afresh, picks a blend function and a sampling hint, then takes one of
 * two paths. Where transparent texels leave the target as it is, the picture is cut to the parts
 * that show and sent as slices, after telling the renderer what their opaque part hides. Otherwise
 * one quad covers the whole content box.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GL.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

// The factories share one pattern: when init fails, the reference from new is released here and
// the caller gets null.
Sprite* Sprite::create() {
    Sprite* sprite = new Sprite();
    if (!sprite->init()) {
        sprite->release();
        return nullptr;
    }
    return autoreleased(sprite);
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = new Sprite();
    if (!sprite->initWithFile(file)) {
        sprite->release();
        return nullptr;
    }
    return autoreleased(sprite);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = new Sprite();
    if (!sprite->initWithTexture(texture)) {
        sprite->release();
        return nullptr;
    }
    return autoreleased(sprite);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    Sprite* sprite = new Sprite();
    if (!sprite->initWithTexture(texture, rect, rotated)) {
        sprite->release();
        return nullptr;
    }
    return autoreleased(sprite);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = new Sprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        sprite->release();
        return nullptr;
    }
    return autoreleased(sprite);
}

// Without a texture the rectangle and the content size are empty, so draw returns at once until a
// texture is set.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    const bool ok = initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
    // Set after initWithTexture, which clears the name.
    fileName_ = file;
    return ok;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    Rect rect = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

// The other init overloads end here. The content size becomes the rectangle's size, so one texel
// starts out as one unit of the sprite's own space.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    texture_ = texture;
    fileName_.clear();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    frame_ = frame;
    return true;
}

// Swaps the picture without touching the content size, so a 64 x 64 sprite given a 128 x 128
// texture shows it at half scale. Null selects the placeholder. Setting the texture already in use
// returns early and keeps the current rectangle, turn and frame.
void Sprite::setTexture(Texture2D* texture) {
    if (!texture) texture = TextureCache::getInstance().getPlaceholder();
    if (texture == texture_.get()) return;
    texture_ = texture;
    frame_ = RefPtr<SpriteFrame>();
    fileName_.clear();
    // The whole new picture, stretched over the box the sprite already has.
    rect_ = Rect(Vec2(), texture->getContentSize());
    rotated_ = false;
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance().addImage(file));
    fileName_ = file;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(untrimmedSize);
}

// Unlike setTexture, this resizes the sprite, to the frame's original size. A null frame changes
// nothing.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    frame_ = frame;
    fileName_.clear();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& file) {
    setSpriteFrame(SpriteFrame::create(file));
    fileName_ = file;
}

// Compares texture and rectangle, not the frame object, so a different frame object describing the
// same area counts as displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::applyAnimationFrame(const std::string& pictureFile) { setSpriteFrame(pictureFile); }

namespace {

// The box, a texel out all round (linear filtering reaches half a texel beyond it), within the
// shown rectangle, as one slice; false when nothing of it is left.
bool boxWithin(const Rect& shown, const Rect& box, Texture2D::Band& band) {
    // Tested before the box is widened: an empty box at 10 would otherwise grow to 9..11 and be
    // drawn. With 0..64 shown, a box of 10..64 gives 9..64, since the extra texel is clipped to
    // the shown rectangle.
    if (box.isEmpty()) return false;
    const float left = std::max(shown.getMinX(), box.getMinX() - 1.f);
    const float right = std::min(shown.getMaxX(), box.getMaxX() + 1.f);
    const float top = std::max(shown.getMinY(), box.getMinY() - 1.f);
    const float bottom = std::min(shown.getMaxY(), box.getMaxY() + 1.f);
    if (left >= right || top >= bottom) return false;
    band = {top, bottom, left, right, left, right};
    return true;
}

// Compares the squared lengths of both axes with 1, so rotation and mirroring pass: a = 0.6, b =
// 0.8 gives 0.36 + 0.64 = 1.
bool hasUnitScale(const AffineTransform& t) {
    constexpr float kSlack = 1e-4f;
    return std::fabs(t.a * t.a + t.b * t.b - 1.f) < kSlack && std::fabs(t.c * t.c + t.d * t.d - 1.f) < kSlack;
}

}  // namespace

void Sprite::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || !texture_) return;
    const Size& size = getContentSize();
    if (size.width == 0.f || size.height == 0.f) return;
    const float tw = static_cast<float>(texture_->getPixelsWide());
    const float th = static_cast<float>(texture_->getPixelsHigh());
    if (tw <= 0.f || th <= 0.f) return;
    const DrawSavings& savings = renderer->getSavings();
    const Color4B color = QuadVertex::premultipliedColor(getDisplayedColor(), getDisplayedOpacity());

    BlendFunc blend = blend_;
    // At full source alpha, premultiplied blending gives the source unchanged, so replacing the
    // target looks the same. A custom program could output another alpha, and a tint or opacity
    // would make the colour differ from white, so both rule this out. Only the local blend
    // changes; the tests further down still read blend_.
    if (savings.skipBlendingWhenOpaque && blend_ == BlendFunc::premultipliedAlpha() && texture_->isOpaque() &&
        !getGLProgramState() && color == Color4B(255, 255, 255, 255) && size == rect_.size && hasUnitScale(world))
        blend = BlendFunc::opaque();

    // Texels on pixel centres: an upright, unmirrored, unscaled picture at whole pixels.
    auto whole = [](float v) { return v == std::floor(v); };
    // Whole positions matter: at tx = 10.5 the pixel centres fall on texel edges, where linear
    // filtering mixes two texels and nearest sampling picks one.
    const bool unfiltered = savings.sampleExactPicturesUnfiltered && renderer->drawsUnitsAsPixels() && !rotated_ &&
                            !flippedX_ && !flippedY_ && world.a == 1.f && world.d == 1.f && world.b == 0.f &&
                            world.c == 0.f && size == rect_.size && whole(world.tx) && whole(world.ty) &&
                            whole(rect_.origin.x) && whole(rect_.origin.y) && whole(size.width) && whole(size.height);

    // Guards both trimmed paths. They place corners through worldPointOf, which knows no quarter
    // turn and divides by the rectangle's size, so turned and empty rectangles must not get there.
    const bool transparentTexelsKeep = !rotated_ && blend_.zeroSourceKeepsDestination() && !rect_.isEmpty();
    if (transparentTexelsKeep && savings.showOnlyPaintedPartsOfRenderTextures && texture_->isRenderable()) {
        // While the painted box is empty the texture is all transparent and nothing is drawn.
        drawBox(renderer, world, color, blend, unfiltered, texture_->getPaintedRect());
        return;
    }
    if (transparentTexelsKeep && savings.trimTransparentMargins) {
        // The picture's outline when the sprite shows all of it; otherwise its visible bounds.
        if (rect_ == Rect(0, 0, tw, th))
            drawBands(renderer, world, color, blend, unfiltered, texture_->getVisibleOutline());
        else
            drawBox(renderer, world, color, blend, unfiltered, texture_->getVisibleRect());
        return;
    }

    // Texels to texture coordinates: in a 256-wide texture, a rectangle from 64 to 96 gives u from
    // 0.25 to 0.375. This path flips by swapping coordinates, leaving the corners in place.
    float u0 = rect_.getMinX() / tw, u1 = rect_.getMaxX() / tw;
    float v0 = rect_.getMinY() / th, v1 = rect_.getMaxY() / th;  // v0: top row of the rectangle
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(v0, v1);
    Quad quad = Quad::fromRect(Rect(0, 0, size.width, size.height), color, u0, v0, u1, v1);
    if (rotated_) {
        // The rectangle is stored turned a quarter anticlockwise in the texture.
        std::swap(quad.bottomLeft.texCoord, quad.bottomRight.texCoord);
        // After the three swaps each corner holds the coordinate of the next corner anticlockwise:
        // the bottom left has the old bottom right's, the top left the old bottom left's.
        std::swap(quad.bottomRight.texCoord, quad.topRight.texCoord);
        std::swap(quad.topRight.texCoord, quad.topLeft.texCoord);
    }
    for (QuadVertex* v : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight})
        v->position = world.apply(v->position);
    renderer->drawQuad(quad, texture_.get(), getGLProgramState(), blend, unfiltered);
}

Vec2 Sprite::worldPointOf(float tx, float ty, const AffineTransform& world) const {
    // The box's y runs up, the texture's down; multiplying before dividing keeps the rectangle's
    // own corners exact.
    const Size& size = getContentSize();
    // With a rectangle from 100 to 150 and a width of 100, texel 110 lands at 10 * 100 / 50 = 20,
    // or at 40 * 100 / 50 = 80 when flipped. The rectangle must not be empty.
    const float bx = (flippedX_ ? rect_.getMaxX() - tx : tx - rect_.getMinX()) * size.width / rect_.size.width;
    const float by = (flippedY_ ? ty - rect_.getMinY() : rect_.getMaxY() - ty) * size.height / rect_.size.height;
    return world.apply(Vec2(bx, by));
}

void Sprite::noteOpaqueCover(Renderer* renderer, const AffineTransform& world, Color4B color) {
    // Only where every fragment is a fully opaque texel that replaces what is under it, on an
    // upright sprite; a texel of margin inside, for filtering.
    const Rect& opaque = texture_->getOpaqueRect();
    // A tint is allowed, since it leaves alpha at 255. A rotated or skewed sprite is not, because
    // an occluder is an upright rectangle and would claim pixels the sprite does not cover.
    if (opaque.isEmpty() || rotated_ || color.a != 255 || getGLProgramState() || world.b != 0.f || world.c != 0.f)
        return;
    if (blend_ != BlendFunc::premultipliedAlpha() && blend_ != BlendFunc::opaque()) return;
    const float left = std::max(opaque.getMinX(), rect_.getMinX()) + 1.f;
    const float right = std::min(opaque.getMaxX(), rect_.getMaxX()) - 1.f;
    const float top = std::max(opaque.getMinY(), rect_.getMinY()) + 1.f;
    const float bottom = std::min(opaque.getMaxY(), rect_.getMaxY()) - 1.f;
    // An opaque area two texels wide or less has nothing left after the margins.
    if (right <= left || bottom <= top) return;
    // Flips and negative scales can exchange the two corners, so the rectangle is rebuilt from the
    // smaller coordinates and absolute differences.
    const Vec2 a = worldPointOf(left, top, world), b = worldPointOf(right, bottom, world);
    renderer->addOccluder(Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
}

void Sprite::drawBox(Renderer* renderer, const AffineTransform& world, Color4B color, BlendFunc blend, bool unfiltered,
                     const Rect& box) {
    // Scratch shared by all sprites (drawing happens on the engine's thread only): a frame of
    // many sprites allocates nothing.
    static std::vector<Texture2D::Band> band(1);
    if (boxWithin(rect_, box, band[0])) drawBands(renderer, world, color, blend, unfiltered, band);
}

void Sprite::drawBands(Renderer* renderer, const AffineTransform& world, Color4B color, BlendFunc blend,
                       bool unfiltered, const std::vector<Texture2D::Band>& bands) {
    if (bands.empty()) return;  // nothing shows
    const float tw = static_cast<float>(texture_->getPixelsWide());
    const float th = static_cast<float>(texture_->getPixelsHigh());
    static std::vector<Quad> quads;
    // Texture coordinates stay unflipped here; worldPointOf moves the corners instead, so a
    // flipped sprite's quads are turned over.
    auto corner = [&](float tx, float ty) {
        return QuadVertex{worldPointOf(tx, ty, world), color, Vec2(tx / tw, ty / th)};
    };
    quads.clear();
    for (const Texture2D::Band& b : bands) {
        Quad q;
        q.topLeft = corner(b.topLeft, b.top);
        q.topRight = corner(b.topRight, b.top);
        q.bottomLeft = corner(b.bottomLeft, b.bottom);
        q.bottomRight = corner(b.bottomRight, b.bottom);
        quads.push_back(q);
    }
    // Must come before drawQuads: an occluder applies to quads already queued, so in the other
    // order the sprite would hide its own.
    noteOpaqueCover(renderer, world, color);  // what it hides of the quads before its own
    renderer->drawQuads(quads.data(), quads.size(), texture_.get(), getGLProgramState(), blend, unfiltered);
}

}  // namespace engine
