// The face close-up as the scene builds it from the look state: every layer's picture, whether
// it shows, its tint and hue; and the hue slider, which must not write over a stored hue.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "frame/Globals.h"
#include "frame/SpriteWithHue.h"
#include "styling/MakeUp.h"
#include "styling/MakeUpTest.h"

using engine::Color3B;
using engine::Sprite;
using engine::Vec2;
using lumetta::test::MakeUpTest;

namespace {

// Puts a look state into the global item numbers and hues, enters the make-up scene and compares
// the layers it built with a table of expected rows. The parameterised test fills the globals
// before enterMakeUp, because the scene takes the look from them while it is built, then reaches
// the sprites through member pointers and at the end reads the globals back. Two further tests
// enter the scene with a cleared or nearly cleared look and check the hue slider's starting setup,
// the thumbnails, the tool icons and the arrows.
const Color3B kWhite(255, 255, 255), kBlack(0, 0, 0);

// One expected layer. Exactly one of `sprite` and `hue` is set, which Plain and Hued take care of;
// the test dereferences `hue` whenever `sprite` is null. They are pointers to members because the
// table exists before any scene does.
struct Layer {
    const char* name;
    Sprite* MakeUp::*sprite;  // null for the hue layers, reached through `hue`
    SpriteWithHue* MakeUp::*hue;
    const char* picture;
    // A hidden layer still has its picture, place and depth compared, so `picture` has to be right
    // even when this is false: the bare look expects blush 2, hidden, for character 2.
    bool shown;
    Color3B tint;
    // Compared only when `hue` is set; Plain fills in 0, which is never read.
    float hueValue;
    Vec2 position;
    int depth;
};

// A look state to write and the layers to expect from it. `layers` may be a partial list: the two
// lash cases name three layers, and nothing is checked about the rest.
struct LookCase {
    const char* name;
    int character;
    // SetHair, SetEyeColor, SetEyeBrow, SetEyeLiner, SetEyeShadow, SetEyeLash, SetEyeLashColor,
    // SetEyeLashShader, SetBlush, SetLips, SetLipsGlow, SetEarRing, SetCrown
    int items[13];
    // Hues for HairColor, EarRingColor and CrownColor. The full look uses 1.5, 2.5 and 3.5, all
    // different, so a hue landing on the wrong layer fails.
    float hair, earring, crown;
    std::vector<Layer> layers;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LookCase. Without it a failure would print the parameter as raw bytes instead of the case's
// name.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

// The default depth 1 suits the layers in front; the eye back and the iris pass -1 to lie below
// them.
Layer Plain(const char* name, Sprite* MakeUp::*s, const char* picture, bool shown, Color3B tint, Vec2 at,
            int depth = 1) {
    return {name, s, nullptr, picture, shown, tint, 0, at, depth};
}
// Expects a white tint, since these layers get their colour from the hue and not from the sprite's
// colour.
Layer Hued(const char* name, SpriteWithHue* MakeUp::*s, const char* picture, bool shown, float hue, Vec2 at) {
    return {name, nullptr, s, picture, shown, kWhite, hue, at, 1};
}

// Eye shadow is the one layer whose place depends on its item: (393, 579) with none, (390, 580)
// for 1, (390, 583) for 8 and 10. In the full look lash 0, colour 5 and shader 6 hide the plain
// lashes and show style 6 tinted (255, 108, 0). A plain lash style is tinted black, while the
// character's own lashes stay white.
const LookCase kLooks[] = {
    {"bare look, character 2",
     2,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     0,
     0,
     0,
     {Plain("eye back", &MakeUp::eyeBackSprite, "makeup_view_character2_eye_back.png", true, kWhite, {390, 559}, -1),
      Plain("iris", &MakeUp::eyeColorSprite, "makeup_view_character_2_defualt_eye_color.png", true, kWhite, {390, 559},
            -1),
      Plain("eye shadow", &MakeUp::eyeShadowSprite, "makeup_view_Eye_shadow_1.png", false, kWhite, {393, 579}),
      Plain("eyeliner", &MakeUp::eyeLinerSprite, "makeup_view_up_eye_liner.png", false, kWhite, {390, 560}),
      Plain("lashes", &MakeUp::eyeLashSprite, "Makeup_character_defualt_2_Eyelash.png", true, kWhite, {391, 574}),
      Plain("tinted lashes", &MakeUp::eyeLashColorSprite, "Makeup_character_up_eye_lash.png", false, kWhite,
            {391, 574}),
      Plain("eyebrows", &MakeUp::eyeBrowSprite, "makeup_view_EyeBrow_defualt_2.png", true, kWhite, {394, 609}),
      Hued("lipstick", &MakeUp::lipsSprite, "Makeup_character_lip_2.png", false, 0, {387, 407}),
      Plain("gloss", &MakeUp::lipsGlowSprite, "Makeup_character_glow_lips.png", false, kWhite, {387, 407}),
      Plain("blush", &MakeUp::blushSprite, "makeup_view_blush_2.png", false, kWhite, {387, 482}),
      Hued("hair", &MakeUp::hairSprite, "Makeup_character_defualt_hair_2.png", true, 0, {388, 446}),
      Hued("earrings", &MakeUp::earRingSprite, "makeup_view_Earring_2.png", false, 0, {389, 398}),
      Hued("crown", &MakeUp::crownSprite, "makeup_view_crown_2.png", false, 0, {402, 786})}},
    {"full look with a lash colour, character 3",
     3,
     {4, 7, 9, 3, 8, 0, 5, 6, 10, 2, 10, 6, 1},
     1.5f,
     2.5f,
     3.5f,
     {Plain("eye back", &MakeUp::eyeBackSprite, "makeup_view_character3_eye_back.png", true, kWhite, {390, 559}, -1),
      Plain("iris", &MakeUp::eyeColorSprite, "makeup_view_Eyecolor_7.png", true, kWhite, {390, 559}, -1),
      Plain("eye shadow", &MakeUp::eyeShadowSprite, "makeup_view_Eye_shadow_8.png", true, kWhite, {390, 583}),
      Plain("eyeliner", &MakeUp::eyeLinerSprite, "makeup_view_EyeLiner_3.png", true, kWhite, {390, 560}),
      Plain("lashes", &MakeUp::eyeLashSprite, "Makeup_character_defualt_3_Eyelash.png", false, kWhite, {391, 574}),
      // Row 5 as every rebuilt face draws it, not as a colour just chosen shows.
      Plain("tinted lashes", &MakeUp::eyeLashColorSprite, "Makeup_character_Eyelash_6.png", true, Color3B(255, 108, 0),
            {391, 574}),
      Plain("eyebrows", &MakeUp::eyeBrowSprite, "makeup_view_EyeBrow_9.png", true, kWhite, {394, 609}),
      Hued("lipstick", &MakeUp::lipsSprite, "Makeup_character_lip_2.png", true, 0, {387, 407}),
      Plain("gloss", &MakeUp::lipsGlowSprite, "Makeup_character_glow_lips.png", true, kWhite, {387, 407}),
      Plain("blush", &MakeUp::blushSprite, "makeup_view_blush_10.png", true, kWhite, {387, 482}),
      Hued("hair", &MakeUp::hairSprite, "Makeup_character_hair_4.png", true, 1.5f, {388, 446}),
      Hued("earrings", &MakeUp::earRingSprite, "makeup_view_Earring_6.png", true, 2.5f, {389, 398}),
      Hued("crown", &MakeUp::crownSprite, "makeup_view_crown_1.png", true, 3.5f, {402, 786})}},
    {"a plain lash style, eye shadow 1",
     1,
     {0, 0, 0, 0, 1, 3, 0, 3, 0, 0, 0, 0, 0},
     0,
     0,
     0,
     {Plain("eye shadow", &MakeUp::eyeShadowSprite, "makeup_view_Eye_shadow_1.png", true, kWhite, {390, 580}),
      Plain("lashes", &MakeUp::eyeLashSprite, "Makeup_character_Eyelash_3.png", true, kBlack, {391, 574}),
      Plain("tinted lashes", &MakeUp::eyeLashColorSprite, "Makeup_character_up_eye_lash.png", false, kWhite,
            {391, 574})}},
    // A colour chosen before any lash style leaves no style to tint: the "up" lash takes it.
    {"a lash colour without a style",
     1,
     {0, 0, 0, 0, 10, 0, 2, 0, 0, 0, 0, 0, 0},
     0,
     0,
     0,
     {Plain("eye shadow", &MakeUp::eyeShadowSprite, "makeup_view_Eye_shadow_10.png", true, kWhite, {390, 583}),
      Plain("lashes", &MakeUp::eyeLashSprite, "Makeup_character_defualt_1_Eyelash.png", false, kWhite, {391, 574}),
      Plain("tinted lashes", &MakeUp::eyeLashColorSprite, "Makeup_character_up_eye_lash.png", true,
            Color3B(254, 192, 73), {391, 574})}},
};

// WithParamInterface rather than TestWithParam, because MakeUpTest already brings in the
// ::testing::Test base and a second one would be ambiguous.
class MakeUpLookTest : public MakeUpTest, public ::testing::WithParamInterface<LookCase> {};

}  // namespace

TEST_P(MakeUpLookTest, FaceLayersFollowTheLookState) {
    const LookCase& c = GetParam();
    // Same order as LookCase::items; the two lists must change together. For the full look
    // items[4] is 8, so SetEyeShadow becomes 8 and Eye_shadow_8 is expected. Keeping pointers lets
    // the last loop read back the same globals.
    int* const items[13] = {&SetHair,     &SetEyeColor,     &SetEyeBrow,       &SetEyeLiner, &SetEyeShadow,
                            &SetEyeLash,  &SetEyeLashColor, &SetEyeLashShader, &SetBlush,    &SetLips,
                            &SetLipsGlow, &SetEarRing,      &SetCrown};
    for (int i = 0; i < 13; ++i) *items[i] = c.items[i];
    HairColor = c.hair;
    EarRingColor = c.earring;
    CrownColor = c.crown;
    MakeUp* m = enterMakeUp(c.character);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->characterSprite->getFileName(), "makeup_view_character_" + std::to_string(c.character) + ".png");
    for (const Layer& l : c.layers) {
        SCOPED_TRACE(l.name);
        // The test is on the member pointer, not on the sprite; a SpriteWithHue pointer converts
        // to Sprite here, so the common checks serve both kinds.
        Sprite* s = l.sprite ? m->*l.sprite : m->*l.hue;
        // A missing layer ends the whole case, including the later rows and the read-back of the
        // globals.
        ASSERT_NE(s, nullptr);
        // Positions are relative to the parent, so the expected places mean something only if the
        // face is the parent.
        EXPECT_EQ(s->getParent(), m->characterSprite);
        EXPECT_EQ(s->getFileName(), l.picture);
        EXPECT_EQ(s->isVisible(), l.shown);
        EXPECT_EQ(s->getColor(), l.tint);
        EXPECT_EQ(s->getPosition(), l.position);
        EXPECT_EQ(s->getLocalZOrder(), l.depth);
        EXPECT_EQ(s->getScaleX(), 1.0f) << "face layers follow the face's own scale";
        if (l.hue) {
            EXPECT_FLOAT_EQ((m->*l.hue)->getHue(), l.hueValue);
        }
    }
    // Building the slider stores nothing: the hues stay as the look state held them.
    EXPECT_FLOAT_EQ(HairColor, c.hair);
    EXPECT_FLOAT_EQ(EarRingColor, c.earring);
    EXPECT_FLOAT_EQ(CrownColor, c.crown);
    // With a lash colour but no style, SetEyeLashShader must still be 0 here: the scene falls back
    // to the "up" lash without storing a choice.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(*items[i], c.items[i]) << "item number " << i;
}

