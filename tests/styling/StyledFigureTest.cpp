// The styled figure as the dress-up scene and the photo booth build it from the look state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "frame/Globals.h"
#include "frame/SpriteWithHue.h"
#include "styling/StyledFigure.h"
#include "styling/StyledFigureSupport.h"
#include "support/GameHarness.h"

namespace lumetta::test {
namespace {

// Builds the styled figure into a running, otherwise empty scene and compares its layers with the
// look state held in globals. SetUp gives every test a cleared look and character 1; a test then
// changes the globals and calls build(), which has to come after those changes because the builder
// reads them. Full looks are checked row by row through expectLayers, while the other tests look
// at single rules: lashes, scale, drawing order, the booth's differences, picture swaps and the
// globals staying untouched. Every build adds another body to the same layer, so the tests that
// build in a loop remove the previous one.
class StyledFigureTest : public GameTest {
protected:
    void SetUp() override {
        game.launch();
        // The look lives in globals shared by all tests in the process, so it is cleared here for
        // a test not to inherit the items or hues of the one before.
        ClearLookState();
        // Picture names contain this number, and the tests that do not set a character rely on it
        // being 1.
        WhichCharacter = 1;
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        game.director().replaceScene(scene);
        // The replacement scene becomes the running one with the next frame, so one is run before
        // anything is built.
        game.frames(1);
    }

