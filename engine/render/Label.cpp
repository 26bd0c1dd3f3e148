/*
 * Keeps a text node's size and its picture in step with its text, but at different times. Setters
 * ignore an unchanged value; otherwise they run relayout, which measures at once and marks the
 * picture stale, while a new alignment only marks it. The next draw with text to show rebuilds the
 * picture as a texture and then draws it as one quad in world space.
 */
#include "engine/render/Label.h"

#include <algorithm>

#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

Label::~Label() = default;

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = new Label();
    if (!label->init()) {
        label->release();
        return nullptr;
    }
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The fields are set directly, so the single relayout below measures once with all of them in
    // place.
    label->text_ = text;
    label->font_ = font;
    label->fontSize_ = std::max(1.f, fontSize);
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlignment;
    label->vAlign_ = vAlignment;
    label->relayout();
    return autoreleased(label);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setSystemFontName(const std::string& font) {
    if (font == font_) return;
    font_ = font;
    relayout();
}

void Label::setSystemFontSize(float size) {
    size = std::max(1.f, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

// Alignment is not an input to the measuring, so the content size stands and only the picture goes
// stale.
void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    textureDirty_ = true;
}

void Label::relayout() {
    Size measured = TextRasterizer::getInstance().measure(text_, font_, fontSize_, dimensions_.width);
    Size size = measured;
    // Each positive fixed side replaces the measured one: dimensions (200, 0) with text measured
    // at (180, 40) give (200, 40).
    if (dimensions_.width > 0.f) size.width = dimensions_.width;
    if (dimensions_.height > 0.f) size.height = dimensions_.height;
    setContentSize(size);
    textureDirty_ = true;
}

void Label::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || text_.empty()) return;
    if (textureDirty_) {
        Image image = TextRasterizer::getInstance().rasterize(text_, font_, fontSize_, dimensions_, hAlign_, vAlign_);
        // An empty image leaves a null texture with the flag cleared, so later draws stop early
        // until something changes.
        texture_ = image.isEmpty() ? RefPtr<Texture2D>() : RefPtr<Texture2D>(Texture2D::createWithImage(image));
        textureDirty_ = false;
    }
    if (!texture_) return;
    const Size& size = getContentSize();
    const Color4B color = QuadVertex::premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    Quad quad = Quad::fromRect(Rect(0, 0, size.width, size.height), color);
    for (QuadVertex* v : {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight})
        v->position = world.apply(v->position);
    renderer->drawQuad(quad, texture_.get(), getGLProgramState(), BlendFunc::premultipliedAlpha());
}

}  // namespace engine
