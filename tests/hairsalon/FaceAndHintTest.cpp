/*
 * Checks the girl's moods and blinks and the hand that demonstrates a drag. Mood tests script the
 * random draws and call the animation directly, so that they need not wait for its timer. Hint
 * tests let the clock run instead, since the hand comes every 6 s and its sparkles must appear and
 * vanish between two visits. The sparkles are found by leaving out the tools' own particle systems
 * from the layer's children.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/SalonTest.h"

using engine::Sprite;
using engine::Vec2;
using lumetta::test::SalonTest;

namespace {

struct MoodCase {
    uint32_t draw;
    const char* eyebrow;  // null: a blink, the face stays normal
    const char* lips;
};
void PrintTo(const MoodCase& c, std::ostream* os) { *os << "draw " << c.draw; }

// The last digit of the draw decides: 0 is happy, 1 angry, 2 sad with the angry lips, and the
// higher digits listed blink. 20 shows that the remainder counts and not the value. The largest
// draw must be taken as unsigned, since as a signed number it would be -1 and not end in 5.
const MoodCase kMoods[] = {
    {0, "HV_Eyebrow_Happy3.png", "HV_Lips_Happy3.png"},
    {1, "HV_Eyebrow_Angry3.png", "HV_Lips_Angry3.png"},
    {2, "HV_Eyebrow_Sad3.png", "HV_Lips_Angry3.png"},
    {3, nullptr, nullptr},
    {9, nullptr, nullptr},
    {20, "HV_Eyebrow_Happy3.png", "HV_Lips_Happy3.png"},
    {4294967295u, nullptr, nullptr},  // 5 mod 10
};

class MoodTest : public SalonTest, public ::testing::WithParamInterface<MoodCase> {};

}  // namespace

TEST_P(MoodTest, EachMoodTickShowsAFaceForASecondOrBlinks) {
    const MoodCase c = GetParam();
    HairSalon* s = enterSalon(3);
    game.seconds(0.5);
    EXPECT_TRUE(s->isScheduled(&HairSalon::Random_Animation));
    // The first draw picks the mood. The second is for the giggle, which a happy face alone asks
    // for.
    engine::scriptRandom32({c.draw, 0});  // a happy face's giggle draw: 0 mod 3, no giggle
    s->Random_Animation();
    if (c.eyebrow) {
        EXPECT_EQ(s->EyeBrow->getFileName(), c.eyebrow);
        EXPECT_EQ(s->Lips->getFileName(), c.lips);
        // A face and a blink exclude each other: showing a mood leaves the lids still.
        EXPECT_EQ(s->EyeLid->getNumberOfRunningActions(), 0u);
        game.seconds(0.95);
        EXPECT_EQ(s->EyeBrow->getFileName(), c.eyebrow);
        // Together 1.05 s, just past the second a face lasts, so the normal pictures checked below
        // are back. A blink never changed them and needs no wait.
        game.seconds(0.1);
    } else {
        EXPECT_GT(s->EyeLid->getNumberOfRunningActions(), 0u);
        EXPECT_GT(s->EyeLash->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(s->EyeBrow->getFileName(), "HV_Eyebrow_Normal3.png");
    EXPECT_EQ(s->Lips->getFileName(), "HV_Lips_Normal3.png");
}

INSTANTIATE_TEST_SUITE_P(Moods, MoodTest, ::testing::ValuesIn(kMoods));

TEST_F(SalonTest, AHappyFaceGigglesOneTimeInThreeButNeverTwiceInThreeSeconds) {
    HairSalon* s = enterSalon();
    game.seconds(1.5);
    game.clearSounds();
    // Fixes the mood as happy and leaves only the giggle draw to the caller. A remainder of 1
    // after dividing by 3 giggles; 0 and 2 stay silent.
    auto happy = [&](uint32_t giggle) {
        engine::scriptRandom32({0, giggle});
        s->Random_Animation();
    };
    happy(0);
    happy(2);
    EXPECT_EQ(countEffect("GIRL EXPRESSION.mp3"), 0u);
    happy(4);  // 4 mod 3 is 1
    EXPECT_EQ(countEffect("GIRL EXPRESSION.mp3"), 1u);
    EXPECT_TRUE(s->isHappySoundCooldown);
    game.seconds(2.9);
    // This draw would giggle but for the cooldown. It must not start the three seconds anew, as
    // 0.2 s later, at 3.1 s, the next one is heard.
    happy(1);
    EXPECT_EQ(countEffect("GIRL EXPRESSION.mp3"), 1u);
    game.seconds(0.2);
    EXPECT_FALSE(s->isHappySoundCooldown);
    happy(1);
    EXPECT_EQ(countEffect("GIRL EXPRESSION.mp3"), 2u);
}

TEST_F(SalonTest, ABlinkShutsTheEyesForItsMiddleFrameWithTheLashesHidden) {
    HairSalon* s = enterSalon(2);
    game.seconds(0.5);
    s->EyeAnimation();
    // The looks come after 1, 11, 20 and 30 frames: first picture, middle picture, last picture,
    // and after the end. They keep clear of the picture changes, so a frame of rounding does not
    // matter.
    game.frames(1);
    EXPECT_EQ(s->EyeLid->getFileName(), "HV_Character_openEye2.png");
    EXPECT_TRUE(s->EyeLash->isVisible());
    game.frames(10);  // 0.18 s
    EXPECT_EQ(s->EyeLid->getFileName(), "HV_Character_closeEye2.png");
    EXPECT_FALSE(s->EyeLash->isVisible());
    game.frames(9);  // 0.33 s
    EXPECT_EQ(s->EyeLid->getFileName(), "HV_Character_openEye2.png");
    EXPECT_TRUE(s->EyeLash->isVisible());
    game.frames(10);
    EXPECT_EQ(s->EyeLid->getFileName(), "HV_Character_openEye2.png");
    EXPECT_EQ(s->EyeLid->getNumberOfRunningActions(), 0u);
}

namespace {

// The pointers are not owned. Sparkles remove themselves when finished, so a list is good only
// until more frames run and has to be fetched again after that.
std::vector<engine::ParticleSystem*> sparkles(HairSalon* s) {
    std::vector<engine::ParticleSystem*> found;
    for (engine::Node* child : s->getChildren()) {
        auto* p = dynamic_cast<engine::ParticleSystem*>(child);
        if (p && p != s->ShowerParticle && p != s->DryerParticle && p != s->MagicParticle) found.push_back(p);
    }
    return found;
}

}  // namespace

TEST_F(SalonTest, TheHintHandDemonstratesADragWithASparkleAtEachEnd) {
    HairSalon* s = enterSalon();
    game.frames(1);
    EXPECT_EQ(s->HintHand->getPosition(), Vec2(152, 499));
    EXPECT_EQ(s->HintHand->getOpacity(), 255);
    EXPECT_TRUE(sparkles(s).empty());
    game.seconds(0.8);
    auto first = sparkles(s);
    ASSERT_EQ(first.size(), 1u);
    // The sparkle sits 50 units above the hand's position, here 499 + 50 and at the other end 672
    // + 50.
    EXPECT_EQ(first[0]->getPosition(), Vec2(152, 549));
    EXPECT_EQ(first[0]->getLocalZOrder(), 6011);
    EXPECT_TRUE(first[0]->isAutoRemoveOnFinish());
    game.seconds(1.0);
    EXPECT_EQ(s->HintHand->getPosition(), Vec2(639, 672));
    EXPECT_EQ(s->HintHand->getOpacity(), 0);
    bool second = false;
    // Searches the whole list because the first sparkle may still be fading when the second
    // appears.
    for (auto* p : sparkles(s)) second |= p->getPosition() == Vec2(639, 722);
    EXPECT_TRUE(second);
    // It comes again every 6 s.
    game.seconds(4.3);
    EXPECT_EQ(s->HintHand->getPosition(), Vec2(152, 499));
}

TEST_F(SalonTest, ADragSwitchesTheHintOffUntilTheNextChoiceOnThePanel) {
    HairSalon* s = enterSalon();
    game.drag(250, 600, 300, 700, 0.2);
    EXPECT_FALSE(s->isHintEnabled);
    EXPECT_EQ(s->HintHand->getNumberOfRunningActions(), 0u);
    // Longer than the 6 s period, so a tick is sure to fall inside it; with hints off it must
    // leave the hand alone.
    game.seconds(6.5);  // a hint tick passes
    EXPECT_EQ(s->HintHand->getNumberOfRunningActions(), 0u);
    EXPECT_NE(s->HintHand->getPosition(), Vec2(152, 499));
    game.tap(380, 100);  // the towel
    EXPECT_TRUE(s->isHintEnabled);
    // Choosing a tool allows hints again but does not start one: the hand stays unseen until the
    // next tick.
    EXPECT_EQ(s->HintHand->getOpacity(), 0);
    game.seconds(6.0);
    EXPECT_GT(s->HintHand->getNumberOfRunningActions(), 0u);
}

TEST_F(SalonTest, TheHintsSparklesEndAndRemoveThemselves) {
    HairSalon* s = enterSalon();
    game.seconds(1.0);
    ASSERT_EQ(sparkles(s).size(), 1u);
    EXPECT_GT(sparkles(s)[0]->getParticleCount(), 0u);
    // This ends 4.5 s after entering, so an empty list means that the sparkles are gone and not
    // that the next ones are yet to come.
    game.seconds(3.5);  // 1.7 s after the second sparkle, before the next hint
    EXPECT_TRUE(sparkles(s).empty()) << game.dumpTree(s);
}

TEST_F(SalonTest, ASparkleFileThatNeverStopsIsStoppedAfterAShortBurstAndRemoved) {
    std::string endless;
    ASSERT_TRUE(engine::FileUtils::getInstance().getContents("TapPartical.plist", endless));
    // Must match the packaged file's text exactly, line break and tab included; the assertion
    // below stops the test if it does not.
    const std::string finite = "<key>duration</key>\n\t<real>0.2</real>";
    const std::size_t at = endless.find(finite);
    ASSERT_NE(at, std::string::npos);
    // In particle files a duration of -1 means emitting without end, so such a system never
    // finishes by itself and auto-removal alone would not clear it.
    endless.replace(at, finite.size(), "<key>duration</key>\n\t<real>-1</real>");
    const std::string dir = game.writablePath() + "/sparkle";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir + "/TapPartical.plist", endless));
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Read before the root is changed. The edited copy is then found first, and the packaged
    // folder, added as a search path, supplies the other files. This comes before entering the
    // salon so that the sparkles load the edited file.
    const std::string packaged = files.getResourceRoot();
    files.setResourceRoot(dir);
    files.addSearchPath(packaged);

    HairSalon* s = enterSalon();
    game.seconds(1.0);
    ASSERT_EQ(sparkles(s).size(), 1u);
    // A negative duration proves that the endless copy was loaded; with the packaged one the test
    // would pass without trying anything new.
    EXPECT_LT(sparkles(s)[0]->getDuration(), 0.f);
    game.seconds(3.5);
    EXPECT_TRUE(sparkles(s).empty()) << game.dumpTree(s);
}