// Cases are numbered by their index in kLooks, so inserting one in the middle renames those after
// it.
INSTANTIATE_TEST_SUITE_P(Looks, MakeUpLookTest, ::testing::ValuesIn(kLooks));

TEST_F(MakeUpTest, SliderStandsUprightAtItsStartValueWithItsAllowedRange) {
    // Any value other than the slider's start would do; 4.0 makes a write of 0.2 during building
    // visible.
    HairColor = 4.0f;
    MakeUp* m = enterMakeUp();
    engine::Slider* s = m->hueSlider;
    ASSERT_NE(s, nullptr);
    // The start value is the lowest allowed value, neither the stored hue 4.0 nor the track's
    // minimum 0. The allowed range 0.2 to 6.5 lies inside the track's 0 to 6.8.
    EXPECT_FLOAT_EQ(s->getValue(), 0.2f);
    EXPECT_FLOAT_EQ(s->getMinimumValue(), 0.f);
    EXPECT_FLOAT_EQ(s->getMaximumValue(), 6.8f);
    EXPECT_FLOAT_EQ(s->getMinimumAllowedValue(), 0.2f);
    EXPECT_FLOAT_EQ(s->getMaximumAllowedValue(), 6.5f);
    EXPECT_EQ(s->getPosition(), Vec2(100, 412));
    EXPECT_FLOAT_EQ(s->getRotation(), 90.f);
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(s->getLocalZOrder(), 50);
    EXPECT_FLOAT_EQ(m->hairSprite->getHue(), 4.0f);
    EXPECT_FLOAT_EQ(HairColor, 4.0f) << "the slider's 0.2 must not reach a stored hue";
    EXPECT_FALSE(game.log().contains("0.200000", "MakeUp")) << "no value-changed call while building";
}

