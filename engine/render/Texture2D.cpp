#include "engine/render/Texture2D.h"

#include "engine/render/GL.h"
#include "engine/render/GLContext.h"

namespace engine {

Texture2D* Texture2D::createWithImage(const Image& image) { return autoreleased(newWithImage(image)); }

Texture2D* Texture2D::createPlaceholder() { return autoreleased(newPlaceholder()); }

Texture2D* Texture2D::newWithImage(const Image& image) {
    auto* texture = new Texture2D();
    texture->width_ = image.getWidth();
    texture->height_ = image.getHeight();
    if (image.hasPremultipliedAlpha()) {
        texture->pixels_ = image.getData();
    } else {
        Image copy = image;
        copy.premultiplyAlpha();
        texture->pixels_ = std::move(copy.getData());
    }
    return texture;
}

Texture2D* Texture2D::newPlaceholder() {
    constexpr int kSize = 64;
    constexpr int kSquare = 8;
    Image checker(kSize, kSize, Color4B(255, 255, 255, 255), true);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (((x / kSquare) + (y / kSquare)) % 2 == 0) checker.setPixel(x, y, Color4B(255, 0, 255, 255));
    Texture2D* texture = newWithImage(checker);
    texture->placeholder_ = true;
    return texture;
}

Texture2D* Texture2D::createRenderable(int width, int height) {
    auto* texture = new Texture2D();
    texture->width_ = width > 0 ? width : 0;
    texture->height_ = height > 0 ? height : 0;
    return autoreleased(texture);
}

Texture2D::~Texture2D() {
    if (name_ && generation_ == GLContext::generation() && GLContext::isGLAvailable()) {
        GLuint name = name_;
        glDeleteTextures(1, &name);
    }
}

Color4B Texture2D::getPixel(int x, int y) const {
    if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

unsigned Texture2D::getName() {
    if (!GLContext::isGLAvailable()) return 0;
    if (name_ && generation_ == GLContext::generation()) return name_;
    GLuint name = 0;
    CHECK_GL(glGenTextures(1, &name));
    CHECK_GL(glBindTexture(GL_TEXTURE_2D, name));
    CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    CHECK_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    CHECK_GL(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
    CHECK_GL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                          pixels_.empty() ? nullptr : pixels_.data()));
    name_ = name;
    generation_ = GLContext::generation();
    return name_;
}

}  // namespace engine
