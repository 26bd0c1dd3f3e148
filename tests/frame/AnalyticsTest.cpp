/*
 * Checks the analytics calls from both ends: the arguments that reach the fake host and the lines
 * written to the log. Removing a host method makes the lookup fail, which must leave a log line
 * and no host call. The other tests cover the form of the property id and the node's place in a
 * parent.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "frame/GoogleAnalytics.h"
#include "frame/HostClasses.h"
#include "support/GameHarness.h"

using lumetta::test::GameTest;

namespace {

// Keeps only the texts under the analytics tag, in order. A line with the wrong priority fails the
// test but is still returned.
std::vector<std::string> analyticsLines(const engine::LogCapture& log) {
    std::vector<std::string> texts;
    for (const auto& l : log.lines())
        if (l.tag == "GoogleAnalyticsJni") {
            EXPECT_EQ(l.priority, engine::LogPriority::Debug) << l.text;
            texts.push_back(l.text);
        }
    return texts;
}

}  // namespace

TEST_F(GameTest, ScreenNameIsSentAfterACalledLineAndAMissingClassOnlyAddsTheFailureLine) {
    game.app();
    GoogleAnalytics::sendScreen("Lumetta : HairSalon");
    EXPECT_EQ(game.hostCallArgs("sendScreen"), std::vector<std::string>{"Lumetta : HairSalon"});
    EXPECT_EQ(analyticsLines(game.log()), std::vector<std::string>{"called"});

    // Without this the next comparison would still see the first "called".
    game.log().clear();
    game.host().remove(host::kAnalytics, "sendScreen", host::kTakesString);
    GoogleAnalytics::sendScreen("lumetta : LevelScreen");
    EXPECT_EQ(analyticsLines(game.log()),
              (std::vector<std::string>{"called", "Failed to find static method of sendScreen"}));
    // The count includes the first send, so 1 means the second never reached the host.
    EXPECT_EQ(game.host().callCount("sendScreen"), 1u);
}

TEST_F(GameTest, TrackerIdIsSetWithoutACalledLineAndAMissingMethodIsReportedOnce) {
    game.app();
    GoogleAnalytics::setTrackerWithTrackingId(AnalyticsPropertyId());
    EXPECT_EQ(game.hostCallArgs("setTrackerWithTrackingId"), std::vector<std::string>{AnalyticsPropertyId()});
    EXPECT_TRUE(analyticsLines(game.log()).empty());

    game.host().remove(host::kAnalytics, "setTrackerWithTrackingId", host::kTakesString);
    GoogleAnalytics::setTrackerWithTrackingId(AnalyticsPropertyId());
    EXPECT_EQ(analyticsLines(game.log()),
              std::vector<std::string>{"Failed to find static method of setTrackerWithTrackingId"});
}

TEST(AnalyticsPropertyIdTest, HasTheVendorsThirteenCharacterForm) {
    const std::string id = AnalyticsPropertyId();
    ASSERT_EQ(id.size(), 13u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Two capitals, a hyphen, eight digits (3 to 10), a hyphen, one digit. The casts matter
        // because these functions are undefined for negative char values.
        if (i < 2) {
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(id[i]))) << id;
        } else if (i == 2 || i == 11) {
            EXPECT_EQ(id[i], '-') << id;
        } else {
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[i]))) << id;
        }
    }
}

TEST_F(GameTest, AnalyticsNodeIsAnEmptyLayerThatBelongsToItsParent) {
    // This parent is in no scene, so the RefPtr is what holds it during the test.
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    GoogleAnalytics* node = GoogleAnalytics::create();
    ASSERT_NE(node, nullptr);
    parent->addChild(node);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_EQ(node->getParent(), parent.get());
}
