/*
 * Checks that what a touch starts, such as a looping sound, a blown face, fluttering hair or shut
 * eyes, ends with it. Each test runs twice, once with a lifted finger and once with a touch
 * cancelled by the system, and must give the same result. The loop's id is taken before the end so
 * that its stop event can be recognised.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEvent.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/SalonTest.h"

using engine::Vec2;
using lumetta::test::SalonTest;

namespace {

enum class Ending { Lifted, Cancelled };

class TouchEndingTest : public SalonTest, public ::testing::WithParamInterface<Ending> {
protected:
    // Both endings go through this one call, so the test bodies stay identical.
    void end(float x, float y) { GetParam() == Ending::Lifted ? game.touchUp(x, y) : game.touchCancel(x, y); }
    // Compares ids because several sounds may have stopped; just this loop counts.
    bool stoppedLoop(unsigned id) const {
        for (const auto& e : game.sounds())
            if (e.kind == engine::AudioEvent::Kind::EffectStop && e.id == id) return true;
        return false;
    }
};

}  // namespace

// A touch the system takes away ends like a lifted finger: nothing it started outlives it.
TEST_P(TouchEndingTest, TheDryersLoopFaceAndFlutterEndWithTheTouch) {
    HairSalon* s = enterSalon();
    pickTool(6);
    game.touchDown(500, 600);
    game.touchMove(520, 620);
    const unsigned loop = s->LoopEffectId;
    ASSERT_NE(loop, 0u);
    ASSERT_GT(s->FrontHair[50]->getNumberOfRunningActions(), 0u);
    end(520, 620);
    EXPECT_TRUE(stoppedLoop(loop));
    EXPECT_EQ(s->FrontHair[50]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s->Lips->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s->Lips->getFileName(), "HV_Lips_Normal1.png");
    EXPECT_TRUE(s->HomeButton->isVisible());
    EXPECT_TRUE(s->NextButton->isVisible());
    EXPECT_FALSE(s->isDragged);
    EXPECT_TRUE(s->isLoopSoundReady);
}

TEST_P(TouchEndingTest, TheShampoosShutEyesOpenWithTheTouchsEnd) {
    HairSalon* s = enterSalon();
    game.touchDown(250, 600);
    game.touchMove(250, 640);
    ASSERT_FALSE(s->EyeLash->isVisible());
    const unsigned loop = s->LoopEffectId;
    end(250, 640);
    EXPECT_TRUE(stoppedLoop(loop));
    EXPECT_TRUE(s->EyeLash->isVisible());
    EXPECT_EQ(s->EyeLid->getFileName(), "HV_Character_openEye1.png");
    // Gives the every-frame timer that shuts the eyes a chance to run: had it survived the touch,
    // the lashes would be hidden again.
    game.frames(5);
    EXPECT_TRUE(s->EyeLash->isVisible());
    // The next touch starts afresh.
    game.clearSounds();
    game.drag(250, 600, 250, 700, 0.2);
    EXPECT_EQ(countEffect("shampoo rub.mp3"), 1u);
}

TEST_P(TouchEndingTest, WhileTheLanguagePopupIsOpenTheEndOnlyShowsTheButtonsStopsTheLoopAndOpensTheEyes) {
    HairSalon* s = enterSalon();
    game.touchDown(250, 600);
    game.touchMove(250, 640);
    const unsigned loop = s->LoopEffectId;
    isMultiLanguagePopupOpen = true;
    game.touchMove(250, 700);  // moves change only the touch point
    EXPECT_EQ(s->TouchPoint, Vec2(250, 700));
    // The point the last effective move left behind: the move to 700 was not acted upon.
    EXPECT_EQ(s->LastMovePoint, Vec2(250, 640));
    end(380, 100);  // on the towel: no choice
    EXPECT_TRUE(stoppedLoop(loop));
    EXPECT_TRUE(s->EyeLash->isVisible());
    EXPECT_TRUE(s->HomeButton->isVisible());
    EXPECT_TRUE(s->isShampoo);
    // The rest of the usual clean-up is skipped while the popup is open, so the drag and loop
    // flags keep their values.
    EXPECT_TRUE(s->isDragged);
    EXPECT_FALSE(s->isLoopSoundReady);
    // The flag is a global and outlives the salon, so it is put back here. Failed EXPECT checks do
    // not leave the test early, so this line is still reached.
    isMultiLanguagePopupOpen = false;
}

INSTANTIATE_TEST_SUITE_P(Endings, TouchEndingTest, ::testing::Values(Ending::Lifted, Ending::Cancelled),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             // Puts a word in place of the index in the test's name; GoogleTest
                             // allows letters, digits and underscores there.
                             return info.param == Ending::Lifted ? std::string("Lifted") : std::string("Cancelled");
                         });
