#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A line (or block) of text in a system font. The font name maps to a font file on the machine
// (DejaVu Sans when nothing matches). The content size is the measured text (or the fixed
// dimensions when given), recomputed as soon as the text, font or size changes, so it can be read
// without GL. The text is drawn white and tinted by the node's colour and opacity; its picture is
// made lazily at the first draw after a change.
class Label : public Node {
public:
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return font_; }
    // Sizes below 1 are raised to 1: a font has at least one point.
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    Label() = default;
    ~Label() override;

private:
    void relayout();

    std::string text_, font_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    RefPtr<Texture2D> texture_;
    bool textureDirty_ = true;
};

}  // namespace engine
