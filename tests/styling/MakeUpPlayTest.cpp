// Playing make-up: putting items on and taking them off, the lashes' two layers and two tint
// tables, the lip-gloss switch, the hue slider, the rewards and their 2 s voice gate, the
// completion, and the ways out.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Slider.h"
#include "frame/Globals.h"
#include "frame/ParticleSetup.h"
#include "frame/SpriteWithHue.h"
#include "styling/MakeUp.h"
#include "styling/MakeUpTest.h"

using engine::Color3B;
using engine::Sprite;
using engine::Vec2;
using lumetta::test::MakeUpTest;

namespace {

// Plays the make-up scene by tapping thumbnails, tools and buttons and by dragging the slider,
// then reads the result from the scene's layers, the look globals and the recorded sounds. Putting
// an item on rewards the player and marks its category done; when the touch that completes the
// last category ends, the celebration runs once. Entering the scene again rebuilds her from the
// globals, which is how the lash tests tell what is remembered from what is merely displayed.
// Rewards depend on random draws, so tests that name exact sounds script those draws first.
const char* const kSparkles[4] = {"Sparkle 1.mp3", "Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3"};
// The order counts, since a draw modulo 7 is the index: 8 gives 1, "BEAUTIFUL .mp3".
const char* const kCompliments[7] = {"AMAZING .mp3", "BEAUTIFUL .mp3", "GORGEOUS .mp3", "NICE 1.mp3",
                                     "PERFECT.mp3",  "SUPERB .mp3",    "WONDERFUL .mp3"};

// The position of the newest burst in the celebration layer.
Vec2 LastBurst() {
    // Returned when there is no celebration layer or no burst in it, a point that no expected
    // burst uses.
    Vec2 at(-1, -1);
    if (!particle) return at;
    // Each burst found overwrites the one before, so the last in child order wins.
    for (engine::Node* child : particle->getChildren())
        if (dynamic_cast<engine::ParticleSystem*>(child)) at = child->getPosition();
    return at;
}

// One wearable item with its expected results. The layer is a function because the table is built
// before any scene exists.
struct ItemCase {
    const char* name;
    int category, item;
    std::function<Sprite*(MakeUp*)> layer;
    // Points at the global that holds the worn item's number, 0 for none.
    int* worn;
    const char* picture;
    const char* bare;  // the picture back after taking off; null: the layer hides
    Vec2 burst;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

// The bare pictures carry a 2 because the test enters with character 2. Categories 6, 7 and 10,
// the lashes and the gloss, behave differently and have tests of their own.
const ItemCase kItems[] = {
    {"hair",
     1,
     5,
     [](MakeUp* m) -> Sprite* { return m->hairSprite; },
     &SetHair,
     "Makeup_character_hair_5.png",
     "Makeup_character_defualt_hair_2.png",
     {404, 767}},
    {"iris",
     2,
     10,
     [](MakeUp* m) { return m->eyeColorSprite; },
     &SetEyeColor,
     "makeup_view_Eyecolor_10.png",
     "makeup_view_character_2_defualt_eye_color.png",
     {395, 549}},
    {"eyebrows",
     3,
     9,
     [](MakeUp* m) { return m->eyeBrowSprite; },
     &SetEyeBrow,
     "makeup_view_EyeBrow_9.png",
     "makeup_view_EyeBrow_defualt_2.png",
     {397, 607}},
    {"eyeliner",
     4,
     2,
     [](MakeUp* m) { return m->eyeLinerSprite; },
     &SetEyeLiner,
     "makeup_view_EyeLiner_2.png",
     nullptr,
     {392, 547}},
    {"eye shadow",
     5,
     7,
     [](MakeUp* m) { return m->eyeShadowSprite; },
     &SetEyeShadow,
     "makeup_view_Eye_shadow_7.png",
     nullptr,
     {392, 547}},
    {"blush",
     8,
     6,
     [](MakeUp* m) { return m->blushSprite; },
     &SetBlush,
     "makeup_view_blush_6.png",
     nullptr,
     {390, 468}},
    {"lipstick",
     9,
     10,
     [](MakeUp* m) -> Sprite* { return m->lipsSprite; },
     &SetLips,
     "Makeup_character_lip_10.png",
     nullptr,
     {392, 408}},
    {"earrings",
     11,
     10,
     [](MakeUp* m) -> Sprite* { return m->earRingSprite; },
     &SetEarRing,
     "makeup_view_Earring_10.png",
     nullptr,
     {395, 469}},
    {"crown",
     12,
     3,
     [](MakeUp* m) -> Sprite* { return m->crownSprite; },
     &SetCrown,
     "makeup_view_crown_3.png",
     nullptr,
     {394, 810}},
};

class MakeUpItemTest : public MakeUpTest, public ::testing::WithParamInterface<ItemCase> {};

}  // namespace

TEST_P(MakeUpItemTest, ThumbnailPutsTheItemOnAndTheWornOneTakesItOffQuietly) {
    const ItemCase& c = GetParam();
    MakeUp* m = enterMakeUp(2);
    Sprite* layer = c.layer(m);
    // Done before the sounds are cleared, since bringing the thumbnail on screen may itself make
    // sounds.
    showThumb(c.category, c.item);
    game.clearSounds();
    // Varies both draws from row to row. Hair 5 gives 9 and 8: 9 & 3 is 1, "Sparkle 2.mp3", and 8
    // % 7 is 1, "BEAUTIFUL .mp3".
    const uint32_t sparkle = uint32_t(c.item + 4), compliment = uint32_t(c.category + 7);
    // The sparkle is drawn first and the compliment second; swapped values would name other
    // sounds.
    engine::scriptRandom32({sparkle, compliment});
    tapOn(m->thumb[c.category][c.item]);
    game.frames(1);
    EXPECT_EQ(*c.worn, c.item);
    EXPECT_EQ(layer->getFileName(), c.picture);
    EXPECT_TRUE(layer->isVisible());
    if (c.category == 5) {
        EXPECT_EQ(layer->getPosition(), Vec2(390, 583));
    }
    EXPECT_EQ(effects(),
              (std::vector<std::string>{kSparkles[sparkle & 3], kCompliments[compliment % 7], "particle 1.mp3"}));
    EXPECT_EQ(LastBurst(), c.burst);
    EXPECT_EQ(m->doneFlag[MakeUp::doneIndex(c.category)], 1);
    EXPECT_EQ(m->thumb[c.category][c.item]->getNumberOfRunningActions(), 1u) << "the chosen thumbnail wiggles, once";

    // With the gate open again, a missing compliment shows that taking off gives none, not that it
    // was held back.
    waitOutVoiceGate();
    game.clearSounds();
    tapOn(m->thumb[c.category][c.item]);
    game.frames(1);
    EXPECT_EQ(effects(), std::vector<std::string>{"make up tap.mp3"});
    EXPECT_EQ(*c.worn, 0);
    // Hair, iris and eyebrows fall back to her own picture; the other layers have nothing to show
    // and hide.
    if (c.bare) {
        EXPECT_EQ(layer->getFileName(), c.bare);
        EXPECT_TRUE(layer->isVisible());
    } else {
        EXPECT_FALSE(layer->isVisible());
    }
    EXPECT_EQ(m->doneFlag[MakeUp::doneIndex(c.category)], 1) << "taking off keeps the category done";
    EXPECT_EQ(m->thumb[c.category][c.item]->getNumberOfRunningActions(), 0u);
    // A wiggle stopped in mid swing would leave the thumbnail tilted, so the angle must be put
    // back too.
    EXPECT_FLOAT_EQ(m->thumb[c.category][c.item]->getRotation(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Categories, MakeUpItemTest, ::testing::ValuesIn(kItems));

TEST_F(MakeUpTest, LashStyleThenColourTintsTheStyleAndTakingTheColourOffLeavesNoLashItem) {
    MakeUp* m = enterMakeUp();
    tapThumb(7, 3);
    EXPECT_EQ(m->eyeLashSprite->getFileName(), "Makeup_character_Eyelash_3.png");
    EXPECT_EQ(m->eyeLashSprite->getColor(), Color3B(0, 0, 0));
    EXPECT_TRUE(m->eyeLashSprite->isVisible());
    EXPECT_FALSE(m->eyeLashColorSprite->isVisible());
    // SetEyeLash is the black style worn; SetEyeLashShader remembers which style a colour is to
    // tint.
    EXPECT_EQ(SetEyeLash, 3);
    EXPECT_EQ(SetEyeLashShader, 3);

    // The colour moves style 3 to the colour layer and clears SetEyeLash, so the remembered 3 is
    // what still names the picture.
    tapThumb(6, 2);
    EXPECT_FALSE(m->eyeLashSprite->isVisible());
    EXPECT_TRUE(m->eyeLashColorSprite->isVisible());
    EXPECT_EQ(m->eyeLashColorSprite->getFileName(), "Makeup_character_Eyelash_3.png");
    EXPECT_EQ(m->eyeLashColorSprite->getColor(), Color3B(254, 192, 73));
    EXPECT_EQ(SetEyeLash, 0);
    EXPECT_EQ(SetEyeLashColor, 2);
    EXPECT_EQ(SetEyeLashShader, 3);

    // The worn colour again: the black style shows, while the look state holds no lash item.
    tapOn(m->thumb[6][2]);
    EXPECT_TRUE(m->eyeLashSprite->isVisible());
    EXPECT_EQ(m->eyeLashSprite->getFileName(), "Makeup_character_Eyelash_3.png");
    EXPECT_EQ(m->eyeLashSprite->getColor(), Color3B(0, 0, 0));
    EXPECT_FALSE(m->eyeLashColorSprite->isVisible());
    EXPECT_EQ(SetEyeLash, 0);
    EXPECT_EQ(SetEyeLashColor, 0);
    EXPECT_EQ(SetEyeLashShader, 3);
    // With style and colour both 0 the new scene shows her default lashes, although
    // SetEyeLashShader still holds 3.
    MakeUp* again = enterMakeUp();
    EXPECT_EQ(again->eyeLashSprite->getFileName(), "Makeup_character_defualt_1_Eyelash.png");
    EXPECT_TRUE(again->eyeLashSprite->isVisible());
    EXPECT_FALSE(again->eyeLashColorSprite->isVisible());
}

TEST_F(MakeUpTest, TakingTheWornLashStyleOffLeavesTheDefaultLashesBlack) {
    MakeUp* m = enterMakeUp(3);
    tapThumb(7, 8);
    tapOn(m->thumb[7][8]);
    EXPECT_EQ(SetEyeLash, 0);
    // The remembered style outlives the worn one: 8 stays although no style is on.
    EXPECT_EQ(SetEyeLashShader, 8);
    EXPECT_EQ(m->eyeLashSprite->getFileName(), "Makeup_character_defualt_3_Eyelash.png");
    EXPECT_EQ(m->eyeLashSprite->getColor(), Color3B(0, 0, 0));
    EXPECT_TRUE(m->eyeLashSprite->isVisible());
}

TEST_F(MakeUpTest, ColourJustChosenUsesTheScenesOwnTableRowFiveDiffersOnceRebuilt) {
    // The scene's choice table, row by row; the look state's table differs in row 5 only.
    const Color3B chosen[11] = {
        {},          {53, 123, 250}, {254, 192, 73}, {53, 250, 95}, {246, 5, 145}, {255, 108, 160}, {53, 250, 160},
        {255, 0, 0}, {240, 254, 2},  {115, 2, 255},  {235, 18, 144}};
    MakeUp* m = enterMakeUp();
    // A fixed style keeps the picture at number 4, so only the tint changes in the loop.
    tapThumb(7, 4);
    for (int k = 1; k <= 10; ++k) {
        tapThumb(6, k);
        EXPECT_EQ(SetEyeLashColor, k);
        EXPECT_EQ(m->eyeLashColorSprite->getColor(), chosen[k]) << "row " << k;
        EXPECT_EQ(m->eyeLashColorSprite->getFileName(), "Makeup_character_Eyelash_4.png");
    }
    // The loop ended with colour 10 worn, so this tap puts 5 on; on a worn colour it would take it
    // off.
    tapThumb(6, 5);
    EXPECT_EQ(m->eyeLashColorSprite->getColor(), Color3B(255, 108, 160));
    // The rebuilt scene takes its tint from the look state's table, where row 5 has blue 0 instead
    // of 160.
    MakeUp* rebuilt = enterMakeUp();
    EXPECT_EQ(rebuilt->eyeLashColorSprite->getColor(), Color3B(255, 108, 0));
    EXPECT_EQ(rebuilt->eyeLashColorSprite->getFileName(), "Makeup_character_Eyelash_4.png");
    EXPECT_EQ(EyeLashTint(5), Color3B(255, 108, 0));
    for (int k = 1; k <= 10; ++k)
        if (k != 5) {
            EXPECT_EQ(EyeLashTint(k), chosen[k]) << "row " << k;
        }
}

TEST_F(MakeUpTest, LashColourBeforeAnyStyleTintsTheUpLashHereAndWhenRebuilt) {
    MakeUp* m = enterMakeUp();
    tapThumb(6, 4);
    // No style has been remembered, so the colour falls back to the upper lash picture.
    EXPECT_EQ(SetEyeLashShader, 0);
    EXPECT_EQ(m->eyeLashColorSprite->getFileName(), "Makeup_character_up_eye_lash.png");
    EXPECT_EQ(m->eyeLashColorSprite->getColor(), Color3B(246, 5, 145));
    MakeUp* rebuilt = enterMakeUp();
    EXPECT_EQ(rebuilt->eyeLashColorSprite->getFileName(), "Makeup_character_up_eye_lash.png");
    EXPECT_EQ(rebuilt->eyeLashColorSprite->getColor(), Color3B(246, 5, 145));
    EXPECT_TRUE(rebuilt->eyeLashColorSprite->isVisible());
    EXPECT_FALSE(rebuilt->eyeLashSprite->isVisible());
    EXPECT_FALSE(game.log().contains("Makeup_character_Eyelash_0.png")) << "no picture 0 is ever asked for";
}

TEST_F(MakeUpTest, LipGlossSwitchesOnWithRewardsAndOffWithATapLeavingThePanelsAlone) {
    MakeUp* m = enterMakeUp();
    pickTool(9);
    // Away from the first page, so that a reset of the panel by the gloss tool would show.
    turnSubPage(1);
    game.clearSounds();
    // 1 & 3 selects "Sparkle 2.mp3" and 5 % 7 selects "SUPERB .mp3".
    engine::scriptRandom32({1, 5});
    tapOn(m->toolIcon[10]);
    game.frames(1);
    // The gloss has no item numbers; its tool number 10 stands for on and 0 for off.
    EXPECT_EQ(SetLipsGlow, 10);
    EXPECT_TRUE(m->lipsGlowSprite->isVisible());
    EXPECT_EQ(effects(), (std::vector<std::string>{"Sparkle 2.mp3", "SUPERB .mp3", "particle 1.mp3"}));
    EXPECT_EQ(LastBurst(), Vec2(391, 407));
    EXPECT_EQ(m->doneFlag[MakeUp::doneIndex(10)], 1);
    EXPECT_EQ(m->toolIcon[10]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(m->toolIcon[9]->getNumberOfRunningActions(), 0u) << "the gloss tool takes over the wiggle";
    // Tool 10 is a switch and opens no category, so lipstick stays open on its second page, where
    // thumbnail 6 is.
    EXPECT_EQ(mainTag, 9);
    EXPECT_EQ(m->subPage, 1);
    EXPECT_EQ(m->thumb[9][6]->getScaleX(), 1.0f);

    game.clearSounds();
    tapOn(m->toolIcon[10]);
    game.frames(1);
    EXPECT_EQ(SetLipsGlow, 0);
    EXPECT_FALSE(m->lipsGlowSprite->isVisible());
    EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"});
    // Switching the gloss off does not still its icon.
    EXPECT_GT(m->toolIcon[10]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(mainTag, 9);
    EXPECT_EQ(m->doneFlag[MakeUp::doneIndex(10)], 1);
}

TEST_F(MakeUpTest, HueSliderTintsHairEarringsAndCrownOnlyWithinItsRange) {
    MakeUp* m = enterMakeUp();
    // Hair (chosen at entry) takes the hue, also on the default hair, and keeps it through the
    // lip-gloss tool, which leaves the category as it was.
    slideTo(3.4f);
    // The thumb lands only near 3.4, so the global and the layer are compared with the value the
    // slider really has.
    const float hair = m->hueSlider->getValue();
    EXPECT_NEAR(hair, 3.4f, 0.1f);
    EXPECT_FLOAT_EQ(HairColor, hair);
    EXPECT_FLOAT_EQ(m->hairSprite->getHue(), hair);
    pickTool(10);
    // The value is held between 0.2 and 6.5, so 6.8 is stored as 6.5.
    slideTo(6.8f);  // past the allowed end
    EXPECT_FLOAT_EQ(m->hueSlider->getValue(), 6.5f);
    EXPECT_FLOAT_EQ(HairColor, 6.5f);
    EXPECT_FLOAT_EQ(m->hairSprite->getHue(), 6.5f);
    // Other categories store nothing; the slider stays where it was left.
    for (int tool : {2, 3, 4, 5, 6, 7, 8, 9}) {
        const float left = m->hueSlider->getValue();
        pickTool(tool);
        EXPECT_FLOAT_EQ(m->hueSlider->getValue(), left);
        // Runs from 1.6 for tool 2 to 3.7 for tool 9, well away from the stored 6.5 and 0, so a
        // value written by mistake would show.
        slideTo(1.0f + tool * 0.3f);
        EXPECT_FLOAT_EQ(HairColor, 6.5f) << "tool " << tool;
        EXPECT_FLOAT_EQ(EarRingColor, 0.f) << "tool " << tool;
        EXPECT_FLOAT_EQ(CrownColor, 0.f) << "tool " << tool;
        // The lips layer can carry a hue as well, yet the slider must leave it at 0.
        EXPECT_FLOAT_EQ(m->lipsSprite->getHue(), 0.f);
    }
    pickTool(11);
    // The low end is held the same way: 0 becomes 0.2.
    slideTo(0.f);  // past the allowed start
    EXPECT_FLOAT_EQ(EarRingColor, 0.2f);
    EXPECT_FLOAT_EQ(m->earRingSprite->getHue(), 0.2f);
    pickTool(12);
    slideTo(2.0f);
    EXPECT_NEAR(CrownColor, 2.0f, 0.1f);
    EXPECT_FLOAT_EQ(m->crownSprite->getHue(), CrownColor);
    EXPECT_FLOAT_EQ(EarRingColor, 0.2f);
    EXPECT_FLOAT_EQ(HairColor, 6.5f);
    // The hue stays on the layer when its item changes.
    tapThumb(12, 4);
    EXPECT_FLOAT_EQ(m->crownSprite->getHue(), CrownColor);
}

TEST_F(MakeUpTest, ComplimentsStartAtLeastTwoSecondsApart) {
    MakeUp* m = enterMakeUp();
    // Sums all seven voices, so the test holds whichever one the unscripted draw picks.
    auto compliments = [this] {
        unsigned n = 0;
        for (const char* c : kCompliments) n += countEffect(c);
        return n;
    };
    game.clearSounds();
    tapOn(m->thumb[1][1]);
    EXPECT_EQ(compliments(), 1u);
    game.seconds(1.5);
    tapOn(m->thumb[1][2]);
    game.frames(1);
    EXPECT_EQ(compliments(), 1u) << "within 2 s only the sparkle and the burst";
    EXPECT_EQ(countEffect("particle 1.mp3"), 2u);
    unsigned sparkles = 0;
    // Sparkles and bursts are not gated, so both taps have theirs.
    for (const char* s : kSparkles) sparkles += countEffect(s);
    EXPECT_EQ(sparkles, 2u);
    // Now just over 2 s since the first compliment but only about half a second since the silent
    // tap, so a tap without a voice does not restart the wait.
    game.seconds(0.5);
    tapOn(m->thumb[1][3]);
    EXPECT_EQ(compliments(), 2u);
}

namespace {

// Puts on item 2 of every category but the one given, and switches the lip gloss on.
void PutOnAllBut(int skip, const std::function<void(int, int)>& tapThumb, const std::function<void(int)>& pickTool) {
    // Expects item 2 to be off in each category it visits, since tapping a worn item takes it off.
    for (int c = 1; c <= 12; ++c) {
        if (c == skip) continue;
        // The gloss has no thumbnails; picking its tool is what switches it on.
        if (c == 10)
            pickTool(10);
        else
            tapThumb(c, 2);
    }
}

}  // namespace

TEST_F(MakeUpTest, CompletionRunsOnceWhenTheTouchPuttingOnTheLastCategoryEnds) {
    SetHair = 3;  // worn before the visit: does not count
    MakeUp* m = enterMakeUp();
    auto thumb = [this](int c, int k) { tapThumb(c, k); };
    auto tool = [this](int t) { pickTool(t); };
    PutOnAllBut(1, thumb, tool);
    // Progress counts categories tried, not items worn, so the crown may come off again.
    tapThumb(12, 2);  // the crown off again: its category stays done
    EXPECT_EQ(SetCrown, 0);
    EXPECT_EQ(m->isComplete, 0);
    game.clearSounds();
    // The thumbnail is brought on screen before its position is read, because the raw touches
    // below do no paging.
    showThumb(1, 1);
    const Vec2 at = onScreen(m->thumb[1][1]);
    // Down and up are sent separately to look in between: the item goes on at the press, but
    // completion waits for the end of the touch.
    game.touchDown(at.x, at.y);
    game.frames(2);
    EXPECT_EQ(m->isComplete, 0) << "not before the finger lifts";
    EXPECT_EQ(countEffect("PARTICLE.mp3"), 0u);
    game.touchUp(at.x, at.y);
    game.frames(1);
    EXPECT_EQ(m->isComplete, 1);
    EXPECT_EQ(countEffect("PARTICLE.mp3"), 1u);
    EXPECT_GT(m->nextButton->getNumberOfRunningActions(), 0u) << "the next button pulses";
    // Later choices still reward, but never celebrate again.
    waitOutVoiceGate();
    // Colour 5 goes on and then off again, and an eyebrow follows: three more finished touches
    // with every category done.
    tapThumb(2, 5);
    tapThumb(2, 5);
    tapThumb(3, 1);
    game.seconds(1);
    EXPECT_EQ(countEffect("PARTICLE.mp3"), 1u);
    EXPECT_EQ(SetEyeBrow, 1);
    EXPECT_GT(m->nextButton->getNumberOfRunningActions(), 0u);
}

TEST_F(MakeUpTest, CancelledTouchEndsLikeALiftedOneAndCompletes) {
    MakeUp* m = enterMakeUp();
    auto thumb = [this](int c, int k) { tapThumb(c, k); };
    auto tool = [this](int t) { pickTool(t); };
    PutOnAllBut(4, thumb, tool);
    showThumb(4, 1);
    const Vec2 at = onScreen(m->thumb[4][1]);
    game.clearSounds();
    game.touchDown(at.x, at.y);
    // The system may take a touch away without a lift; if only a lift counted, the last category
    // would be done and the celebration would never come.
    game.touchCancel(at.x, at.y);
    game.frames(1);
    EXPECT_EQ(m->isComplete, 1);
    EXPECT_EQ(countEffect("PARTICLE.mp3"), 1u);
}

TEST_F(MakeUpTest, HomeSilencesAndLeavesForTheMapNextKeepsTheVoiceAndLeavesForDressUp) {
    struct Case {
        const char* name;
        std::function<Sprite*(MakeUp*)> button;
        // Home stops all effects before its click; next lets a voice that is playing run on into
        // dress-up.
        bool stopsAll;
        const char* destination;
    };
    for (const Case& c : {Case{"home", [](MakeUp* m) { return m->homeButton; }, true, "LevelScreen"},
                          Case{"next", [](MakeUp* m) { return m->nextButton; }, false, "Dressup"}}) {
        SCOPED_TRACE(c.name);
        // Drops the exit recorded by the previous case, so that the count of one below holds for
        // each.
        transitions.clear();
        MakeUp* m = enterMakeUp();
        // Leaving switches input off, and taps would go unheard without this.
        game.director().getEventDispatcher().setEnabled(true);
        game.clearSounds();
        const Vec2 at = onScreen(c.button(m));
        // Leaving starts on the press, so the transition is checked before the finger lifts.
        game.touchDown(at.x, at.y);
        ASSERT_EQ(transitions.size(), 1u);
        EXPECT_FLOAT_EQ(transitions[0].first, 1.0f);
        EXPECT_EQ(transitions[0].second, c.destination);
        EXPECT_FALSE(game.director().getEventDispatcher().isEnabled()) << "input is off for the iris";
        const auto& sounds = game.sounds();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front().kind == engine::AudioEvent::Kind::EffectStopAll, c.stopsAll);
        EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"});
        EXPECT_GT(c.button(m)->getNumberOfRunningActions(), 0u) << "the button bounces";
        game.touchUp(at.x, at.y);
        // The iris lasts 1.0 s; after 1.1 s the old scene has been replaced.
        game.seconds(1.1);
        EXPECT_EQ(game.runningScene()->getLayerClassName(), c.destination);
        EXPECT_EQ(particle, nullptr) << "the celebration layer went with the scene";
        // Input is put back on so that the next case does not start deaf.
        game.director().getEventDispatcher().setEnabled(true);
    }
}
