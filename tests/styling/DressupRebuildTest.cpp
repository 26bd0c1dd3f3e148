// The look chosen in make-up, as dress-up builds her from it; and back again.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "frame/SpriteWithHue.h"
#include "styling/Dressup.h"
#include "styling/MakeUp.h"
#include "styling/MakeUpTest.h"
#include "styling/StyledFigureSupport.h"

namespace lumetta::test {
namespace {

// Plays make-up through the MakeUpTest helpers, leaves by its next button and checks the layers of
// the dress-up scene that comes up. toDressup is the bridge between the two, so enterMakeUp has to
// run first. The last test goes the other way, from a hair tapped in dress-up to a new make-up
// scene. Globals such as HairColor, SetEyeLashShader and SetHair are read along the way as the
// look both scenes share.
class DressupAfterMakeUpTest : public MakeUpTest {
protected:
    // Make-up's next button, and the iris into dress-up.
    Dressup* toDressup() {
        tapOn(scene->nextButton);
        // The transition takes 1.0 s, so after 1.1 s the iris is over and dress-up runs.
        game.seconds(1.1);
        Dressup* d = game.findFirst<Dressup>();
        // An ASSERT cannot be used in a function that returns a value, so this only records the
        // failure; callers must check for null before they use the scene.
        EXPECT_NE(d, nullptr) << game.dumpTree();
        return d;
    }
};

TEST_F(DressupAfterMakeUpTest, EveryFaceChoiceOfMakeUpShowsOnTheFullFigure) {
    enterMakeUp(2);
    tapThumb(1, 3);
    slideTo(2.0f);
    // Read back instead of assuming 2.0, because a slide lands only near its target.
    const float hairHue = HairColor;
    tapThumb(2, 4);
    tapThumb(3, 5);
    tapThumb(4, 6);
    tapThumb(5, 7);
    tapThumb(7, 3);  // a lash style, then a colour for it
    tapThumb(6, 2);
    tapThumb(8, 1);
    tapThumb(9, 8);
    tapThumb(11, 5);
    tapThumb(12, 2);
    Dressup* d = toDressup();
    ASSERT_NE(d, nullptr);
    const StyledFigure& f = d->figure;
    // The picture is checked on hidden layers too, so a layer switched off must still hold the
    // right file.
    struct Row {
        engine::Sprite* layer;
        std::string picture;
        bool shown;
    };
    // Each picture number is the item tapped above: tapThumb(2, 4) gives Eyecolor_4. The lashes
    // use two layers: the colour layer takes style 3, while the black layer hides with character
    // 2's default.
    for (const Row& r :
         {Row{f.characterSprite, "Dressup_view_character_2.png", true},
          Row{f.hairSprite, "Dressup_view_Hair_3.png", true},
          Row{f.eyeColorSprite, "Dressup_view_Eyecolor_4.png", true},
          Row{f.eyeBrowSprite, "Dressup_view_EyeBrow_5.png", true},
          Row{f.eyeLinerSprite, "Dressup_view_Eyeliner_6.png", true},
          Row{f.eyeShadowSprite, "Dressup_view_Eyeshadow_7.png", true},
          Row{f.eyeLashSprite, "character_defualt_2_Eyelash.png", false},
          Row{f.eyeLashColorSprite, "Dressup_view_Eyelash_3.png", true},
          Row{f.blushSprite, "Dressup_view_Blush_1.png", true}, Row{f.lipsSprite, "Dressup_view_lips_8.png", true},
          Row{f.earRingSprite, "Dressup_view_Earring_5.png", true},
          Row{f.crownSprite, "Dressup_view_Crown_2.png", true}}) {
        SCOPED_TRACE(r.picture);
        EXPECT_EQ(PictureOf(r.layer), r.picture);
        EXPECT_EQ(r.layer->isVisible(), r.shown);
    }
    // Row 2 of the lash tints, from tapThumb(6, 2).
    EXPECT_EQ(f.eyeLashColorSprite->getColor(), engine::Color3B(254, 192, 73));
    EXPECT_EQ(f.eyeLashColorSprite->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(f.hairSprite->getHue(), hairHue);
    EXPECT_EQ(f.hairSprite->getPosition(), engine::Vec2(372, 785));
    // The lip gloss has no picture on the full figure; the clothes are her defaults.
    EXPECT_TRUE(f.defaultClothSprite->isVisible());
    EXPECT_FALSE(f.dressSprite->isVisible());
}

TEST_F(DressupAfterMakeUpTest, ALashColourChosenBeforeAnyStyleTintsHerOwnLashes) {
    enterMakeUp(3);
    tapThumb(6, 9);
    // Zero means no style was ever chosen, which is the condition this test depends on.
    ASSERT_EQ(SetEyeLashShader, 0);
    Dressup* d = toDressup();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->figure.eyeLashSprite->isVisible());
    EXPECT_TRUE(d->figure.eyeLashColorSprite->isVisible());
    EXPECT_EQ(PictureOf(d->figure.eyeLashColorSprite), "character_defualt_3_Eyelash.png") << "no lash picture 0";
    EXPECT_EQ(d->figure.eyeLashColorSprite->getColor(), engine::Color3B(115, 2, 255));
}

TEST_F(DressupAfterMakeUpTest, HairChosenInDressUpIsTheHairOfMakeUpsNextVisit) {
    enterMakeUp();
    Dressup* d = toDressup();
    ASSERT_NE(d, nullptr);
    tapOn(d->thumb[1][2]);
    EXPECT_EQ(SetHair, 2);
    MakeUp* again = enterMakeUp();
    EXPECT_EQ(again->hairSprite->getFileName(), "Makeup_character_hair_2.png");
}

}  // namespace
}  // namespace lumetta::test
