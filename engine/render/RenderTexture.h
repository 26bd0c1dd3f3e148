#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

class RenderTarget;

// An offscreen picture that nodes are drawn into between begin() and end(), shown through its
// own sprite (getSprite(), a child drawn when the render texture is visited).
//
// - visit(node) inside begin/end draws the node (and its subtree) at once, with its state at that
//   moment, in design units mapped one to one onto the texture's pixels.
// - clear(r, g, b, a) clears to a colour (0..1 channels); clear can be called inside or outside
//   begin/end.
// - render() carries out any queued drawing now (outside the frame's own drawing).
// - newImage() reads the picture back upright (top row first). Without GL it returns an image of
//   the last clear colour.
// - saveToFile writes a PNG in the writable directory (a bare name) or at an absolute path,
//   through a temporary file renamed over the target; RGB without alpha unless withAlpha. It
//   returns whether the file was written.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    void clear(float r, float g, float b, float a);
    // Draws the node now into this texture (call between begin and end).
    void visitNode(Node* node);
    void render();

    Image newImage() const;
    bool saveToFile(const std::string& fileName, bool withAlpha = false);
    // The full path saveToFile(fileName) writes.
    static std::string pathForFile(const std::string& fileName);

    Sprite* getSprite() const { return sprite_; }
    RenderTarget* getRenderTarget() const { return target_.get(); }

protected:
    RenderTexture() = default;
    ~RenderTexture() override;
    bool initWithSize(int width, int height);

private:
    RefPtr<RenderTarget> target_;
    Sprite* sprite_ = nullptr;  // a child: owned by this node
    bool begun_ = false;
    Color4F lastClear_ = Color4F(0, 0, 0, 0);
};

}  // namespace engine
