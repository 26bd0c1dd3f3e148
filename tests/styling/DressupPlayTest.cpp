// Dressing her: items on and off by their thumbnails, the busy second, the voice gate, the
// completion, the done finale, the hue slider, the eyes and the exits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Slider.h"
#include "frame/Globals.h"
#include "frame/SpriteWithHue.h"
#include "styling/Dressup.h"
#include "styling/DressupTest.h"
#include "styling/StyledFigureSupport.h"

namespace lumetta::test {
namespace {

// What a thumbnail of each category dresses.
struct ItemCase {
    int category;
    // Points at the global that holds the number of the worn item. It reads 0 once the item is
    // off, so a tap is checked by comparing it with k and then with 0.
    int* worn;
    float* hue;
    const char* layer;  // figure layer name
    const char* picture;
    // Index into scene->doneFlag, not the category number. The bracelet and the crown both carry
    // 6, so nine rows use eight flags.
    int flag;  // the done flag it sets
    bool sparkles;
    // Multiplied by POSX() and POSY() before it is compared with the burst's position.
    engine::Vec2 burst;  // design units
};

// The layer name finds the sprite through FigureLayer, and the picture pattern takes the item
// number. Some rows share a burst point: hair and earrings at (375, 801), dress and gloves at
// (328, 585).
const std::vector<ItemCase> kItems = {
    {1, &SetHair, &HairColor, "hair", "Dressup_view_Hair_%d.png", 0, true, {375, 801}},
    {2, &SetDress, &DressColor, "dress", "Dressup_view_Dress_%d.png", 1, false, {328, 585}},
    {3, &SetGlowes, &GlowesColor, "gloves", "Dressup_view_Gloves_%d.png", 2, true, {328, 585}},
    {4, &SetEarRing, &EarRingColor, "earRing", "Dressup_view_Earring_%d.png", 3, true, {375, 801}},
    {5, &SetShoes, &ShoesColor, "shoes", "Dressup_view_Shoes_%d.png", 4, true, {385, 164}},
    {6, &SetBag, &BagColor, "bag", "Dressup_view_Bag_%d.png", 5, true, {538, 582}},
    {7, &SetBraclet, &BracletColor, "bracelet", "Dressup_view_Braclet_%d.png", 6, true, {196, 688}},
    {8, &SetCrown, &CrownColor, "crown", "Dressup_view_Crown_%d.png", 6, true, {373, 839}},
    {9, &SetNeckles, &NecklesColor, "necklace", "Dressup_view_Neckles_%d.png", 7, true, {359, 727}},
};

// rfind with start position 0 can match only at the beginning, which makes it a prefix test.
// "Sparkle 1.mp3" passes, while "dress up tap.mp3" and the compliments do not.
bool IsSparkle(const std::string& file) { return file.rfind("Sparkle ", 0) == 0; }

// The look state is cleared and the scene entered anew for every row. Without that, the check that
// all other done flags are 0 would fail on the flags left by the rows before.
TEST_F(DressupTest, EveryCategoryPutsItsItemOnAndTakesItOffWithTheSameThumbnail) {
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(testing::Message() << "category " << c.category);
        ClearLookState();
        enterDressup();
        game.seconds(1.1);                      // past the intro voice
        const int k = c.category == 1 ? 9 : 7;  // an item off the first page
        engine::Sprite* layer = FigureLayer(scene->figure, c.layer);
        // The scene opens on category 1, so its thumbnails are reachable without picking it.
        if (c.category != 1) pickCategory(c.category);
        // The turns follow from the page sizes. Hair shows 4 thumbnails a page, so item 9 is on
        // the third page, two turns away. Dresses and earrings show 3, so item 7 is also on the
        // third. The others show 5, so item 7 is on the second page, one turn away.
        turnSubPage(c.category == 1 ? 2 : c.category == 2 || c.category == 4 ? 2 : 1);
        // Cleared after the page turns and category tap, so that effects() holds the sounds of the
        // thumbnail tap alone.
        game.clearSounds();
        const size_t burstsBefore = bursts().size();
        tapOn(scene->thumb[c.category][k]);

        EXPECT_EQ(*c.worn, k);
        EXPECT_EQ(PictureOf(layer), NumberedPicture(c.picture, k));
        EXPECT_TRUE(layer->isVisible());
        EXPECT_EQ(scene->doneFlag[c.flag], 1);
        // Exactly one flag may change. For the bracelet and the crown that is the same flag 6.
        for (int f = 0; f < Dressup::kDoneFlags; ++f) {
            if (f != c.flag) {
                EXPECT_EQ(scene->doneFlag[f], 0) << "flag " << f;
            }
        }
        std::vector<std::string> played = effects();
        int sparkles = 0;
        for (const std::string& e : played) sparkles += IsSparkle(e);
        EXPECT_EQ(sparkles, c.sparkles ? 1 : 0);
        EXPECT_GT(scene->figure.characterSprite->getNumberOfRunningActions(), 0u) << "a compliment started the gate";
        EXPECT_GT(scene->thumb[c.category][k]->getNumberOfRunningActions(), 0u) << "the thumbnail wiggles";
        // The burst is counted after one more frame. The count is relative to burstsBefore, and
        // back() is then the burst this tap added.
        game.frames(1);
        ASSERT_EQ(bursts().size(), burstsBefore + 1);
        EXPECT_EQ(bursts().back()->getPosition(), engine::Vec2(c.burst.x * POSX(), c.burst.y * POSY()));
        if (c.category == 1) {
            EXPECT_EQ(layer->getPosition(), engine::Vec2(373, 785));
        }

        // Taken off a second later: a quiet tap sound, the flag stays, no reward.
        game.seconds(1.05);
        game.clearSounds();
        tapOn(scene->thumb[c.category][k]);
        EXPECT_EQ(*c.worn, 0);
        // Comparing the whole list also rules out a sparkle, a compliment and a burst sound.
        EXPECT_EQ(effects(), std::vector<std::string>{"dress up tap.mp3"});
        EXPECT_EQ(scene->doneFlag[c.flag], 1);
        EXPECT_EQ(scene->thumb[c.category][k]->getNumberOfRunningActions(), 0u);
        // Hair is the one layer that is not hidden when its item comes off. The sprite goes back
        // to the default hair picture of the character, and since that picture sits at (372, 781)
        // rather than (373, 785), the position has to be restored too.
        if (c.category == 1) {
            EXPECT_TRUE(layer->isVisible());
            EXPECT_EQ(PictureOf(layer), "character_defualt_hair_1.png");
            EXPECT_EQ(layer->getPosition(), engine::Vec2(372, 781));
        } else {
            EXPECT_FALSE(layer->isVisible());
        }
    }
}

TEST_F(DressupTest, HairStylesSitWhereEachBelongs) {
    // Entry 0 is a filler so that the index equals the style number. The places differ by a unit
    // at most on either axis, so a single shared position would fail for styles 4 to 8.
    const engine::Vec2 where[10] = {{},         {373, 785}, {373, 785}, {373, 785}, {373, 786},
                                    {373, 786}, {374, 786}, {373, 786}, {372, 785}, {373, 785}};
    enterDressup(2);
    for (int k = 1; k <= 9; ++k) {
        chooseThumb(1, k);
        EXPECT_EQ(scene->figure.hairSprite->getPosition(), where[k]) << k;
    }
    // Style 9 is still worn from the loop's last round, so this tap takes it off. The default hair
    // that returns is that of character 2, the one the scene was entered with.
    chooseThumb(1, 9);
    EXPECT_EQ(PictureOf(scene->figure.hairSprite), "character_defualt_hair_2.png");
}

TEST_F(DressupTest, ADressReplacesTheDefaultClothesAndTakingItOffBringsThemBack) {
    enterDressup();
    engine::Sprite* cloth = scene->figure.defaultClothSprite;
    engine::Sprite* dress = scene->figure.dressSprite;
    EXPECT_TRUE(cloth->isVisible());
    EXPECT_FALSE(dress->isVisible());
    chooseThumb(2, 3);
    EXPECT_FALSE(cloth->isVisible());
    EXPECT_TRUE(dress->isVisible());
    EXPECT_EQ(PictureOf(dress), "Dressup_view_Dress_3.png");
    chooseThumb(2, 5);  // another dress over no clothes
    EXPECT_FALSE(cloth->isVisible());
    EXPECT_EQ(PictureOf(dress), "Dressup_view_Dress_5.png");
    EXPECT_EQ(SetDress, 5);
    // The same number again means off. The default clothes and the dress swap visibility together,
    // so one of the two shows at every step of this test.
    chooseThumb(2, 5);
    EXPECT_TRUE(cloth->isVisible());
    EXPECT_FALSE(dress->isVisible());
    EXPECT_EQ(SetDress, 0);
}

TEST_F(DressupTest, AFigureWithoutDefaultClothesStillTakesADressOnAndOffAndItsHue) {
    // As the photo booth builds her under a dress: no default-clothes layer at all.
    SetDress = 4;
    enterDressup();
    // With the pointer null, putting a dress on, tinting it and taking it off all have to work
    // without touching the clothes layer.
    scene->figure.defaultClothSprite = nullptr;
    pickCategory(2);
    // Dress 4 is worn, so tapping 1 replaces it. The second tap on 1 further down is the one that
    // takes the dress off.
    chooseThumb(2, 1);
    EXPECT_EQ(SetDress, 1);
    slideTo(3.f);
    // 0.2 is the lowest value the slider reports, so anything above it shows that the slide
    // reached DressColor although there are no clothes to tint.
    EXPECT_GT(DressColor, 0.2f);
    chooseThumb(2, 1);
    EXPECT_EQ(SetDress, 0);
    EXPECT_FALSE(scene->figure.dressSprite->isVisible());
}

TEST_F(DressupTest, AnItemWornOnEntryDoesNotWiggleAndComesOffAtTheFirstTap) {
    // Set before the scene is entered, so that the figure is built with the bag already on.
    SetBag = 2;
    enterDressup();
    game.seconds(1.1);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(scene->thumb[6][k]->getNumberOfRunningActions(), 0u);
    pickCategory(6);
    game.clearSounds();
    chooseThumb(6, 2);
    EXPECT_EQ(SetBag, 0);
    EXPECT_FALSE(scene->figure.bagSprite->isVisible());
    EXPECT_EQ(effects(), std::vector<std::string>{"dress up tap.mp3"});
    // The flags record what was put on during this visit, not what is worn, so an item brought in
    // leaves its flag at 0.
    EXPECT_EQ(scene->doneFlag[5], 0) << "taking off earns nothing";
}

TEST_F(DressupTest, ThumbnailsStayBusyForASecondWhileCategoriesAndArrowsAnswer) {
    enterDressup();
    game.seconds(1.1);
    tapThumb(1, 2);
    // Still inside the busy second that the first tap started, so the next thumbnail tap must be
    // ignored.
    game.seconds(0.9);
    game.clearSounds();
    tapOn(scene->thumb[1][3]);
    EXPECT_EQ(SetHair, 2);
    EXPECT_TRUE(effects().empty()) << "not even a sound";
    EXPECT_EQ(scene->thumb[1][3]->getNumberOfRunningActions(), 0u);
    // Meanwhile the categories and the arrows answer.
    tapOn(scene->subDownArrow);
    EXPECT_EQ(scene->subPage, 1);
    tapOn(scene->mainItem[5]);
    EXPECT_EQ(mainTag, 5);
    // 0.9 s and 0.15 s make 1.05 s since the first thumbnail tap. The busy second is over, and the
    // shoe goes on.
    game.seconds(0.15);
    tapOn(scene->thumb[5][1]);
    EXPECT_EQ(SetShoes, 1);
}

TEST_F(DressupTest, OnlyOneComplimentInTwoSecondsButEveryItemSparklesAndBursts) {
    // The space before ".mp3" belongs to the file names, and the comparison is exact. The order
    // matters as well: a drawn number picks its entry by position.
    const std::vector<std::string> compliments = {"AMAZING .mp3",     "BEAUTIFUL .mp3", "COOL .mp3",  "NICE 1 .mp3",
                                                  "NICE CHOICE .mp3", "SUITABLE .mp3",  "SUPERB .mp3"};
    enterDressup();
    game.seconds(1.1);
    // Counts the compliments since the last clearSounds(). Each comparison adds 0 or 1. The sounds
    // are not cleared between the first three items, so the expected count grows from 1 to 2.
    auto count = [&]() {
        unsigned n = 0;
        for (const std::string& e : effects())
            for (const std::string& c : compliments) n += e == c;
        return n;
    };
    game.clearSounds();
    const size_t before = bursts().size();
    chooseThumb(1, 1);
    chooseThumb(1, 2);  // 1.05 s later: no compliment
    game.frames(1);
    EXPECT_EQ(count(), 1u);
    EXPECT_EQ(bursts().size(), before + 2);
    unsigned sparkles = 0;
    for (const std::string& e : effects()) sparkles += IsSparkle(e);
    EXPECT_EQ(sparkles, 2u);
    // Added to the waits after the first two items, this puts the third item about 3.1 s after the
    // first compliment. The second item earned none.
    game.seconds(1.0);
    chooseThumb(1, 3);  // past 2 s
    EXPECT_EQ(count(), 2u);
    // The compliment and the sparkle follow the random number.
    struct Draw {
        // The sparkle's number is drawn before the compliment's. The cases fit remainders by 4 and
        // by 7: 5 leaves 1 and gives the second sparkle, while 12 leaves 5 and gives SUITABLE, the
        // entry at index 5 of the compliments.
        uint32_t sparkle, compliment;
        const char *sparkleFile, *complimentFile;
    };
    for (const Draw& d : {Draw{0, 0, "Sparkle 1.mp3", "AMAZING .mp3"}, Draw{5, 12, "Sparkle 2.mp3", "SUITABLE .mp3"},
                          Draw{7, 6, "Sparkle 4.mp3", "SUPERB .mp3"}, Draw{2, 3, "Sparkle 3.mp3", "NICE 1 .mp3"}}) {
        // Long enough for both waits to end: the second in which thumbnails are busy and the two
        // seconds between compliments.
        game.seconds(2.1);
        engine::scriptRandom32({d.sparkle, d.compliment});
        game.clearSounds();
        // Tapping the worn style would take it off and earn nothing, so the tap goes to whichever
        // of 1 and 4 is not worn. Starting from style 3 the rounds put on 4, 1, 4 and 1, all on
        // the first page.
        tapThumb(1, SetHair == 4 ? 1 : 4);
        EXPECT_EQ(effects(), (std::vector<std::string>{d.sparkleFile, d.complimentFile, "particle 1.mp3"}));
    }
}

TEST_F(DressupTest, ADressEarnsAComplimentButNoSparkle) {
    enterDressup();
    game.seconds(1.1);
    pickCategory(2);
    // One number is enough because a dress draws none for a sparkle. If it did, the 4 would go to
    // the sparkle and the compliment would no longer be certain.
    engine::scriptRandom32({4});
    game.clearSounds();
    tapOn(scene->thumb[2][1]);
    EXPECT_EQ(effects(), (std::vector<std::string>{"NICE CHOICE .mp3", "particle 1.mp3"}));
}

// Which categories complete the look: each case puts these on, in order.
struct CompletionCase {
    const char* name;
    // Pairs of category and item. A pair that occurs twice puts the item on and then takes it off.
    std::vector<std::pair<int, int>> items;
    bool complete;
};

TEST_F(DressupTest, HairDressShoesBagNecklaceAndABraceletOrCrownCompleteTheLook) {
    // These set flags 0, 1, 4, 5 and 7. Flag 6, from a bracelet or a crown, is what remains for
    // completion; gloves and earrings set flags 2 and 3, which do not count towards it.
    const std::vector<std::pair<int, int>> core = {{1, 1}, {2, 1}, {5, 1}, {6, 1}, {9, 1}};
    // Extra items are tapped after the core ones, so {1, 1} in an extra list takes off the hair
    // that the core put on.
    auto with = [&](std::vector<std::pair<int, int>> extra) {
        std::vector<std::pair<int, int>> all = core;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    const std::vector<CompletionCase> cases = {
        {"with a bracelet", with({{7, 1}}), true},
        {"with a crown instead", with({{8, 2}}), true},
        {"no bracelet nor crown", with({{3, 1}, {4, 1}}), false},
        {"without the necklace", {{1, 1}, {2, 1}, {5, 1}, {6, 1}, {7, 1}, {3, 1}, {4, 1}}, false},
        // Taking an item off keeps its flag: hair on and off still counts.
        {"hair put on and taken off", with({{1, 1}, {8, 1}}), true},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLookState();
        enterDressup();
        chooseAll(c.items);
        // Phase 0 is dressing and phase 1 is the completed look. Phase 2, entered by the done
        // button, is the finale.
        EXPECT_EQ(scene->phase, c.complete ? 1 : 0);
        EXPECT_EQ(scene->doneButton->getNumberOfRunningActions() > 0, c.complete) << "the done button pulses";
    }
}

TEST_F(DressupTest, OnceCompleteTheCategoriesRestButTheCurrentThumbnailsStillDressHer) {
    enterDressup();
    chooseAll({{1, 1}, {2, 1}, {5, 1}, {6, 1}, {7, 1}, {9, 1}});
    ASSERT_EQ(scene->phase, 1);
    // The necklace is category 9, on the second page of categories. Going up brings back the first
    // page, which has icon 3 on it.
    tapOn(scene->mainUpArrow);
    game.seconds(0.45);
    tapOn(scene->mainItem[3]);
    EXPECT_EQ(mainTag, 9);
    EXPECT_EQ(scene->mainItem[3]->getNumberOfRunningActions(), 0u);
    // Necklace 1 is worn, so 4 replaces it and the phase must stay at 1.
    chooseThumb(9, 4);
    EXPECT_EQ(SetNeckles, 4);
    EXPECT_EQ(scene->phase, 1);
}

TEST_F(DressupTest, ItemsWornOnEntryDoNotCountTowardsTheLook) {
    SetHair = 3, SetDress = 2, SetShoes = 4, SetBag = 5, SetNeckles = 6, SetCrown = 7;
    enterDressup();
    // The look is checked for completion when a touch ends, so a tap that dresses nothing gives
    // the scene its chance to count the worn items. They cover all six flags a complete look
    // needs.
    game.tap(384, 300);
    EXPECT_EQ(scene->phase, 0);
    for (int flag : scene->doneFlag) EXPECT_EQ(flag, 0);
}

TEST_F(DressupTest, TheDoneButtonEndsTheDressingAtAnyTimeWithTheFinale) {
    struct Case {
        uint32_t draw;
        const char* voice;
    };
    for (const Case& c : {Case{8, "I AM LOOKING SO BEAUTIFUL AND GORGEOUS THANK YOU SO MUCH FOR THE HELP .mp3"},
                          Case{3, "I AM LOOKING SO BEAUTIFUL THANK YOU SO MUCH .mp3"}}) {
        SCOPED_TRACE(c.voice);
        ClearLookState();
        enterDressup();
        chooseThumb(1, 2);  // far from complete
        const size_t before = bursts().size();
        // Scripted after the hair has been put on, because that item's sparkle and compliment draw
        // numbers too and would use this one up.
        engine::scriptRandom32({c.draw});
        game.clearSounds();
        tapOn(scene->doneButton);
        EXPECT_EQ(scene->phase, 2);
        // The completion burst goes off in the next frame, with its sound.
        EXPECT_EQ(effects(), (std::vector<std::string>{"Other button.mp3", c.voice, "PARTICLE.mp3"}));
        // The slider is moved far off the screen, while the panels and the done button are shrunk
        // to scale 0.
        EXPECT_EQ(scene->hueSlider->getPosition(), engine::Vec2(100000, 100000));
        EXPECT_EQ(scene->mainPanel->getScaleX(), 0.f);
        EXPECT_EQ(scene->subPanel->getScaleX(), 0.f);
        EXPECT_EQ(scene->doneButton->getScaleX(), 0.f);
        EXPECT_EQ(scene->doneButton->getNumberOfRunningActions(), 0u);
        // Shown at the average scale and pulsing from there.
        EXPECT_LE(scene->nextButton->getScaleX(), AverageScale());
        EXPECT_GT(scene->nextButton->getScaleX(), 0.9f * AverageScale());
        EXPECT_GT(scene->nextButton->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(scene->homeButton->getPosition(), engine::Vec2(50 * POSX(), 970 * POSY()));
        EXPECT_EQ(bursts().size(), before + 1) << "the completion burst";

        // Afterwards the categories no longer answer and the completion pulse never runs.
        const int tag = mainTag;
        // At scale 0 the icons could not be hit, and the test would pass for the wrong reason.
        // Back at full size, it is the phase that keeps the tap from changing mainTag.
        scene->mainPanel->setScale(1.0f);
        tapOn(scene->mainItem[3]);
        EXPECT_EQ(mainTag, tag);
        scene->mainPanel->setScale(0);
        // The hair's flag is already set, so these five fill in the rest of a complete look. The
        // next touch would raise the phase to 1 if completion were still checked after the finale.
        for (const auto& [category, item] : std::vector<std::pair<int, int>>{{2, 1}, {5, 1}, {6, 1}, {9, 1}, {7, 1}})
            scene->doneFlag[Dressup::doneIndex(category)] = 1;
        game.tap(384, 300);
        EXPECT_EQ(scene->phase, 2);
        EXPECT_EQ(scene->doneButton->getScaleX(), 0.f);
    }
}

TEST_F(DressupTest, TheDoneButtonAfterCompletionStopsItsPulseAndNextLeadsToThePhotoBooth) {
    enterDressup();
    chooseAll({{1, 1}, {2, 1}, {5, 1}, {6, 1}, {9, 1}, {8, 1}});
    ASSERT_EQ(scene->phase, 1);
    tapOn(scene->doneButton);
    EXPECT_EQ(scene->phase, 2);
    EXPECT_EQ(scene->doneButton->getNumberOfRunningActions(), 0u);
    game.seconds(0.3);
    game.clearSounds();
    const engine::Vec2 next = onScreen(scene->nextButton);
    game.tap(next.x + 5, next.y + 5);
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0], std::make_pair(1.0f, std::string("CameraView")));
    // With events switched off, a second tap cannot start another transition while the first one
    // runs.
    EXPECT_FALSE(game.director().getEventDispatcher().isEnabled());
    EXPECT_EQ(effects(), std::vector<std::string>{"Other button.mp3"}) << "the thank-you is not stopped";
}

TEST_F(DressupTest, HomeStopsTheSoundsAndLeavesForTheLevelMapInEveryPhase) {
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        // The list lives in the fixture and would otherwise still hold the first round's
        // transition, breaking the count of 1.
        transitions.clear();
        enterDressup();
        game.seconds(1.1);
        if (finished) tapOn(scene->doneButton);
        game.clearSounds();
        tapOn(scene->homeButton);
        ASSERT_EQ(transitions.size(), 1u);
        EXPECT_EQ(transitions[0], std::make_pair(1.0f, std::string("LevelScreen")));
        ASSERT_GE(game.sounds().size(), 2u);
        // The order matters: stopping all effects after the button sound had started would silence
        // it as well.
        EXPECT_EQ(game.sounds()[0].kind, engine::AudioEvent::Kind::EffectStopAll);
        EXPECT_EQ(game.sounds()[1].file, "Other button.mp3");
        EXPECT_FALSE(game.director().getEventDispatcher().isEnabled());
        // Lets the one-second transition finish before the next round enters the scene again.
        game.seconds(1.1);
    }
}

