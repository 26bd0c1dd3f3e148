/*
 * Tests both directions of the bridge between the game and its Java host. Notices from the host
 * are looked up by name in the native registry and called from a separate thread; their effect
 * appears only when the engine runs its next frame, so the tests look once before and once after
 * that frame. Calls from the game to the host are recorded as text lines with class, method,
 * signature and argument, and are compared with the expected line. The banner notice gets the most
 * attention, as it parses a number, rescales the running scene and stores the result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/JavaHost.h"
#include "engine/host/NativeRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "frame/GameApplication.h"
#include "frame/Globals.h"
#include "frame/HostClasses.h"
#include "frame/demoClass.h"
#include "support/GameHarness.h"

using lumetta::test::GameTest;

namespace {

// Calls a native of the host bridge the way the host does: from a thread of its own.
void callFromHostThread(const std::string& method, const std::vector<std::string>& args = {}) {
    bool found = false;
    std::thread host([&] { found = engine::NativeRegistry::getInstance().call(host::kHostBridge, method, args); });
    // `found` and the arguments are captured by reference, so the thread has to end before `found`
    // is read and before this function returns.
    host.join();
    // ASSERT_TRUE leaves only this helper; the calling test records the failure and goes on.
    ASSERT_TRUE(found) << method << " is not registered";
}

// Counts writes of one key. Flush events have another kind and are left out.
std::size_t setsOf(const std::vector<engine::StoreEvent>& events, const std::string& key) {
    std::size_t n = 0;
    for (const auto& e : events)
        if (e.kind == engine::StoreEvent::Kind::Set && e.key == key) ++n;
    return n;
}

}  // namespace

TEST(BannerNumber, ParsesLikeTheDecimalReaderOfCAndSaturatesInsteadOfOverflowing) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading white space and a single sign are accepted, then digits up to the first other
    // character, so "  42abc" gives 42. Without a digit right after the sign the result is 0, as
    // for "--5" and "- 5". INT_MIN and INT_MAX are reached exactly, and one step beyond them stays
    // at the limit.
    for (const Case& c :
         {Case{"80", 80}, Case{"0", 0}, Case{"x", 0}, Case{"", 0}, Case{"  42abc", 42}, Case{"\t\n 12", 12},
          Case{"+7", 7}, Case{"-5", -5}, Case{"--5", 0}, Case{"- 5", 0}, Case{"007", 7}, Case{"2147483647", INT_MAX},
          Case{"2147483648", INT_MAX}, Case{"99999999999999999999999999999999", INT_MAX}, Case{"-2147483648", INT_MIN},
          Case{"-2147483649", INT_MIN}, Case{"-99999999999999999999999", INT_MIN}})
        EXPECT_EQ(ParseBannerNumber(c.text), c.value) << '"' << c.text << '"';
}

// The banner squeeze from the host's thread: nothing happens until the engine's next frame; then
// the running scene is anchored at its top edge and shrinks to 81 % in 0.5 s.
TEST_F(GameTest, BannerNoticeSqueezesTheRunningSceneTowardsItsTop) {
    game.launch();
    engine::Scene* scene = game.runningScene();
    ASSERT_NE(scene, nullptr);
    // Launching stores Scale_Ratio itself. Its record has to go, or the count of writes below
    // would be 2 instead of 1.
    game.forgetRecords();

    callFromHostThread("ScaleMyView", {"80"});
    EXPECT_EQ(ScalePixels, 100.0f);  // handed over, not done on the host's thread
    game.frames(1);
    // The new scale is the parsed number plus one: 80 + 1 = 81 pixels, which is 0.81 of 100.
    EXPECT_EQ(ScalePixels, 81.0f);
    EXPECT_EQ(scene->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    // The final ratio is stored in the first frame, while the scene has only begun to shrink.
    EXPECT_FLOAT_EQ(game.store().getFloatForKey("Scale_Ratio"), 0.81f);
    EXPECT_TRUE(game.log().contains("Scale : 0.810000"));
    EXPECT_TRUE(game.log().contains("80 View Scale"));
    EXPECT_EQ(game.host().callCount("taskbarRemoveCallback"), 0u);

    game.seconds(0.25);
    // Half of the 0.5 s has passed. Strict bounds on both sides show that the height changes
    // gradually and has neither jumped to the end nor stood still; the width stays at 1
    // throughout.
    EXPECT_GT(scene->getScaleY(), 0.81f);
    EXPECT_LT(scene->getScaleY(), 1.0f);
    EXPECT_EQ(scene->getScaleX(), 1.0f);
    game.seconds(0.25);
    EXPECT_EQ(scene->getScaleY(), 0.81f);
    EXPECT_EQ(scene->getScaleX(), 1.0f);
    EXPECT_EQ(setsOf(game.storeEvents(), "Scale_Ratio"), 1u);

    // Once more after it finished: already at that scale, so nothing runs or is stored; the two
    // log lines are written all the same.
    game.log().clear();
    callFromHostThread("ScaleMyView", {"80"});
    game.frames(1);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
    // The count still includes the first notice, so 1 means that the second one stored nothing.
    EXPECT_EQ(setsOf(game.storeEvents(), "Scale_Ratio"), 1u);
    EXPECT_TRUE(game.log().contains("Scale : 0.810000"));
    EXPECT_TRUE(game.log().contains("80 View Scale"));
}

TEST_F(GameTest, BannerNoticeBeforeAnySceneTellsTheHostInstead) {
    game.app();  // the start hook has run (it registers the natives); launching has not
    callFromHostThread("ScaleMyView", {"80"});
    game.frames(1);
    // ScalePixels and the "View Scale" line do not depend on a scene. The stored ratio and the
    // "Scale : " line do, and without a scene the host gets taskbarRemoveCallback in their place.
    EXPECT_EQ(ScalePixels, 81.0f);
    EXPECT_EQ(game.host().callCount("taskbarRemoveCallback"), 1u);
    EXPECT_EQ(setsOf(game.storeEvents(), "Scale_Ratio"), 0u);
    EXPECT_TRUE(game.log().contains("80 View Scale"));
    EXPECT_FALSE(game.log().contains("Scale : "));
}

// One banner text with its expected results: `pixels` is the parsed number plus one, `scale` is
// `pixels` / 100, and `logged` shows the parsed number without the added one.
struct OddBanner {
    const char* name;
    const char* text;
    float pixels;
    float scale;
    const char* logged;
};

// GoogleTest finds this function through the argument's type and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const OddBanner& c, std::ostream* os) { *os << c.name; }

class OddBannerTest : public GameTest, public ::testing::WithParamInterface<OddBanner> {};

TEST_P(OddBannerTest, TextWithoutANumberOrBeyondTheIntRangeStillScales) {
    const OddBanner& c = GetParam();
    game.launch();
    engine::Scene* scene = game.runningScene();
    callFromHostThread("ScaleMyView", {c.text});
    // 0.6 s is longer than the 0.5 s squeeze, so the scale read below is the final one.
    game.seconds(0.6);
    EXPECT_EQ(ScalePixels, c.pixels);
    EXPECT_FLOAT_EQ(scene->getScaleY(), c.scale);
    EXPECT_TRUE(game.log().contains(c.logged));
}

// "x" parses as 0, so the scene goes to (0 + 1) / 100 = 0.01. 2147483648 is cut to INT_MAX, and
// adding one must happen in floating point: it gives 2147483648.0 and a scale of 21474836.48,
// where an int would overflow.
INSTANTIATE_TEST_SUITE_P(Texts, OddBannerTest,
                         ::testing::Values(OddBanner{"NoDigits", "x", 1.0f, 0.01f, "0 View Scale"},
                                           OddBanner{"LargestIntPlusOne", "2147483648", 2147483648.0f, 21474836.48f,
                                                     "2147483647 View Scale"}),
                         [](const ::testing::TestParamInfo<OddBanner>& info) { return std::string(info.param.name); });

// The host's other notices, each carried out on the engine's thread.
TEST_F(GameTest, HostNoticesShowTheirMessageStoreTheirFlagAndLog) {
    struct Case {
        const char* native;
        const char* logged;  // a line the notice writes
        int adFlag;          // "isAdColonyAdAvailable" afterwards: 1, 0, or -1 untouched
    };
    game.launch();
    for (const Case& c :
         {Case{"isAdColonyAdAvailable", "AdColony ad Available: AdColony ad Available", 1},
          Case{"AdColonyVideoShown", "AdColony Video Compelte: AdColony Video Compelte", 0},
          Case{"saveShareCallback", "Sharing Done", -1}, Case{"CamaraCallback", "IMAGE CAPTURED", -1}}) {
        // Log and records are emptied for each case, so the counts below belong to this notice
        // alone.
        game.log().clear();
        game.forgetRecords();
        callFromHostThread(c.native);
        // The host's thread has already ended here, yet nothing may have been written: the work
        // waits for the frame that follows.
        EXPECT_FALSE(game.log().contains(c.logged)) << c.native << ": done on the host's thread";
        game.frames(1);
        EXPECT_EQ(game.log().count(c.logged), 1u) << c.native;
        // -1 marks notices that must leave the store untouched, so even a lone flush would fail
        // here.
        if (c.adFlag < 0) {
            EXPECT_TRUE(game.storeEvents().empty()) << c.native;
        } else {
            // The flag is written first and flushed second, and nothing else may touch the store.
            ASSERT_EQ(game.storeEvents().size(), 2u) << c.native;
            EXPECT_EQ(engine::formatStoreEvent(game.storeEvents()[0]),
                      std::string("store set isAdColonyAdAvailable bool ") + (c.adFlag ? "true" : "false"));
            EXPECT_EQ(game.storeEvents()[1].kind, engine::StoreEvent::Kind::Flush);
        }
    }
}

TEST_F(GameTest, CameraReturnResumesThePausedEngineThenLogsTwoLines) {
    game.launch();
    // The notice has to be carried out in a frame even while the director is paused, since it is
    // what ends the pause.
    game.director().pause();
    callFromHostThread("CamaraCallback");
    game.frames(1);
    EXPECT_FALSE(game.director().isPaused());
    // Other lines are filtered out but the order is kept, so the comparison fails if the two lines
    // are swapped, repeated or missing.
    const auto lines = game.log().lines();
    std::vector<std::string> texts;
    for (const auto& l : lines)
        if (l.text == "camara final redirect" || l.text == "IMAGE CAPTURED") texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"camara final redirect", "IMAGE CAPTURED"}));
}

// Every call the scenes make reaches its host method with its argument as text, and releases
// the host strings it made.
TEST_F(GameTest, BridgeCallsReachTheirHostMethodsWithTheirArguments) {
    // std::function lets the table hold plain static functions and lambdas that supply an argument
    // side by side.
    struct Case {
        std::function<void()> call;
        std::string line;
    };
    const std::string activity = std::string(host::kHostActivity) + " ";
    const std::string bridge = std::string(host::kHostBridge) + " ";
    const std::string returnsActivity = std::string(" ") + host::kReturnsActivity;
    // Numbers travel as decimal text and are not checked on the way, so -3 arrives as "-3". A bool
    // picks between two host methods instead of being passed as an argument.
    const std::vector<Case> cases = {
        {demoClass::QIROPromotion_ShowMoreButton, "host " + activity + "showMore" + returnsActivity},
        {demoClass::QIROPromotion_HideMoreButton, "host " + activity + "hideMore" + returnsActivity},
        {[] { demoClass::QIROPromotion_ShowHomeScreenPopup(true); },
         "host " + activity + "mainScreenTrue" + returnsActivity},
        {[] { demoClass::QIROPromotion_ShowHomeScreenPopup(false); },
         "host " + activity + "mainScreenFalse" + returnsActivity},
        {demoClass::getInstance, "host " + activity + "getInstance" + returnsActivity},
        {[] { demoClass::My_LanguageCodeIs(54); }, "host " + activity + "call_multilang (Ljava/lang/String;)V 54"},
        {[] { demoClass::My_LanguageCodeIs(-3); }, "host " + activity + "call_multilang (Ljava/lang/String;)V -3"},
        {demoClass::ShowFullScreenAd, std::string("host ") + host::kEngineActivity + " showInterstitialAd ()V"},
        {[] { demoClass::setMultiTouchOn(false); }, std::string("host ") + host::kEngineGLView + " multitouchoff ()V"},
        {[] { demoClass::setMultiTouchOn(true); }, std::string("host ") + host::kEngineGLView + " multitouchon ()V"},
        {demoClass::Open_Share_Sheet, "host " + bridge + "SaveImageAndroidJNI (Ljava/lang/String;)V Image_Save.png"},
        {[] { demoClass::saveToGallry("Image_Save.png"); },
         "host " + bridge + "SaveImageToGallery (Ljava/lang/String;)V Image_Save.png"},
        {demoClass::hostResumeCallback, "host " + bridge + host::kResumeMethod + " ()V"},
    };
    // Creating the application without launching it keeps the start-up calls and store writes out
    // of the records.
    game.app();
    for (const Case& c : cases) {
        game.forgetRecords();
        c.call();
        // The whole timeline is compared, so an extra host call or a store write beside the
        // expected line also fails.
        EXPECT_EQ(game.timeline(), std::vector<std::string>{c.line});
        EXPECT_EQ(engine::JavaHost::getInstance().liveStringCount(), 0u) << c.line;
    }
}

TEST_F(GameTest, AbsentHostMethodsAreSkippedWithoutAReport) {
    // The methods are removed before launch, so the calls made during start-up meet a host without
    // them as well.
    for (const host::Method& m : host::kAllMethods) game.host().remove(m.className, m.name, m.signature);
    game.launch();
    // The log is emptied after launch but the recorded calls are not: the empty log speaks for the
    // four calls below, the empty call list for start-up too.
    game.log().clear();
    demoClass::QIROPromotion_HideMoreButton();
    demoClass::My_LanguageCodeIs(13);
    demoClass::saveToGallry("Image_Save.png");
    demoClass::ShowFullScreenAd();
    EXPECT_TRUE(game.host().calls().empty());
    EXPECT_TRUE(game.log().lines().empty());
    EXPECT_EQ(engine::JavaHost::getInstance().liveStringCount(), 0u);
    ASSERT_NE(game.runningScene(), nullptr);  // and the game went on to its first scene
}