TEST_F(MakeUpTest, SceneIsSqueezedAndBuiltOnceWithAllItsThumbnailsAndTools) {
    MakeUp* m = enterMakeUp();
    EXPECT_FLOAT_EQ(m->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(m->background->getScaleY(), 1.25f);
    // Indexed by category, with entry 0 unused. Category 10 has no thumbnails, and categories 1
    // and 3 have nine.
    const int counts[13] = {0, 9, 10, 9, 10, 10, 10, 10, 10, 10, 0, 10, 10};
    int thumbs = 0;
    for (int c = 1; c <= 12; ++c) {
        EXPECT_EQ(m->itemCount[c], counts[c]) << "category " << c;
        // Runs over every slot, not just the filled ones, so a stray thumbnail is caught: slot 10
        // of category 1 must be null.
        for (int k = 1; k <= MakeUp::kMaxItems; ++k) {
            Sprite* t = m->thumb[c][k];
            EXPECT_EQ(t != nullptr, k <= counts[c]) << c << "/" << k;
            if (!t) continue;
            ++thumbs;
            EXPECT_EQ(t->getParent(), m->subPanel);
            EXPECT_EQ(t->getFileName(), "Makeup_view_" + std::to_string(c) + "_thumb_" + std::to_string(k) + ".png");
            EXPECT_EQ(t->getOpacity(), 255);
            // All thumbnails exist from the start at full opacity; those off the first page of
            // category 1 are hidden by scale 0.
            EXPECT_EQ(t->getScaleX(), (c == 1 && k <= 3) ? 1.0f : 0.f) << c << "/" << k;
        }
    }
    // Three times nothing would also pass the per-slot checks if slots were skipped, so the total
    // is fixed: 9 + 9 + 9 × 10 = 108.
    EXPECT_EQ(thumbs, 108);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(m->toolIcon[i]->getParent(), m->toolPanel);
        EXPECT_EQ(m->toolIcon[i]->getScaleX(), i <= 2 ? 1.0f : 0.f) << "tool " << i;
    }
    // At the first page the arrows leading back are dimmed to 155, and those leading on are at
    // 255.
    EXPECT_EQ(m->toolPrevArrow->getOpacity(), 155);
    EXPECT_EQ(m->toolNextArrow->getOpacity(), 255);
    EXPECT_EQ(m->subUpArrow->getOpacity(), 155);
    EXPECT_EQ(m->subDownArrow->getOpacity(), 255);
    // The decorations ride on their icons.
    EXPECT_EQ(m->eyeBrowBrush->getParent(), m->toolIcon[3]);
    // Icons 3, 4, 5 and 8 start at scale 0, and a child follows its parent's scale, so the brushes
    // need no hiding of their own.
    EXPECT_EQ(m->eyeLinerBrush->getParent(), m->toolIcon[4]);
    EXPECT_EQ(m->eyeShadowBrush->getParent(), m->toolIcon[5]);
    EXPECT_EQ(m->blushBrush1->getParent(), m->toolIcon[8]);
    EXPECT_EQ(m->blushBrush2->getParent(), m->toolIcon[8]);
}