TEST_F(DressupTest, BeforeTheFinaleATapOnTheSharedCornerIsTheDoneButtons) {
    enterDressup();
    game.seconds(1.1);
    tapOn(scene->nextButton);  // at scale 0 under the done button
    EXPECT_EQ(scene->phase, 2);
    EXPECT_TRUE(transitions.empty());
}

TEST_F(DressupTest, TheHueSliderTintsTheCurrentCategoryAndTheHueStaysWithTheLayer) {
    enterDressup();
    slideTo(3.0f);
    const float hairHue = HairColor;
    EXPECT_GT(hairHue, 2.5f);
    EXPECT_LT(hairHue, 3.5f);
    EXPECT_FLOAT_EQ(scene->figure.hairSprite->getHue(), hairHue) << "the default hair takes it";
    chooseThumb(1, 4);
    // Swapping the picture on the sprite must not reset its hue, whether a style comes on or goes
    // off.
    EXPECT_FLOAT_EQ(scene->figure.hairSprite->getHue(), hairHue);
    chooseThumb(1, 4);
    EXPECT_FLOAT_EQ(scene->figure.hairSprite->getHue(), hairHue) << "and keeps it once the style is off";

    // Gloves not worn: the hue is stored and the hidden gloves tinted; gloves put on show it.
    pickCategory(3);
    slideTo(5.0f);
    EXPECT_FLOAT_EQ(scene->figure.glovesSprite->getHue(), GlowesColor);
    EXPECT_FALSE(scene->figure.glovesSprite->isVisible());
    EXPECT_FLOAT_EQ(HairColor, hairHue) << "the hair's hue stays";
    chooseThumb(3, 2);
    EXPECT_FLOAT_EQ(scene->figure.glovesSprite->getHue(), GlowesColor);

    // The dress tints both the dress and the default clothes.
    pickCategory(2);
    slideTo(1.0f);
    EXPECT_FLOAT_EQ(scene->figure.dressSprite->getHue(), DressColor);
    EXPECT_FLOAT_EQ(scene->figure.defaultClothSprite->getHue(), DressColor);

    // The slider never reports a value outside 0.2 to 6.5.
    pickCategory(9);
    slideTo(0.f);
    EXPECT_FLOAT_EQ(NecklesColor, 0.2f);
    slideTo(6.8f);
    EXPECT_FLOAT_EQ(NecklesColor, 6.5f);
    EXPECT_FLOAT_EQ(scene->figure.necklaceSprite->getHue(), 6.5f);
}

