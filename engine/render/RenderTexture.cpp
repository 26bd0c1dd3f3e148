// Stand-in until the render layer's render texture lands: draws nothing; read-back gives the last
// clear colour; saving writes that picture as a PNG through a temporary file.
#include "engine/render/RenderTexture.h"

#include "engine/render/RenderTarget.h"
#include "engine/storage/FileUtils.h"

namespace engine {
RenderTexture* RenderTexture::create(int width, int height) {
    auto* t = new RenderTexture();
    if (!t->initWithSize(width, height)) {
        t->release();
        return nullptr;
    }
    return autoreleased(t);
}
bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    setContentSize(Size(float(width > 0 ? width : 1), float(height > 0 ? height : 1)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}
RenderTexture::~RenderTexture() = default;
void RenderTexture::begin() { begun_ = true; }
void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}
void RenderTexture::end() { begun_ = false; }
void RenderTexture::clear(float r, float g, float b, float a) { lastClear_ = Color4F(r, g, b, a); }
void RenderTexture::visitNode(Node*) {}
void RenderTexture::render() {}
Image RenderTexture::newImage() const {
    const Size s = getContentSize();
    return Image(int(s.width), int(s.height),
                 Color4B(uint8_t(lastClear_.r * 255), uint8_t(lastClear_.g * 255), uint8_t(lastClear_.b * 255),
                         uint8_t(lastClear_.a * 255)),
                 true);
}
std::string RenderTexture::pathForFile(const std::string& fileName) {
    if (!fileName.empty() && fileName.front() == '/') return fileName;
    return FileUtils::getInstance().getWritablePath() + fileName;
}
bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha) {
    if (fileName.empty()) return false;
    return newImage().saveToFile(pathForFile(fileName), withAlpha);
}
}  // namespace engine
