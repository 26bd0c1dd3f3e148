// Entering make-up: what the scene reports, the intro voice, and the back key's gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "styling/MakeUp.h"
#include "styling/MakeUpTest.h"

using lumetta::test::MakeUpTest;

// Steps the make-up scene frame by frame through its first seconds and checks what each moment
// allows. Entry resets the category and the progress flags at once, while the intro voice and the
// back key only come into play about a second later. The tests therefore count frames to land just
// before and just after that moment.
TEST_F(MakeUpTest, EntryReportsItselfThenHidesTheHostsPromotionAndChoosesHair) {
    // A stale category, so that the 1 expected below can only come from entry.
    mainTag = 7;
    game.forgetRecords();
    enterMakeUp();
    ASSERT_NO_FATAL_FAILURE(expectEntryHostCalls("Lumetta : MakeUp"));
    EXPECT_EQ(mainTag, 1);
    EXPECT_EQ(scene->isComplete, 0);
    for (int done : scene->doneFlag) EXPECT_EQ(done, 0);
}

TEST_F(MakeUpTest, IntroVoiceOneSecondAfterEntryTakesItsFormFromTheRandomNumber) {
    struct Case {
        uint32_t draw;
        const char* voice;
    };
    // Even draws give the short line and the odd 7 the long one; 0xFFFFFFFE is even with its top
    // bit set.
    for (const Case& c :
         {Case{4, "IT;S MAKE UP TIME.mp3"}, Case{7, "I WANT TO LOOK BEAUTIFUL CAN YOU HELP FOR MAKE UP .mp3"},
          Case{0xFFFFFFFEu, "IT;S MAKE UP TIME.mp3"}}) {
        SCOPED_TRACE(c.voice);
        enterMakeUp();
        // Scripted after entry, so that the voice's own draw takes this number.
        engine::scriptRandom32({c.draw});
        game.clearSounds();
        game.frames(58);
        EXPECT_TRUE(effects().empty());
        game.frames(2);
        EXPECT_EQ(effects(), std::vector<std::string>{c.voice});
        game.seconds(2);
        EXPECT_EQ(effects().size(), 1u) << "the voice plays once";
    }
}

TEST_F(MakeUpTest, BackKeyCountsFromOneSecondAndOnlyKeySixLeavesForTheLevelMap) {
    enterMakeUp();
    game.frames(57);
    game.keyRelease(engine::kKeyBack);  // before the keyboard is bound
    EXPECT_EQ(game.director().getNextScene(), nullptr);
    game.frames(3);
    // Keys 5 and 7 are the neighbours of the accepted key, sent once the keyboard is bound.
    game.keyRelease(5);
    game.keyRelease(7);
    EXPECT_TRUE(transitions.empty());
    game.clearSounds();
    game.keyRelease(engine::kKeyBack);
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_FLOAT_EQ(transitions[0].first, 1.0f);
    EXPECT_EQ(transitions[0].second, "LevelScreen");
    EXPECT_EQ(game.sounds().front().kind, engine::AudioEvent::Kind::EffectStopAll);
    EXPECT_GE(game.host().callCount("hideMore"), 2u);
}