// The iris for a finger at a point of the screen: the rest position moved towards the finger.
engine::Vec2 ExpectedIris(Dressup* scene, engine::Vec2 screen, float f) {
    // The iris is placed in the body's space, so the finger has to be converted from screen units
    // before the two can be compared.
    const engine::Vec2 onBody = scene->figure.characterSprite->convertToNodeSpace(screen);
    // f is the share of the distance that the iris travels. At 0.0075, a finger 200 units away on
    // the body moves it by 1.5; at 0.0065, by 1.3.
    return scene->irisRestPosition + (onBody - scene->irisRestPosition) * f;
}

TEST_F(DressupTest, TheEyesFollowAFingerOverTheUpperScreenAndComeBackWhenItLifts) {
    enterDressup();
    engine::Sprite* iris = scene->figure.eyeColorSprite;
    const engine::Vec2 rest(372, 804);
    struct Move {
        engine::Vec2 screen;
        bool follows;
    };
    game.touchDown(600, 900);
    EXPECT_EQ(iris->getPosition(), rest) << "a touch beginning moves nothing";
    // Holds the position after the latest move that was followed. A move too low on the screen
    // leaves the iris there rather than sending it back to rest.
    engine::Vec2 last = rest;
    for (const Move& m : {Move{{600, 900}, true}, Move{{100, 700}, true}, Move{{384, 380}, false},
                          Move{{700, 200}, false}, Move{{50, 1000}, true}}) {
        SCOPED_TRACE(testing::Message() << m.screen.x << "," << m.screen.y);
        game.touchMove(m.screen.x, m.screen.y);
        if (m.follows) last = ExpectedIris(scene, m.screen, 0.0075f);
        EXPECT_NEAR(iris->getPositionX(), last.x, 1e-3);
        EXPECT_NEAR(iris->getPositionY(), last.y, 1e-3);
        EXPECT_LE(iris->getPosition().distance(rest), 6.f) << "the iris stays in the eye";
    }
    // A finger 400 units from the rest position moves the iris by 3.
    const engine::Vec2 restOnScreen = scene->figure.characterSprite->convertToWorldSpace(rest);
    // The finger is moved sideways alone, so the whole distance is 400 and the shift is 400 *
    // 0.0075 = 3.
    game.touchMove(restOnScreen.x + 400, restOnScreen.y);
    EXPECT_NEAR(iris->getPosition().distance(rest), 3.f, 0.01f);
    game.touchUp(50, 1000);
    EXPECT_EQ(iris->getPosition(), rest);

    // The same with the flatter follow of the short screen.
    isIphone5 = false;
    // Entered again after the change of isIphone5, so that the new scene follows with the factor
    // 0.0065.
    enterDressup();
    game.touchDown(600, 900);
    game.touchMove(100, 800);
    const engine::Vec2 flat = ExpectedIris(scene, {100, 800}, 0.0065f);
    EXPECT_NEAR(scene->figure.eyeColorSprite->getPositionX(), flat.x, 1e-3);
    EXPECT_NEAR(scene->figure.eyeColorSprite->getPositionY(), flat.y, 1e-3);
    game.touchUp(100, 800);
}

