/*
 * Checks the state in which the salon greets the player: strands and tints, default hairstyle,
 * cleared look globals, host calls, the timing of the intro voice and the first tool page. The
 * tests enter through the shared salon fixture and read the scene's members directly, some of them
 * after letting frames run. The strand arrays have fixed slots, filled from index 0 up to
 * FrontHairCount or BackHairCount and null beyond, so loops that dereference a strand stay within
 * those counts.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/SalonTest.h"

using engine::Sprite;
using lumetta::test::SalonTest;

namespace {

struct CharacterCase {
    int character;
    engine::Color3B hair;
};

void PrintTo(const CharacterCase& c, std::ostream* os) { *os << "character " << c.character; }

class SalonCharacterTest : public SalonTest, public ::testing::WithParamInterface<CharacterCase> {};

}  // namespace

TEST_F(SalonTest, EntryBuildsEveryStrandOfTheTableAndNothingBeyond) {
    HairSalon* s = enterSalon();
    ASSERT_EQ(s->FrontHairCount, 128);
    ASSERT_EQ(s->BackHairCount, 66);
    // Runs over all the slots, so that a stray strand past the counts is caught as well as a
    // missing one.
    for (int i = 0; i < HairSalon::kStrandSlots; ++i) {
        EXPECT_EQ(s->FrontHair[i] != nullptr, i < 128) << "front " << i;
        EXPECT_EQ(s->BackHair[i] != nullptr, i < 66) << "back " << i;
    }
    // Strands hang from the salon layer itself: the back ones under the face layer, the front
    // ones over it and under the panel.
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(s->FrontHair[i]->getParent(), s);
        // Both bounds are strict: the front hair lies between the face layer at 1 and the panel at
        // 6002, while the back hair below sits at 0.
        EXPECT_GT(s->FrontHair[i]->getLocalZOrder(), 1);
        EXPECT_LT(s->FrontHair[i]->getLocalZOrder(), 6002);
    }
    for (int j = 0; j < 66; ++j) EXPECT_EQ(s->BackHair[j]->getLocalZOrder(), 0);
}

TEST_P(SalonCharacterTest, EntryTintsEveryStrandWithTheCharactersHairAndShowsHerFace) {
    const CharacterCase c = GetParam();
    HairSalon* s = enterSalon(c.character);
    for (int i = 0; i < s->FrontHairCount; ++i) EXPECT_EQ(s->FrontHair[i]->getColor(), c.hair) << "front " << i;
    for (int j = 0; j < s->BackHairCount; ++j) EXPECT_EQ(s->BackHair[j]->getColor(), c.hair) << "back " << j;
    // The face pictures carry the character's number at the end of their names, so character 2
    // must show files ending in 2.png.
    const std::string suffix = std::to_string(c.character) + ".png";
    for (Sprite* part : {s->EyeWhite, s->EyeLens1, s->EyeLens2, s->Body, s->EyeBrow, s->Lips, s->EyeLash, s->EyeLid}) {
        const std::string& file = part->getFileName();
        // With a name shorter than the suffix, the unsigned subtraction below would wrap round and
        // substr would throw.
        ASSERT_GE(file.size(), suffix.size());
        EXPECT_EQ(file.substr(file.size() - suffix.size()), suffix) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, SalonCharacterTest,
                         ::testing::Values(CharacterCase{1, {112, 64, 51}}, CharacterCase{2, {184, 134, 111}},
                                           CharacterCase{3, {30, 30, 30}}));

TEST_F(SalonTest, EntryGivesTheDefaultHairstyle) {
    HairSalon* s = enterSalon();
    // Styles and pictures: soft curls and straight strands, never a curl.
    EXPECT_EQ(s->BackHair[1]->getFileName(), "HV_Soft_Curl_Hair_1.png");
    EXPECT_EQ(s->BackHair[0]->getFileName(), "HV_Straight_Hair_1.png");
    for (int i = 0; i < s->FrontHairCount; ++i) {
        // The array holds a style number, not a yes or no: 1 goes with the straight picture and,
        // in the back hair, 3 with the soft curl.
        EXPECT_EQ(s->isFrontHairStraight[i], 1);
        EXPECT_EQ(s->FrontHair[i]->getFileName(), "HV_Straight_Hair_1.png");
    }
    for (int j = 0; j < s->BackHairCount; ++j) EXPECT_NE(s->BackHair[j]->getFileName(), "HV_Curl_Hair_1.png");
    // Rows with fixed values.
    struct Row {
        bool front;
        int index;
        float rotation, length;
        int style;
    };
    // Samples from both sides, including the first and last strand of each: 0 and 127 in front, 0
    // and 65 at the back. The length is a scaleY, so back strand 65 is drawn at about 0.465 of its
    // picture's height. A change to these rows in the layout table has to be repeated here.
    const Row rows[] = {
        {true, 0, 3.366454f, 0.191136f, 1},      {true, 5, -175.486023f, 0.304986f, 1},
        {true, 26, 0.0f, 0.199446f, 1},          {true, 64, -175.486023f, 0.243767f, 1},
        {true, 127, 177.623932f, 0.651247f, 1},  {false, 0, -155.555984f, 1.0f, 1},
        {false, 1, -151.389526f, 1.0f, 3},       {false, 14, 173.044067f, 1.0f, 1},
        {false, 20, 162.897171f, 1.0f, 1},       {false, 38, 154.746124f, 0.911357f, 3},
        {false, 53, 172.309723f, 1.0f, 1},       {false, 57, -135.000031f, 0.819945f, 3},
        {false, 65, -127.568649f, 0.465374f, 1},
    };
    for (const Row& r : rows) {
        Sprite* strand = r.front ? s->FrontHair[r.index] : s->BackHair[r.index];
        const int style = r.front ? s->isFrontHairStraight[r.index] : s->isBackHairStraight[r.index];
        EXPECT_FLOAT_EQ(strand->getRotation(), r.rotation) << (r.front ? "front " : "back ") << r.index;
        EXPECT_FLOAT_EQ(strand->getScaleY(), r.length) << (r.front ? "front " : "back ") << r.index;
        EXPECT_FLOAT_EQ(strand->getScaleX(), 1.0f);
        EXPECT_EQ(style, r.style) << (r.front ? "front " : "back ") << r.index;
    }
    // The remembered rotations start as the strands' own.
    for (int i = 0; i < s->FrontHairCount; ++i) EXPECT_EQ(s->FrontPreviousRotation[i], s->FrontHair[i]->getRotation());
    for (int j = 0; j < s->BackHairCount; ++j) EXPECT_EQ(s->BackPreviousRotation[j], s->BackHair[j]->getRotation());
}

TEST_F(SalonTest, EntryClearsTheLookStateReportsItselfAndSwitchesMultiTouchOff) {
    // The look values start away from zero so that the reset on entry can be seen. mainTag is set
    // as well, but must come through unchanged.
    SetDress = 4;
    SetHair = 2;
    HairColor = 1.5f;
    EyeShadowColor = 0.7f;
    mainTag = 3;
    auto& host = game.host();
    // Counted before entry, because calls made earlier would otherwise be mixed in; the checks
    // below look for a rise of exactly one.
    const unsigned screens = host.callCount("sendScreen"), popups = host.callCount("mainScreenFalse"),
                   hides = host.callCount("hideMore");
    enterSalon();
    EXPECT_EQ(SetDress, 0);
    EXPECT_EQ(SetHair, 0);
    EXPECT_EQ(HairColor, 0.f);
    EXPECT_EQ(EyeShadowColor, 0.f);
    EXPECT_EQ(mainTag, 3);
    EXPECT_EQ(host.callCount("sendScreen"), screens + 1);
    EXPECT_EQ(game.hostCallArgs("sendScreen").back(), "Lumetta : HairSalon");
    EXPECT_EQ(host.callCount("mainScreenFalse"), popups + 1);
    EXPECT_EQ(host.callCount("hideMore"), hides + 1);
    // Unlike the three above, these are totals for the whole test: multi-touch has been switched
    // off once and on not at all.
    EXPECT_EQ(game.host().callCount("multitouchoff"), 1u);
    EXPECT_EQ(game.host().callCount("multitouchon"), 0u);
}

TEST_F(SalonTest, IntroVoicePlaysOneSecondAfterEntryAndTheBackKeyWorksOnlyFromThen) {
    enterSalon();
    game.clearSounds();
    // These 58 frames, one in the key release and one more after it make 60, which is one second
    // at 1/60 s a frame.
    game.frames(58);
    EXPECT_EQ(countEffect("IT'S TIME FOR THE HAIR TREATMENT.mp3"), 0u);
    game.keyRelease(engine::kKeyBack);  // frame 59: no keyboard listener yet
    // A null next scene means the key release asked for no change of scene.
    EXPECT_EQ(game.director().getNextScene(), nullptr);
    EXPECT_EQ(countEffect("IT'S TIME FOR THE HAIR TREATMENT.mp3"), 0u);
    game.frames(1);  // frame 60
    EXPECT_EQ(countEffect("IT'S TIME FOR THE HAIR TREATMENT.mp3"), 1u);
    // Three more seconds show that the voice is played once and does not repeat.
    game.seconds(3.0);
    EXPECT_EQ(countEffect("IT'S TIME FOR THE HAIR TREATMENT.mp3"), 1u);
}

TEST_F(SalonTest, EntryChoosesTheShampooOnTheFirstPage) {
    HairSalon* s = enterSalon();
    game.seconds(0.5);
    EXPECT_EQ(s->Page, 1);
    EXPECT_TRUE(s->isShampoo);
    EXPECT_FALSE(s->isTowel || s->isShower || s->isDryer || s->isScissor || s->isColor);
    EXPECT_TRUE(s->isLoopSoundReady);
    // The hint is still on because no tool has acted yet; the first move that acts with the
    // scissors, for example, switches it off.
    EXPECT_TRUE(s->isHintEnabled);
    EXPECT_GT(s->Tool[1]->getNumberOfRunningActions(), 0u);  // wiggling
    EXPECT_FLOAT_EQ(s->Tool[1]->getPositionY(), 126.f);      // lifted one unit
    EXPECT_EQ(s->Tool[1]->getAnchorPoint(), engine::Vec2(0.5f, 0.3f));
    // The chosen tool is lifted and loses its shadow, while tools 2 and 3, left lying on the page,
    // keep theirs.
    EXPECT_FALSE(s->ToolShadow[1]->isVisible());
    for (int t : {2, 3}) {
        EXPECT_TRUE(s->Tool[t]->isVisible());
        EXPECT_TRUE(s->ToolShadow[t]->isVisible());
    }
    // The tools outside the first page exist from entry and are merely hidden, so the arrays can
    // be read here without null checks.
    for (int t = 4; t <= 12; ++t) {
        EXPECT_FALSE(s->Tool[t]->isVisible());
        EXPECT_FALSE(s->ToolShadow[t]->isVisible());
    }
    for (int b = 1; b <= 12; ++b) EXPECT_FALSE(s->ColorBottle[b]->isVisible());
    // Page 1 has no page before it, so just the arrow forward is shown.
    EXPECT_FALSE(s->PrevArrow->isVisible());
    EXPECT_TRUE(s->NextArrow->isVisible());
    EXPECT_FLOAT_EQ(s->CharacterLayer->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(s->HomeButton->getScaleY(), 0.8f);
    EXPECT_EQ(s->HomeButton->getOpacity(), 255);
    EXPECT_EQ(s->NextButton->getOpacity(), 255);
}
