#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

class Renderer;

// An offscreen picture that nodes are drawn into between begin() and end(), shown through its
// own sprite (getSprite(), a child drawn when the render texture is visited).
//
// Geometry: the node's content size is the texture's size and its anchor is its centre, so a
// render texture of the window's size placed at the window's centre covers the window exactly.
// Its sprite fills that box. The target's texture holds its rows bottom first (as GL draws
// them), so the sprite shows it flipped vertically and the picture appears upright. The sprite
// draws only the box painted since the last clear, and nothing while the texture is clear
// (DrawSavings::showOnlyPaintedPartsOfRenderTextures).
//
// - visitNode(node) between begin and end draws the node and its subtree with the node's own
//   transform (its position, anchor, scale and rotation in its parent's space; the parent's own
//   transform is not applied) and with its state at that moment: the quads are queued with their
//   corners, colours and uniforms as they are now, and later changes to the node do not reach
//   them. Design units map one to one onto the texture's pixels, origin at its bottom left.
//   What was queued lands in the texture at end() at the latest.
// - clear(r, g, b, a) sets every pixel to the colour (channels 0..1, taken as premultiplied);
//   it works inside or outside begin/end.
// - render() carries out any queued drawing now (outside the frame's own drawing).
// - newImage() reads the picture back upright (top row first), premultiplied. Without GL it gives
//   a picture of the last clear colour, so logic-only runs go through the same steps.
// - saveToFile writes a PNG, RGB without alpha unless withAlpha, through a temporary file renamed
//   over the target (Image::saveToFile). A bare name goes to the writable directory, an absolute
//   path is used as it is. Returns whether the file was written; a failure logs one line.
//
// Drawing goes through the director's renderer; when the director has none (a headless program
// or a test that never attached one), through a renderer of the render textures' own.
//
// Ownership: create() returns an autoreleased node; it retains its render target (and so its
// texture) for its whole life; the sprite is its child. A size that is not positive logs a line
// and gives a 1 x 1 texture.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);

    // Makes this texture the place drawing goes until end(). A second begin() before end() logs
    // a line and is ignored.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws what was queued into the texture and sends drawing back where it went before.
    void end();
    void clear(float r, float g, float b, float a);
    // Queues the node (and its subtree) into this texture now; call between begin and end.
    void visitNode(Node* node);
    void render();
    bool isDrawing() const { return renderer_ != nullptr; }

    Image newImage() const;
    bool saveToFile(const std::string& fileName, bool withAlpha = false);
    // The full path saveToFile(fileName) writes.
    static std::string pathForFile(const std::string& fileName);

    int getPixelsWide() const { return target_->getWidth(); }
    int getPixelsHigh() const { return target_->getHeight(); }
    Sprite* getSprite() const { return sprite_; }
    RenderTarget* getRenderTarget() const { return target_.get(); }

protected:
    RenderTexture() = default;
    ~RenderTexture() override;
    bool initWithSize(int width, int height);

private:
    // The renderer drawing goes through now: the one begun on, else the director's, else ours.
    Renderer& renderer() const;

    RefPtr<RenderTarget> target_;
    Sprite* sprite_ = nullptr;      // a child: owned by this node
    Renderer* renderer_ = nullptr;  // the renderer begun on, until end()
};

}  // namespace engine