    // Reads the look globals at the time of the call and returns the figure's sprite pointers; the
    // sprites themselves hang in `layer`. Earlier figures are not removed.
    StyledFigure build(StyledFigureVariant variant = StyledFigureVariant::Dressup) {
        StyledFigure figure;
        // The position is given in scaled units; with both factors at 1 it is the (384, 512) that
        // the default look test expects.
        BuildStyledFigure(layer, engine::Vec2(384 * POSX(), 512 * POSY()), figure, variant);
        return figure;
    }

    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
};

// One row per layer: what the figure shows for a look state.
struct LayerRow {
    // Must be one of the names FigureLayer knows; any other gives a null sprite and stops the
    // check.
    const char* layer;
    std::string picture;
    // Hidden layers are compared in full as well, so a row needs the right picture, depth and
    // place even when this is false.
    bool shown;
    int z;
    engine::Vec2 position;
    float hue;  // NAN for plain sprites
};

// Looks up each row's sprite by name and compares it. Layers without a row are not checked, so a
// table for the whole figure needs all 19. A null sprite returns from this helper only, and the
// calling test goes on after it.
void expectLayers(const StyledFigure& figure, const std::vector<LayerRow>& rows) {
    for (const LayerRow& row : rows) {
        SCOPED_TRACE(row.layer);
        engine::Sprite* sprite = FigureLayer(figure, row.layer);
        // Also fails for a layer that was deliberately not made, such as the booth's default
        // clothes under a dress; such a layer cannot have a row.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(PictureOf(sprite), row.picture);
        EXPECT_EQ(sprite->isVisible(), row.shown);
        EXPECT_EQ(sprite->getLocalZOrder(), row.z);
        EXPECT_EQ(sprite->getPosition(), row.position);
        EXPECT_EQ(sprite->getParent(), figure.characterSprite) << "layers live in the body's space";
        // The sprite's real type decides which check runs, so a row also states the type. A hue
        // sprite with a NAN row fails because NAN equals nothing, and a plain sprite with a number
        // fails the isnan check.
        if (auto* hue = dynamic_cast<SpriteWithHue*>(sprite)) {
            EXPECT_FLOAT_EQ(hue->getHue(), row.hue);
        } else {
            EXPECT_TRUE(std::isnan(row.hue)) << "a hue layer was expected";
        }
    }
}

// NAN rather than 0, because 0 is a real hue: an untinted hue layer expects 0, a plain sprite
// this.
const float kPlain = NAN;

TEST_F(StyledFigureTest, TheDefaultLookShowsTheCharactersOwnPartsAndHidesEveryItem) {
    StyledFigure f = build();
    ASSERT_NE(f.characterSprite, nullptr);
    EXPECT_EQ(PictureOf(f.characterSprite), "Dressup_view_character_1.png");
    EXPECT_EQ(f.characterSprite->getParent(), layer);
    EXPECT_EQ(f.characterSprite->getLocalZOrder(), 2);
    EXPECT_EQ(f.characterSprite->getPosition(), engine::Vec2(384, 512));
    // Item layers are built even when nothing is worn, hidden and with a placeholder picture. The
    // eyebrows are the exception: with no item chosen, picture 1 shows. Here the placeholders are
    // all number 1, which cannot tell the character's number from a fixed 1; the test over all
    // three characters does that for the face.
    expectLayers(f, {
                        {"eyeBack", "Dressup_view_character_1_eye_back.png", true, -1, {373, 804}, kPlain},
                        {"eyeColor", "character_1_defualt_eye_color.png", true, -1, {372, 804}, kPlain},
                        {"eyeShadow", "Dressup_view_Eyeshadow_1.png", false, 2, {372, 808}, kPlain},
                        {"eyeLiner", "Dressup_view_Eyeliner_1.png", false, 2, {372, 806}, kPlain},
                        {"eyeLash", "character_defualt_1_Eyelash.png", true, 2, {372, 807}, kPlain},
                        {"eyeLashColor", "Makeup_character_up_eye_lash.png", false, 1, {372, 807}, kPlain},
                        {"lips", "Dressup_view_lips_1.png", false, 2, {373, 771}, kPlain},
                        {"blush", "Dressup_view_Blush_1.png", false, 2, {373, 788}, kPlain},
                        {"shoes", "Dressup_view_Shoes_1.png", false, 2, {371, 162}, 0},
                        {"gloves", "Dressup_view_Gloves_1.png", false, 2, {359, 668}, 0},
                        {"dress", "Dressup_view_Dress_1.png", false, 2, {342, 452}, 0},
                        {"defaultCloth", "character_defualt_cloth.png", true, 2, {340, 580}, 0},
                        {"eyeBrow", "Dressup_view_EyeBrow_1.png", true, 2, {374, 813}, kPlain},
                        {"necklace", "Dressup_view_Neckles_1.png", false, 2, {365, 723}, 0},
                        {"hair", "character_defualt_hair_1.png", true, 2, {372, 781}, 0},
                        {"earRing", "Dressup_view_Earring_1.png", false, 2, {372, 769}, 0},
                        {"crown", "Dressup_view_Crown_1.png", false, 2, {372, 855}, 0},
                        {"bag", "Dressup_view_Bag_1.png", false, 2, {544, 579}, 0},
                        {"bracelet", "Dressup_view_Braclet_1.png", false, 2, {192, 690}, 0},
                    });
    // White leaves a picture's own colours as they are, so the unused tint layer carries no
    // leftover lash colour.
    EXPECT_EQ(f.eyeLashColorSprite->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(StyledFigureTest, AFullLookShowsEveryItemWithItsHue) {
    // The lash colour stays 0, so the tinted lash layer remains a hidden placeholder although a
    // lash style is worn. SetLipsGlow is set too, but no layer of the figure answers to it.
    WhichCharacter = 3;
    SetHair = 6, SetEyeColor = 7, SetEyeBrow = 4, SetEyeLiner = 2, SetEyeShadow = 9, SetEyeLash = 5, SetBlush = 3,
    SetLips = 10, SetLipsGlow = 10, SetEarRing = 8, SetCrown = 2, SetDress = 4, SetGlowes = 6, SetShoes = 10,
    SetBag = 1, SetBraclet = 7, SetNeckles = 3;
    // Nine different hues, so two layers with exchanged hues cannot pass.
    HairColor = 0.5f, EarRingColor = 1.f, CrownColor = 1.5f, DressColor = 2.f, GlowesColor = 2.5f, ShoesColor = 3.f,
    BagColor = 3.5f, BracletColor = 4.f, NecklesColor = 6.5f;
    StyledFigure f = build();
    EXPECT_EQ(PictureOf(f.characterSprite), "Dressup_view_character_3.png");
    // Compared with the default look, worn hair also changes place: a style sits at y 785, the
    // character's own hair at 781. The other layers keep their places.
    expectLayers(f, {
                        {"eyeBack", "Dressup_view_character_3_eye_back.png", true, -1, {373, 804}, kPlain},
                        {"eyeColor", "Dressup_view_Eyecolor_7.png", true, -1, {372, 804}, kPlain},
                        {"eyeShadow", "Dressup_view_Eyeshadow_9.png", true, 2, {372, 808}, kPlain},
                        {"eyeLiner", "Dressup_view_Eyeliner_2.png", true, 2, {372, 806}, kPlain},
                        {"eyeLash", "Dressup_view_Eyelash_5.png", true, 2, {372, 807}, kPlain},
                        {"eyeLashColor", "Makeup_character_up_eye_lash.png", false, 1, {372, 807}, kPlain},
                        {"lips", "Dressup_view_lips_10.png", true, 2, {373, 771}, kPlain},
                        {"blush", "Dressup_view_Blush_3.png", true, 2, {373, 788}, kPlain},
                        {"shoes", "Dressup_view_Shoes_10.png", true, 2, {371, 162}, 3.f},
                        {"gloves", "Dressup_view_Gloves_6.png", true, 2, {359, 668}, 2.5f},
                        {"dress", "Dressup_view_Dress_4.png", true, 2, {342, 452}, 2.f},
                        // The default clothes stay untinted whatever the dress hue.
                        {"defaultCloth", "character_defualt_cloth.png", false, 2, {340, 580}, 0},
                        {"eyeBrow", "Dressup_view_EyeBrow_4.png", true, 2, {374, 813}, kPlain},
                        {"necklace", "Dressup_view_Neckles_3.png", true, 2, {365, 723}, 6.5f},
                        {"hair", "Dressup_view_Hair_6.png", true, 2, {372, 785}, 0.5f},
                        {"earRing", "Dressup_view_Earring_8.png", true, 2, {372, 769}, 1.f},
                        {"crown", "Dressup_view_Crown_2.png", true, 2, {372, 855}, 1.5f},
                        {"bag", "Dressup_view_Bag_1.png", true, 2, {544, 579}, 3.5f},
                        {"bracelet", "Dressup_view_Braclet_7.png", true, 2, {192, 690}, 4.f},
                    });
}

TEST_F(StyledFigureTest, WithoutItemsTheHuesStillTintTheirLayers) {
    // A hue set while nothing of its category is worn tints the hidden layer, and the default
    // hair; the default clothes never take the dress hue.
    HairColor = 1.25f, DressColor = 2.f, GlowesColor = 0.2f, BagColor = 6.5f;
    // The item numbers are all still 0 from SetUp, so every hue checked below reaches its layer
    // without an item behind it.
    StyledFigure f = build();
    EXPECT_FLOAT_EQ(f.hairSprite->getHue(), 1.25f);
    EXPECT_EQ(PictureOf(f.hairSprite), "character_defualt_hair_1.png");
    EXPECT_FLOAT_EQ(f.dressSprite->getHue(), 2.f);
    EXPECT_FALSE(f.dressSprite->isVisible());
    // DressColor is 2, yet these clothes stay at 0 while the hidden dress layer beside them takes
    // the 2.
    EXPECT_FLOAT_EQ(f.defaultClothSprite->getHue(), 0.f);
    EXPECT_TRUE(f.defaultClothSprite->isVisible());
    EXPECT_FLOAT_EQ(f.glovesSprite->getHue(), 0.2f);
    EXPECT_FLOAT_EQ(f.bagSprite->getHue(), 6.5f);
    EXPECT_FALSE(f.glovesSprite->isVisible());
}

// The lash rules: which of the default lashes, a plain style and a tinted style shows.
struct LashCase {
    // Written to SetEyeLash, SetEyeLashColor and SetEyeLashShader: the plain style, the tint's
    // number and the style that is to be tinted.
    int lash, colour, shader;
    std::string plainPicture;
    bool plainShown;
    std::string tintPicture;
    bool tintShown;
    int tintZ;
    engine::Color3B tint;
};

// The plain layer shows when a lash style is set or no colour is; the tinted layer shows when a
// colour is set. Lash 0, colour 2, shader 3 therefore hides the plain layer and shows style 3 in
// (254, 192, 73), while lash 4 with colour 10 and shader 6 shows both, as the last row expects.
TEST_F(StyledFigureTest, LashRulesShowExactlyOneLashLayer) {
    const engine::Color3B white(255, 255, 255);
    // The tinted layer's picture follows the shader only while a colour is set: 5, 0, 5 keeps the
    // hidden "up" lash. With a colour and shader 0 the figure tints the character's own lashes,
    // unlike the make-up face, which tints the "up" lash.
    const std::vector<LashCase> cases = {
        // Nothing chosen: the character's lashes.
        {0, 0, 0, "character_defualt_2_Eyelash.png", true, "Makeup_character_up_eye_lash.png", false, 1, white},
        // A plain style.
        {5, 0, 5, "Dressup_view_Eyelash_5.png", true, "Makeup_character_up_eye_lash.png", false, 1, white},
        // Style 3, then colour 2, in make-up: the style, tinted, over the hidden default lashes.
        {0, 2, 3, "character_defualt_2_Eyelash.png", false, "Dressup_view_Eyelash_3.png", true, 3, {254, 192, 73}},
        // Row 5 is drawn as the look state's table has it, not as make-up shows a fresh choice.
        {0, 5, 7, "character_defualt_2_Eyelash.png", false, "Dressup_view_Eyelash_7.png", true, 3, {255, 108, 0}},
        {0, 3, 1, "character_defualt_2_Eyelash.png", false, "Dressup_view_Eyelash_1.png", true, 3, {53, 250, 95}},
        // A colour chosen before any style names no lash picture: the own lashes carry the tint.
        {0, 9, 0, "character_defualt_2_Eyelash.png", false, "character_defualt_2_Eyelash.png", true, 3, {115, 2, 255}},
        // A plain style chosen after a colour: both layers, the tint on top.
        {4, 10, 6, "Dressup_view_Eyelash_4.png", true, "Dressup_view_Eyelash_6.png", true, 3, {235, 18, 144}},
    };
    // Character 2 gives the default lashes a number that no lash style or shader in the rows uses,
    // so a default picture cannot be mistaken for a chosen one.
    WhichCharacter = 2;
    for (const LashCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "lash " << c.lash << " colour " << c.colour << " shader " << c.shader);
        // All three are written in every round, so nothing of the previous row remains.
        SetEyeLash = c.lash, SetEyeLashColor = c.colour, SetEyeLashShader = c.shader;
        StyledFigure f = build();
        EXPECT_EQ(PictureOf(f.eyeLashSprite), c.plainPicture);
        EXPECT_EQ(f.eyeLashSprite->isVisible(), c.plainShown);
        EXPECT_EQ(PictureOf(f.eyeLashColorSprite), c.tintPicture);
        EXPECT_EQ(f.eyeLashColorSprite->isVisible(), c.tintShown);
        // A shown tint lies at 3, above the plain lashes at 2; a hidden one stays at 1.
        EXPECT_EQ(f.eyeLashColorSprite->getLocalZOrder(), c.tintZ);
        EXPECT_EQ(f.eyeLashColorSprite->getColor(), c.tint);
        EXPECT_EQ(f.eyeLashColorSprite->getPosition(), engine::Vec2(372, 807));
        // Takes the whole figure off the layer, its lash layers included, before the next round
        // builds another. Nothing of f is used after this.
        f.characterSprite->removeFromParent();
    }
}

// No item is set, so the numbers in the names can come only from the character: for character 3
// the hidden eye shadow is Eyeshadow_3, not Eyeshadow_1.
TEST_F(StyledFigureTest, EveryCharacterNumberedPictureFollowsTheChosenCharacter) {
    for (int character : {1, 2, 3}) {
        SCOPED_TRACE(character);
        WhichCharacter = character;
        StyledFigure f = build();
        const std::string n = std::to_string(character);
        EXPECT_EQ(PictureOf(f.characterSprite), "Dressup_view_character_" + n + ".png");
        EXPECT_EQ(PictureOf(f.eyeBackSprite), "Dressup_view_character_" + n + "_eye_back.png");
        EXPECT_EQ(PictureOf(f.eyeColorSprite), "character_" + n + "_defualt_eye_color.png");
        EXPECT_EQ(PictureOf(f.eyeLashSprite), "character_defualt_" + n + "_Eyelash.png");
        EXPECT_EQ(PictureOf(f.hairSprite), "character_defualt_hair_" + n + ".png");
        // The hidden make-up placeholders of the face use the character's number too.
        EXPECT_EQ(PictureOf(f.eyeShadowSprite), "Dressup_view_Eyeshadow_" + n + ".png");
        EXPECT_EQ(PictureOf(f.eyeLinerSprite), "Dressup_view_Eyeliner_" + n + ".png");
        EXPECT_EQ(PictureOf(f.lipsSprite), "Dressup_view_lips_" + n + ".png");
        EXPECT_EQ(PictureOf(f.blushSprite), "Dressup_view_Blush_" + n + ".png");
        f.characterSprite->removeFromParent();
    }
}

TEST_F(StyledFigureTest, TheBodyIsScaledLikeALayersSpriteAndItsLayersFollowIt) {
    // A design size of other proportions, stretched to fit, makes the two scale factors differ.
    game.director().setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::ExactFit);
    // With equal factors, a body scaled by the wrong axis would pass unnoticed, so the test stops
    // if they ever match.
    ASSERT_NE(POSX(), POSY());
    StyledFigure f = build();
    EXPECT_FLOAT_EQ(f.characterSprite->getScaleX(), POSX());
    EXPECT_FLOAT_EQ(f.characterSprite->getScaleY(), POSY());
    // The layers are children of the body and already take its scale. If they were scaled as well,
    // a factor of 0.8 would act twice and give 0.64.
    for (const char* name : kFigureLayers) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(FigureLayer(f, name)->getScaleX(), 1.f);
        EXPECT_FLOAT_EQ(FigureLayer(f, name)->getScaleY(), 1.f);
    }
}

TEST_F(StyledFigureTest, DressupDrawsTheClothesOverTheGlovesAndTheBoothTheGlovesOverTheClothes) {
    // Gloves are worn but no dress, so in both variants the default clothes exist and can be
    // compared with the gloves.
    SetGlowes = 4;
    StyledFigure dressup = build(StyledFigureVariant::Dressup);
    // These layers share one parent and the depth 2, so the order in which they were added decides
    // which is drawn on top; a smaller index lies underneath.
    EXPECT_LT(DrawIndex(dressup.glovesSprite), DrawIndex(dressup.dressSprite));
    EXPECT_LT(DrawIndex(dressup.glovesSprite), DrawIndex(dressup.defaultClothSprite));
    EXPECT_EQ(dressup.glovesSprite->getPosition(), engine::Vec2(359, 668));
    dressup.characterSprite->removeFromParent();

    StyledFigure booth = build(StyledFigureVariant::PhotoBooth);
    // The booth can leave this layer out, so it is checked before being dereferenced.
    ASSERT_NE(booth.defaultClothSprite, nullptr);
    EXPECT_TRUE(booth.defaultClothSprite->isVisible());
    EXPECT_TRUE(booth.glovesSprite->isVisible());
    EXPECT_GT(DrawIndex(booth.glovesSprite), DrawIndex(booth.dressSprite));
    EXPECT_GT(DrawIndex(booth.glovesSprite), DrawIndex(booth.defaultClothSprite));
    // Two units lower than the 668 of the dress-up variant.
    EXPECT_EQ(booth.glovesSprite->getPosition(), engine::Vec2(359, 666));
    EXPECT_LT(DrawIndex(booth.shoesSprite), DrawIndex(booth.dressSprite));
}

TEST_F(StyledFigureTest, TheBoothMakesNoDefaultClothesUnderADress) {
    SetDress = 7, DressColor = 3.f;
    StyledFigure booth = build(StyledFigureVariant::PhotoBooth);
    // Null here, whereas dress-up keeps the layer and hides it. Code that handles a booth figure
    // has to check this pointer before using it.
    EXPECT_EQ(booth.defaultClothSprite, nullptr);
    EXPECT_EQ(PictureOf(booth.dressSprite), "Dressup_view_Dress_7.png");
    EXPECT_TRUE(booth.dressSprite->isVisible());
    EXPECT_FLOAT_EQ(booth.dressSprite->getHue(), 3.f);
    // 19 layers less the default clothes.
    EXPECT_EQ(booth.characterSprite->getChildrenCount(), 18u);
    game.frames(2);  // drawn and updated without the missing layer
}

TEST_F(StyledFigureTest, APictureSwapKeepsTheLayersPlaceSizeVisibilityAndHue) {
    HairColor = 2.f;
    StyledFigure f = build();
    SpriteWithHue* hair = f.hairSprite;
    // The size is taken before the swap: the new picture has to fill the old box instead of
    // bringing its own size.
    const engine::Size box = hair->getContentSize();
    SwapPicture(hair, "Dressup_view_Hair_3.png");
    EXPECT_EQ(PictureOf(hair), "Dressup_view_Hair_3.png");
    EXPECT_EQ(hair->getContentSize(), box);
    // Still the place of the character's own hair. A figure built with style 3 would have it at y
    // 785, so a swap alone does not give the place a new build would.
    EXPECT_EQ(hair->getPosition(), engine::Vec2(372, 781));
    EXPECT_TRUE(hair->isVisible());
    EXPECT_FLOAT_EQ(hair->getHue(), 2.f);
    SwapPicture(nullptr, "Dressup_view_Hair_3.png");  // nothing to change, nothing breaks
}

TEST_F(StyledFigureTest, BuildingWritesNothingGlobal) {
    // Values other than the cleared ones, so that a reset would show as well as a stray write. A
    // lash colour without a style is the case where the builder has to choose a picture itself.
    SetHair = 2, SetEyeLashColor = 4, HairColor = 1.f;
    mainTag = 5;
    // The returned figures are dropped, but their sprites stay in the layer; both variants run
    // before the globals are compared.
    build(StyledFigureVariant::PhotoBooth);
    build(StyledFigureVariant::Dressup);
    EXPECT_EQ(SetHair, 2);
    EXPECT_EQ(SetEyeLashColor, 4);
    // The builder falls back to the character's own lashes for the tint, and must not record that
    // as a chosen style.
    EXPECT_EQ(SetEyeLashShader, 0);
    EXPECT_FLOAT_EQ(HairColor, 1.f);
    EXPECT_EQ(mainTag, 5);
    EXPECT_EQ(WhichCharacter, 1);
}

}  // namespace
}  // namespace lumetta::test
