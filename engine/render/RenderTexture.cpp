/*
 * Wraps a render target in a scene node: drawing is passed on to the target and a renderer, and a
 * flipped child sprite shows the result. begin() remembers the renderer it used, and until end()
 * every clear, flush and visit goes through that one, even if the director's changes meanwhile. At
 * other times the renderer is looked up afresh for each call.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// For render textures drawn while the director has no renderer. Never destroyed: render
// textures released during static destruction may still reach it.
Renderer& ownRenderer() {
    static Renderer* renderer = new Renderer();
    return *renderer;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new RenderTexture();
    if (!texture->initWithSize(width, height)) {
        texture->release();
        return nullptr;
    }
    return autoreleased(texture);
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0) {
        ENGINE_LOGE("RenderTexture",
                    "a render texture of %d x %d pixels cannot be made; using 1 x 1 (give a "
                    "positive size)",
                    width, height);
        // Each side is corrected by itself: 0 x 64 becomes 1 x 64.
        width = width > 0 ? width : 1;
        height = height > 0 ? height : 1;
    }
    target_ = RefPtr<RenderTarget>(RenderTarget::create(width, height));
    if (!target_) return false;
    const Size size(static_cast<float>(width), static_cast<float>(height));
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite_ = Sprite::createWithTexture(target_->getTexture());
    sprite_->setFlippedY(true);  // the target's rows are bottom first
    // The middle of the content box, so (100, 50) for a 200 x 100 texture.
    sprite_->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(sprite_);
    return true;
}

RenderTexture::~RenderTexture() {
    // The renderer's stack holds its own reference to the target, so a level left pushed would
    // outlive this node and go on taking drawing.
    if (renderer_) {
        ENGINE_LOGE("RenderTexture", "released while being drawn into; call end() for each begin()");
        target_->end(*renderer_);
        renderer_ = nullptr;
    }
}

Renderer& RenderTexture::renderer() const {
    if (renderer_) return *renderer_;
    if (Renderer* attached = Director::getInstance().getRenderer()) return *attached;
    return ownRenderer();
}

void RenderTexture::begin() {
    if (renderer_) {
        ENGINE_LOGE("RenderTexture", "begin() twice; call end() before beginning again");
        return;
    }
    Renderer& r = renderer();
    target_->begin(r);
    renderer_ = &r;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // If this is refused because drawing has already begun, the clear below still runs and wipes
    // what was drawn so far.
    begin();
    clear(r, g, b, a);
}

void RenderTexture::end() {
    if (!renderer_) {
        ENGINE_LOGE("RenderTexture", "end() without begin(); call begin() first");
        return;
    }
    target_->end(*renderer_);
    renderer_ = nullptr;
}

// The target pushes itself for the length of the clear, which is why this works without begin();
// between begin() and end() it is pushed a second time and popped again.
void RenderTexture::clear(float r, float g, float b, float a) { target_->clear(renderer(), Color4F(r, g, b, a)); }

void RenderTexture::visitNode(Node* node) {
    if (!node) {
        ENGINE_LOGE("RenderTexture", "visitNode(null): pass the node to draw");
        return;
    }
    if (!renderer_) {
        ENGINE_LOGE("RenderTexture", "visitNode outside begin()/end(): nothing drawn; call begin() first");
        return;
    }
    // Drawing into another target nested inside this one (a node that is itself a render
    // texture being begun) would land there: make sure ours is the current one.
    if (renderer_->getCurrentRenderTarget() != target_.get()) {
        ENGINE_LOGE("RenderTexture", "visitNode while another target is being drawn into; end that one first");
        return;
    }
    // Visiting runs the node's own code, which may drop the last other reference; this one keeps
    // the node alive until the visit returns.
    RefPtr<Node> keep(node);
    // Identity takes the place of the parent's transform: a node at (30, 40) lands at pixel (30,
    // 40) wherever its parent stands.
    node->visit(renderer_, AffineTransform::identity());
}

void RenderTexture::render() { renderer().flush(); }

// Although const, this can cause drawing: between begin() and end() the target flushes its
// renderer before reading.
Image RenderTexture::newImage() const { return target_->readImage(); }

// A relative name is appended to the writable path as it is; no separator is put between them
// here.
std::string RenderTexture::pathForFile(const std::string& fileName) {
    if (!fileName.empty() && fileName.front() == '/') return fileName;
    return FileUtils::getInstance().getWritablePath() + fileName;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha) {
    if (fileName.empty()) {
        ENGINE_LOGE("RenderTexture", "saveToFile: the file name is empty; give a name such as \"picture.png\"");
        return false;
    }
    render();
    return newImage().saveToFile(pathForFile(fileName), withAlpha);
}

}  // namespace engine
