#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "frame/Globals.h"
#include "support/GameHarness.h"

using lumetta::test::GameTest;

TEST_F(GameTest, LaunchReportsEnglishTracksOnceAndRunsTheSplashFirst) {
    game.launch();
    EXPECT_EQ(game.hostCallArgs("call_multilang"), std::vector<std::string>{"13"});
    EXPECT_EQ(game.host().callCount("setTrackerWithTrackingId"), 1u);
    ASSERT_NE(game.runningScene(), nullptr);
    EXPECT_EQ(game.runningScene()->getLayerClassName(), "SplashActivity");
    EXPECT_EQ(LanguageID, 13);
    EXPECT_EQ(game.store().getIntegerForKey("SpineResetData"), 1000);
    EXPECT_TRUE(game.store().getBoolForKey("Ad_Gravity_Bottom"));
}
