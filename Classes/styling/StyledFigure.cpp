#include "styling/StyledFigure.h"

#include <cstdio>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "frame/Globals.h"
#include "frame/SceneHelpers.h"
#include "frame/SpriteWithHue.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// Behind the body (the eye whites and the iris show through its eye openings), over it, and the
// tinted lashes over everything else of the face.
constexpr int kBehindBody = -1;
constexpr int kUnderLayer = 1;
constexpr int kOverBody = 2;
constexpr int kTintedLash = 3;

// A layer whose look-state value is 0 is still built, from its placeholder, and hidden, so the
// play code only ever swaps, shows, hides, moves or tints.
Sprite* Plain(Sprite* body, const std::string& file, Vec2 at, int z, bool shown) {
    Sprite* layer = createSprite(body, file, at, z);
    layer->setVisible(shown);
    return layer;
}

// A hue layer: item n of the family (or its placeholder, hidden, for 0), tinted unless the hue
// is 0, which leaves the picture as drawn.
SpriteWithHue* Tinted(Sprite* body, const char* family, int n, Vec2 at, float hue) {
    SpriteWithHue* layer = createSpriteWithHue(body, NumberedPicture(family, n != 0 ? n : 1), at, kOverBody);
    layer->setVisible(n != 0);
    if (hue != 0) layer->setHue(hue);
    return layer;
}

void BuildLashes(Sprite* body, StyledFigure& figure) {
    const Vec2 at(372, 807);
    if (SetEyeLash == 0) {
        figure.eyeLashSprite = Plain(body, NumberedPicture("character_defualt_%d_Eyelash.png", WhichCharacter), at,
                                     kOverBody, SetEyeLashColor == 0);
    } else {
        figure.eyeLashSprite =
            Plain(body, NumberedPicture("Dressup_view_Eyelash_%d.png", SetEyeLash), at, kOverBody, true);
    }
    if (SetEyeLashColor == 0) {
        // Nothing to tint: the face close-up's lash stands in, hidden, under the face.
        figure.eyeLashColorSprite = Plain(body, "Makeup_character_up_eye_lash.png", at, kUnderLayer, false);
        return;
    }
    // A colour chosen before any lash style names no lash picture (style 0): the character's own
    // lashes carry the tint instead.
    const int style = TintedLashStyle();
    const std::string picture = style != 0 ? NumberedPicture("Dressup_view_Eyelash_%d.png", style)
                                           : NumberedPicture("character_defualt_%d_Eyelash.png", WhichCharacter);
    figure.eyeLashColorSprite = Plain(body, picture, at, kTintedLash, true);
    figure.eyeLashColorSprite->setColor(EyeLashTint(SetEyeLashColor));
}

// The dress over the default clothes. The photo booth makes the default clothes only when no
// dress is worn; dress-up always makes them, so its play can swap between the two.
void BuildClothes(Sprite* body, StyledFigure& figure, StyledFigureVariant variant) {
    figure.dressSprite =
        createSpriteWithHue(body, NumberedPicture("Dressup_view_Dress_%d.png", 1), Vec2(342, 452), kOverBody);
    figure.dressSprite->setVisible(false);
    if (variant == StyledFigureVariant::Dressup || SetDress == 0) {
        figure.defaultClothSprite = createSpriteWithHue(body, "character_defualt_cloth.png", Vec2(340, 580), kOverBody);
        figure.defaultClothSprite->setVisible(false);
    }
    if (SetDress != 0) {
        SwapPicture(figure.dressSprite, NumberedPicture("Dressup_view_Dress_%d.png", SetDress));
        figure.dressSprite->setVisible(true);
    } else {
        figure.defaultClothSprite->setVisible(true);
    }
    // The default clothes keep their own colours: the dress hue is the dress's.
    if (DressColor != 0) figure.dressSprite->setHue(DressColor);
}

}  // namespace

