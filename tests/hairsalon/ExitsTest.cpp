/*
 * Checks the ways out of the salon: the home and next buttons, which leave after half a second,
 * and the back key, which leaves at once. The fixture records each scene transition with its
 * length and the incoming layer's class name, and tests compare that list after running long
 * enough for the change to finish. Button presses leave their choice in the buttons' opacities,
 * which the delayed exit goes by. Sounds are cleared before the part under test, so the stop-all
 * count covers that part only.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/SalonTest.h"

using lumetta::test::SalonTest;

namespace {

struct Change {
    float seconds;
    std::string to;
};

class SalonExitTest : public SalonTest {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        game.director().setTransitionObserver([this](float seconds, engine::Scene* incoming) {
            // The name is copied at once, so the record stays good after the incoming scene is
            // gone. A transition with no scene is kept under an empty name.
            changes.push_back({seconds, incoming ? incoming->getLayerClassName() : ""});
        });
    }
    unsigned stopAlls() const {
        unsigned n = 0;
        // Each comparison adds 0 or 1, giving the number of stop-all events since the sounds were
        // last cleared.
        for (const auto& e : game.sounds()) n += e.kind == engine::AudioEvent::Kind::EffectStopAll;
        return n;
    }
    void pressHome() { game.tap(70, 956); }
    void pressNext() { game.tap(700, 956); }
    std::vector<Change> changes;
};

enum Press { kHome, kNext };

struct ExitCase {
    const char* name;
    std::vector<Press> presses;  // one frame pair (down, up) each, in a row
    const char* destination;
    float seconds;
    // The opacities double as markers: 254 on both buttons stands for home, 253 on the next button
    // alone for next.
    int homeOpacity, nextOpacity;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ButtonExitTest : public SalonExitTest, public ::testing::WithParamInterface<ExitCase> {};

}  // namespace

TEST_P(ButtonExitTest, ButtonsLeaveHalfASecondAfterThePressByTheMarkerTheyLeft) {
    const ExitCase c = GetParam();
    HairSalon* s = enterSalon();
    game.seconds(1.0);
    game.clearSounds();
    for (Press p : c.presses) p == kHome ? pressHome() : pressNext();
    // The timer counts from the first press's frame and fires in its 30th.
    game.frames(29 - 2 * static_cast<int>(c.presses.size()));
    EXPECT_EQ(game.director().getNextScene(), nullptr) << c.name;
    EXPECT_EQ(stopAlls(), 0u);
    game.frames(1);
    // One stop even after two presses: a second press neither starts another timer nor puts the
    // first one off.
    EXPECT_EQ(stopAlls(), 1u) << c.name;
    EXPECT_EQ(s->HomeButton->getOpacity(), c.homeOpacity) << c.name;
    EXPECT_EQ(s->NextButton->getOpacity(), c.nextOpacity) << c.name;
    game.seconds(2.0);
    ASSERT_EQ(changes.size(), 1u) << c.name;
    EXPECT_EQ(changes[0].to, c.destination) << c.name;
    EXPECT_FLOAT_EQ(changes[0].seconds, c.seconds) << c.name;
    EXPECT_EQ(game.runningScene()->getLayerClassName(), c.destination);
    EXPECT_EQ(game.host().callCount("multitouchon"), 0u);
}

// Home wins in either order, so the choice does not depend on which button came last. Pressing
// next twice gives the same result as once.
INSTANTIATE_TEST_SUITE_P(
    Presses, ButtonExitTest,
    ::testing::Values(ExitCase{"next", {kNext}, "MakeUp", 1.0f, 255, 253},
                      ExitCase{"home", {kHome}, "LevelScreen", 1.5f, 254, 254},
                      ExitCase{"home then next", {kHome, kNext}, "LevelScreen", 1.5f, 254, 254},
                      ExitCase{"next then home", {kNext, kHome}, "LevelScreen", 1.5f, 254, 254},
                      ExitCase{"next twice while it bounces", {kNext, kNext}, "MakeUp", 1.0f, 255, 253}));

TEST_F(SalonExitTest, APressBouncesTheButtonAndTapsButSwitchesNoInputOff) {
    HairSalon* s = enterSalon();
    game.clearSounds();
    game.touchDown(70, 956);
    EXPECT_EQ(countEffect("Other button.mp3"), 1u);
    // The sound and the bounce belong to the press itself, before the finger lifts. Input stays
    // on, which is why a second press can still change the destination.
    EXPECT_GT(s->HomeButton->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(game.director().getEventDispatcher().isEnabled());
    game.touchUp(70, 956);
    game.frames(28);
    EXPECT_FLOAT_EQ(s->HomeButton->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(s->HomeButton->getScaleY(), 1.0f);
}

TEST_F(SalonExitTest, TheBackKeyCancelsAPendingPressAndReturnsToTheLevelMapInOneSecond) {
    HairSalon* s = enterSalon();
    game.seconds(1.0);
    // Taken as a baseline because entering the salon may already have made such calls; only the
    // increase counts.
    const unsigned hides = game.host().callCount("hideMore");
    pressNext();
    // Cleared after the press, so the one stop-all counted next comes from the back key.
    game.clearSounds();
    game.keyRelease(engine::kKeyBack);
    EXPECT_EQ(stopAlls(), 1u);
    EXPECT_GT(game.host().callCount("hideMore"), hides);  // the salon's, then the level map's own
    // The pending timer has to be gone, or it would start a second transition during the one the
    // key began.
    EXPECT_FALSE(s->isScheduled(&HairSalon::replaceScene));
    EXPECT_FALSE(s->isScheduled(&HairSalon::Random_Animation));
    game.seconds(2.0);
    // Two seconds is well past the half second of the pressed button, so a single entry shows that
    // the press never took effect.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].to, "LevelScreen");
    EXPECT_FLOAT_EQ(changes[0].seconds, 1.0f);
}

TEST_F(SalonExitTest, OtherKeysDoNothing) {
    enterSalon();
    game.seconds(1.5);
    for (int key : {0, 5, 7, 59, 100}) game.keyRelease(key);
    // Half a second is the buttons' delay, so an exit started by one of these keys in that way
    // would show up in the list.
    game.seconds(0.5);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(game.runningScene()->getLayerClassName(), "HairSalon");
}
