#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frame/SceneHelpers.h"
#include "menus/MainScreen.h"
#include "menus/MenuTestSupport.h"

namespace lumetta::test {
namespace {

// The figure idles on track 1 ("Idle" looping, then an idle queued every 2.0 s from 1.5 s) and
// answers a touch with "Tap", which also makes the background busy for its length.
class MainScreenFigureTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        toMainMenu();
        menu = layer<MainScreen>();
        figure = game.findFirst<engine::SkeletonAnimation>(menu);
        ASSERT_NE(figure, nullptr);
        // Until the skeleton player is in, the figure is an empty skeleton with no animations.
        if (figure->getAnimations().empty()) GTEST_SKIP() << "the engine's skeleton player knows no animations yet";
    }
    std::string playing() const { return figure->getCurrentAnimationName(1); }
    void tapFigure() {
        const engine::Rect box = figure->getBoundingBox();
        tapIn(menu, engine::Vec2(box.getMidX(), box.getMidY()));
    }
    float tapLength() const { return GetAnimationDuration(figure, "Tap"); }

    MainScreen* menu = nullptr;
    engine::SkeletonAnimation* figure = nullptr;
};

TEST_F(MainScreenFigureTest, IdlesLoopThenTheQueuedIdlesFollowOnTrackOne) {
    EXPECT_EQ(playing(), "Idle");
    game.seconds(1.4);
    // The idle drawn at 1.5 s: 0 picks "Idle_EB"; it starts when the looping "Idle" ends its loop.
    engine::scriptRandom32({0});
    game.seconds(0.2);
    EXPECT_EQ(playing(), "Idle");
    game.seconds(figure->findAnimationDuration("Idle") - 1.6 + 0.05);
    EXPECT_EQ(playing(), "Idle_EB");
}

TEST_F(MainScreenFigureTest, ATapPlaysTapAtOnceAndKeepsTheTitleQuietForItsLength) {
    game.seconds(3.6);
    ASSERT_GT(tapLength(), 0.3f);
    game.clearSounds();
    tapFigure();
    EXPECT_EQ(playing(), "Tap");
    // The busy marker: a title tap now does nothing.
    tapIn(menu, engine::Vec2(395, 917));
    EXPECT_EQ(effectCount("LUMETTA.mp3"), 0u);
    game.seconds(tapLength() - 2.0 / 60 + 0.05);
    tapIn(menu, engine::Vec2(395, 917));
    EXPECT_EQ(effectCount("LUMETTA.mp3"), 1u);
}

TEST_F(MainScreenFigureTest, ATapReArmsTheIdlesBehindTap) {
    game.seconds(3.6);
    tapFigure();
    // The idle timer runs next after the length of "Tap", so nothing is queued behind it
    // before then and "Tap" plays to its end; then an idle follows.
    engine::scriptRandom32({1});  // picks "Idle"
    game.seconds(tapLength() - 0.1);
    EXPECT_EQ(playing(), "Tap");
    game.seconds(0.3);
    EXPECT_EQ(playing(), "Idle");
}

TEST_F(MainScreenFigureTest, AFigureTapRightAfterATitleTapWaitsForTheTitlesBusyMarker) {
    game.seconds(3.6);
    tapIn(menu, engine::Vec2(395, 917));
    tapFigure();
    EXPECT_NE(playing(), "Tap");
    game.seconds(3.0);
    tapFigure();
    EXPECT_EQ(playing(), "Tap");
}

}  // namespace
}  // namespace lumetta::test
