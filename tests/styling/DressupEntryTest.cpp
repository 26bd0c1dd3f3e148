// Entering dress-up: what the scene reports and builds, the intro voice, and the back key's gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Slider.h"
#include "frame/Globals.h"
#include "styling/Dressup.h"
#include "styling/DressupTest.h"
#include "styling/StyledFigureSupport.h"

namespace lumetta::test {
namespace {

// Checks the state dress-up starts in and what its first second allows. The tests set the shared
// globals (mainTag, isIphone5, I5_Height, HairColor) before enterDressup() where the case needs
// them, then read the scene's nodes, the globals again, and the recorded sounds, host calls and
// transitions. Hidden items are recognised by a scale of 0 and inactive arrows by an opacity of
// 150, while the intro voice and the back key are tested by counting frames up to one second after
// entry.
TEST_F(DressupTest, EntryReportsItselfHidesTheHostsPromotionAndStartsOnHair) {
    // Starts from the bag's category, so the 1 expected below shows that entry resets the choice
    // instead of merely finding it there.
    mainTag = 6;
    game.forgetRecords();
    enterDressup();
    ASSERT_NO_FATAL_FAILURE(expectEntryHostCalls("Lumetta : Dressup"));

    EXPECT_EQ(mainTag, 1);
    EXPECT_EQ(scene->phase, 0);
    EXPECT_EQ(scene->subPage, 0);
    for (int flag : scene->doneFlag) EXPECT_EQ(flag, 0);
    // Hair's first page on the sub panel, and nothing else of the 89 thumbnails.
    EXPECT_EQ(allShownThumbs(), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
    const float hairY[] = {634, 490, 315, 163};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(scene->thumb[1][k]->getPosition(), engine::Vec2(123, hairY[k - 1]));
    EXPECT_EQ(scene->thumb[1][9]->getParent(), scene->subPanel);
    EXPECT_EQ(scene->thumb[1][10], nullptr) << "hair has nine thumbnails";
    // Categories 1 to 5 shown, the hair icon wiggling; both up arrows inactive.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(scene->mainItem[i]->getScaleX(), i <= 5 ? 1.0f : 0.f) << i;
    // A running action is how the wiggle shows: the chosen category's icon has one, and the other
    // eight must have none.
    EXPECT_GT(scene->mainItem[1]->getNumberOfRunningActions(), 0u);
    for (int i = 2; i <= 9; ++i) EXPECT_EQ(scene->mainItem[i]->getNumberOfRunningActions(), 0u) << i;
    EXPECT_EQ(scene->mainUpArrow->getOpacity(), 150);
    EXPECT_EQ(scene->mainDownArrow->getOpacity(), 255);
    EXPECT_EQ(scene->subUpArrow->getOpacity(), 150);
    EXPECT_EQ(scene->subDownArrow->getOpacity(), 255);
    // Done shown, next hidden at the same place.
    EXPECT_GT(scene->doneButton->getScaleX(), 0.f);
    EXPECT_EQ(scene->nextButton->getScaleX(), 0.f);
    // The two buttons share one place, so one of them has to be at scale 0 while the other is
    // shown.
    EXPECT_EQ(scene->nextButton->getPosition(), scene->doneButton->getPosition());
    EXPECT_EQ(PictureOf(scene->doneButton), "setting_done.png");
    EXPECT_EQ(PictureOf(scene->background), "Dressup_view_Background.png");
    // Her figure, with the iris at rest where the build put it.
    EXPECT_EQ(scene->figure.characterSprite->getParent(), scene);
    EXPECT_EQ(scene->irisRestPosition, engine::Vec2(372, 804));
}

TEST_F(DressupTest, TheTallScreenSqueezesTheLayerAndLiftsTheButtonsByTheMenusHeight) {
    struct Case {
        bool tall;
        int lift;
    };
    // Both globals are set before each entry because the layout is built from them. The buttons
    // rise by twice the lift: 44 gives 88 units, 0 leaves them at 970 * POSY().
    for (const Case c : {Case{true, 44}, Case{false, 0}}) {
        SCOPED_TRACE(c.tall);
        isIphone5 = c.tall;
        I5_Height = c.lift;
        enterDressup();
        EXPECT_FLOAT_EQ(scene->getScaleY(), c.tall ? 0.85f : 1.0f);
        EXPECT_FLOAT_EQ(scene->background->getScaleY(), c.tall ? 1.25f : POSY());
        for (engine::Sprite* button : {scene->doneButton, scene->homeButton, scene->nextButton})
            EXPECT_FLOAT_EQ(button->getPositionY(), 970 * POSY() + 2 * c.lift);
    }
}

TEST_F(DressupTest, TheSliderStandsUprightAtItsStartValueAndTintsNothingByBeingBuilt) {
    // Deliberately different from the slider's start value of 0.2: if building the slider fired
    // its change handler, the hue would be overwritten and the checks at the end would fail.
    HairColor = 3.f;
    enterDressup();
    engine::Slider* s = scene->hueSlider;
    EXPECT_FLOAT_EQ(s->getValue(), 0.2f);
    EXPECT_FLOAT_EQ(s->getMinimumValue(), 0.f);
    EXPECT_FLOAT_EQ(s->getMaximumValue(), 6.8f);
    // The allowed range, 0.2 to 6.5, is narrower than the full range, 0 to 6.8, so the start value
    // is the lowest the slider can be moved to.
    EXPECT_FLOAT_EQ(s->getMinimumAllowedValue(), 0.2f);
    EXPECT_FLOAT_EQ(s->getMaximumAllowedValue(), 6.5f);
    EXPECT_FLOAT_EQ(s->getRotation(), 90.f);
    EXPECT_EQ(s->getPosition(), engine::Vec2(200, 1024 / 2 - 100));
    EXPECT_EQ(s->getLocalZOrder(), 50);
    EXPECT_FLOAT_EQ(HairColor, 3.f) << "building the slider wrote no hue";
    EXPECT_FLOAT_EQ(scene->figure.hairSprite->getHue(), 3.f);
}

TEST_F(DressupTest, IntroVoicePlaysOnceOneSecondAfterEntry) {
    enterDressup();
    game.clearSounds();
    // Two frames short of a second, so the voice must still be silent; the next two frames
    // complete the 60 and start it.
    game.frames(58);
    EXPECT_TRUE(effects().empty());
    game.frames(2);
    EXPECT_EQ(effects(), std::vector<std::string>{"IT'S TIME FOR DRESS UP.mp3"});
    // Long enough for a repeating one-second timer to play the voice again, which would raise the
    // count above 1.
    game.seconds(3);
    EXPECT_EQ(effects().size(), 1u);
}

TEST_F(DressupTest, BackKeyCountsFromOneSecondAndOnlyKeySixLeavesForTheLevelMap) {
    enterDressup();
    game.frames(50);
    game.keyRelease(engine::kKeyBack);
    EXPECT_TRUE(transitions.empty()) << "no listener during the first second";
    // Brings the total to 60 frames, when the key listener comes on; the earlier release is not
    // kept and acted on late.
    game.frames(10);
    game.keyRelease(30);
    EXPECT_TRUE(transitions.empty());
    // Sounds and host calls are cleared here so that the first entries checked below come from the
    // back key and not from entry.
    game.clearSounds();
    game.host().clear();
    game.keyRelease(engine::kKeyBack);
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0], std::make_pair(1.0f, std::string("LevelScreen")));
    ASSERT_FALSE(game.host().calls().empty());
    EXPECT_EQ(game.host().calls().front().methodName, "hideMore");
    ASSERT_FALSE(game.sounds().empty());
    EXPECT_EQ(game.sounds().front().kind, engine::AudioEvent::Kind::EffectStopAll);
}

}  // namespace
}  // namespace lumetta::test