std::string NumberedPicture(const char* format, int n) {
    char name[128];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

std::string DefaultHairPicture() { return NumberedPicture("character_defualt_hair_%d.png", WhichCharacter); }

void SwapPicture(Sprite* sprite, const std::string& file) {
    if (!sprite) return;
    sprite->setTexture(engine::TextureCache::getInstance().addImage(file));
}

void BuildStyledFigure(engine::Node* parent, Vec2 position, StyledFigure& figure, StyledFigureVariant variant) {
    figure = StyledFigure{};
    Sprite* body =
        createSprite(parent, NumberedPicture("Dressup_view_character_%d.png", WhichCharacter), position, kOverBody);
    figure.characterSprite = body;

    // Eyes: the whites, then the iris, both behind the body.
    figure.eyeBackSprite = Plain(body, NumberedPicture("Dressup_view_character_%d_eye_back.png", WhichCharacter),
                                 Vec2(373, 804), kBehindBody, true);
    figure.eyeColorSprite =
        Plain(body,
              SetEyeColor != 0 ? NumberedPicture("Dressup_view_Eyecolor_%d.png", SetEyeColor)
                               : NumberedPicture("character_%d_defualt_eye_color.png", WhichCharacter),
              Vec2(kIrisRestX, kIrisRestY), kBehindBody, true);

    // Make-up, as chosen in the face close-up; a style of 0 keeps a hidden stand-in of the family.
    auto makeUp = [body](const char* family, int n, Vec2 at) {
        return Plain(body, NumberedPicture(family, n != 0 ? n : WhichCharacter), at, kOverBody, n != 0);
    };
    figure.eyeShadowSprite = makeUp("Dressup_view_Eyeshadow_%d.png", SetEyeShadow, Vec2(372, 808));
    figure.eyeLinerSprite = makeUp("Dressup_view_Eyeliner_%d.png", SetEyeLiner, Vec2(372, 806));
    BuildLashes(body, figure);
    figure.lipsSprite = makeUp("Dressup_view_lips_%d.png", SetLips, Vec2(373, 771));
    figure.blushSprite = makeUp("Dressup_view_Blush_%d.png", SetBlush, Vec2(373, 788));

    // Clothing. The photo booth draws the gloves over the clothes (and two units lower); dress-up
    // draws the clothes over the gloves.
    figure.shoesSprite = Tinted(body, "Dressup_view_Shoes_%d.png", SetShoes, Vec2(371, 162), ShoesColor);
    if (variant == StyledFigureVariant::PhotoBooth) {
        BuildClothes(body, figure, variant);
        figure.glovesSprite = Tinted(body, "Dressup_view_Gloves_%d.png", SetGlowes, Vec2(359, 666), GlowesColor);
    } else {
        figure.glovesSprite = Tinted(body, "Dressup_view_Gloves_%d.png", SetGlowes, Vec2(359, 668), GlowesColor);
        BuildClothes(body, figure, variant);
    }

    // Eyebrows have no hidden state: style 1 stands for none chosen.
    figure.eyeBrowSprite = Plain(body, NumberedPicture("Dressup_view_EyeBrow_%d.png", SetEyeBrow != 0 ? SetEyeBrow : 1),
                                 Vec2(374, 813), kOverBody, true);
    figure.necklaceSprite = Tinted(body, "Dressup_view_Neckles_%d.png", SetNeckles, Vec2(365, 723), NecklesColor);

    // Hair: the chosen style, or the character's own hair a little lower; the hue tints either.
    if (SetHair != 0) {
        figure.hairSprite =
            createSpriteWithHue(body, NumberedPicture("Dressup_view_Hair_%d.png", SetHair), Vec2(372, 785), kOverBody);
    } else {
        figure.hairSprite =
            createSpriteWithHue(body, DefaultHairPicture(), Vec2(kDefaultHairX, kDefaultHairY), kOverBody);
    }
    if (HairColor != 0) figure.hairSprite->setHue(HairColor);

    figure.earRingSprite = Tinted(body, "Dressup_view_Earring_%d.png", SetEarRing, Vec2(372, 769), EarRingColor);
    figure.crownSprite = Tinted(body, "Dressup_view_Crown_%d.png", SetCrown, Vec2(372, 855), CrownColor);
    figure.bagSprite = Tinted(body, "Dressup_view_Bag_%d.png", SetBag, Vec2(544, 579), BagColor);
    figure.braceletSprite = Tinted(body, "Dressup_view_Braclet_%d.png", SetBraclet, Vec2(192, 690), BracletColor);
}