TEST_F(DressupTest, ACancelledTouchEndsLikeALiftedOne) {
    enterDressup();
    // Everything a complete look needs except flag 6, which the bracelet pressed below supplies.
    // The phase can therefore reach 1 only if the cancelled touch runs the completion check.
    chooseAll({{1, 1}, {2, 1}, {5, 1}, {6, 1}, {9, 1}});
    pickCategory(7);
    game.touchDown(onScreen(scene->thumb[7][1]).x, onScreen(scene->thumb[7][1]).y);
    game.touchMove(100, 900);
    EXPECT_NE(scene->figure.eyeColorSprite->getPosition(), scene->irisRestPosition);
    game.touchCancel(100, 900);
    EXPECT_EQ(scene->figure.eyeColorSprite->getPosition(), scene->irisRestPosition) << "no iris stays dragged";
    EXPECT_EQ(scene->phase, 1) << "and the look completes as on a lift";
    game.touchMove(100, 950);
    EXPECT_EQ(scene->figure.eyeColorSprite->getPosition(), scene->irisRestPosition) << "the touch is over";
}

TEST_F(DressupTest, EightDoneFlagsServeNineCategories) {
    // The crown shares the bracelet's flag; the necklace has the last one.
    const int flags[10] = {-1, 0, 1, 2, 3, 4, 5, 6, 6, 7};
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(Dressup::doneIndex(c), flags[c]) << c;
    // Numbers outside 1 to 9 give -1, which is no valid index into doneFlag.
    EXPECT_EQ(Dressup::doneIndex(0), -1);
    EXPECT_EQ(Dressup::doneIndex(10), -1);
    enterDressup();
    chooseThumb(9, 1);
    EXPECT_EQ(scene->doneFlag[7], 1);
    chooseThumb(8, 1);
    EXPECT_EQ(scene->doneFlag[6], 1);
    // Flags 6 and 7 alone are not enough: hair, dress, shoes and bag are still missing.
    EXPECT_EQ(scene->phase, 0);
}

}  // namespace
}  // namespace lumetta::test
