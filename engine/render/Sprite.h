#pragma once

#include <string>

#include "engine/actions/AnimationFrameTarget.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A node that shows a rectangle of a texture, tinted by its displayed colour and opacity.
//
// - From a file, a texture or a sprite frame. A picture that cannot be found or decoded shows the
//   texture cache's placeholder (which logged the file's name); creation never fails for it.
// - setTexture keeps the content size: the new picture is stretched over the old box. Setting a
//   sprite frame, or a texture rectangle, takes that frame's size.
// - Blend function per sprite (premultiplied alpha by default).
// - Draws only what can show: the fully transparent margins of its picture are left out (for
//   blend functions under which a transparent texel changes nothing, and shaders that keep a
//   transparent texel transparent, as every sprite shader of premultiplied pictures does), and an
//   opaque picture shown untinted, unscaled and with the default program replaces what is under
//   it without blending. A render target's texture is drawn only over the box painted since its
//   last clear, and not at all while clear. Content size, hit boxes and what the player sees stay
//   as they are.
// - Retains its texture and frame. Animations change its picture through AnimationFrameTarget.
class Sprite : public Node, public AnimationFrameTarget {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows another texture, whole, stretched to the current content size.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_.get(); }

    // The shown rectangle in texture pixels (origin top left); sets the content size to its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }

    // Shows the frame's texture and rectangle and takes its size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& file);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // The file the current picture came from ("" for textures made in memory).
    const std::string& getFileName() const { return fileName_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

    // AnimationFrameTarget
    void applyAnimationFrame(const std::string& pictureFile) override;
    std::string getAnimationFrame() const override { return fileName_; }

protected:
    Sprite() = default;

private:
    // Draws the part of the shown rectangle within the box (texture pixels, as stored: the visible
    // bounds or a render target's painted box); nothing when none of it is left.
    void drawBox(Renderer* renderer, const AffineTransform& world, Color4B color, BlendFunc blend, bool unfiltered,
                 const Rect& box);
    // Draws the slices of the shown rectangle (texture pixels, origin top left).
    void drawBands(Renderer* renderer, const AffineTransform& world, Color4B color, BlendFunc blend, bool unfiltered,
                   const std::vector<Texture2D::Band>& bands);
    // Tells the renderer what the sprite's opaque pixels hide (Renderer::addOccluder).
    void noteOpaqueCover(Renderer* renderer, const AffineTransform& world, Color4B color);
    // A point of the texture (pixels, origin top left) in the world, through the sprite's box.
    Vec2 worldPointOf(float tx, float ty, const AffineTransform& world) const;

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rotated_ = false;
    BlendFunc blend_;
    bool flippedX_ = false, flippedY_ = false;
    std::string fileName_;
};

}  // namespace engine
