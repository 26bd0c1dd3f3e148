#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "engine/base/Log.h"
#include "engine/host/JavaHost.h"
#include "engine/host/NativeRegistry.h"
#include "engine/host/RecordingHost.h"
#include "engine/storage/FileUtils.h"
#include "frame/GoogleAnalytics.h"
#include "frame/HostClasses.h"
#include "frame/demoClass.h"
#include "support/EngineHarness.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchDir.h"

namespace {

using lumetta::DesktopHost;

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The desktop host installed on an emptied Java host, with a scratch writable directory and
// gallery; the recorder sees every lookup and call.
class DesktopHostTest : public lumetta::test::EngineTest {
protected:
    void SetUp() override {
        desktop.registerMethods(engine::JavaHost::getInstance());
        recorder.clear();
    }

    std::string writable() const { return engine::FileUtils::getInstance().getWritablePath(); }
    void writePicture(const std::string& name, const std::string& bytes) const {
        std::ofstream(writable() + name, std::ios::binary) << bytes;
    }

    engine::RecordingHost recorder;
    testsupport::ScratchDir gallery;
    DesktopHost desktop{gallery.path() + "Lumetta"};
};

TEST_F(DesktopHostTest, EveryCallTheGameMakesFindsItsMethod) {
    demoClass::QIROPromotion_ShowMoreButton();
    demoClass::QIROPromotion_HideMoreButton();
    demoClass::QIROPromotion_ShowHomeScreenPopup(true);
    demoClass::QIROPromotion_ShowHomeScreenPopup(false);
    demoClass::getInstance();
    demoClass::My_LanguageCodeIs(54);
    demoClass::setMultiTouchOn(true);
    demoClass::setMultiTouchOn(false);
    demoClass::Open_Share_Sheet();
    demoClass::saveToGallry("Image_Save.png");
    demoClass::hostResumeCallback();
    demoClass::CallStatic(host::kEngineActivity, "showInterstitialAd", host::kNoArguments);
    GoogleAnalytics::setTrackerWithTrackingId(AnalyticsPropertyId());
    GoogleAnalytics::sendScreen("Lumetta : HairSalon");
    // The banner notice before any scene runs hands the room back to the host.
    Java_com_lumetta_game_AndroidJNI_ScaleMyView(nullptr, nullptr, "80");
    engine.frames(1);

    EXPECT_TRUE(recorder.missing().empty()) << recorder.missing().front().methodName;
    std::vector<std::string> called;
    for (const auto& call : recorder.calls()) called.push_back(call.methodName);
    EXPECT_EQ(called, (std::vector<std::string>{"showMore", "hideMore", "mainScreenTrue", "mainScreenFalse",
                                                "getInstance", "call_multilang", "multitouchon", "multitouchoff",
                                                "SaveImageAndroidJNI", "SaveImageToGallery", host::kResumeMethod,
                                                "showInterstitialAd", "setTrackerWithTrackingId", "sendScreen",
                                                "taskbarRemoveCallback"}));
}

TEST_F(DesktopHostTest, MethodsThatOnlyTellSayWhatThePhoneWouldDo) {
    demoClass::Open_Share_Sheet();
    demoClass::My_LanguageCodeIs(54);
    demoClass::CallStatic(host::kEngineActivity, "showInterstitialAd", host::kNoArguments);
    demoClass::QIROPromotion_ShowMoreButton();
    demoClass::setMultiTouchOn(false);
    EXPECT_TRUE(engine.log().contains("share sheet for Image_Save.png", "DesktopHost"));
    EXPECT_TRUE(engine.log().contains("language reported to the host: 54", "DesktopHost"));
    EXPECT_TRUE(engine.log().contains("interstitial ad", "DesktopHost"));
    EXPECT_TRUE(engine.log().contains("more-games button", "DesktopHost"));
    EXPECT_TRUE(engine.log().contains("multi-touch off", "DesktopHost"));
}

TEST_F(DesktopHostTest, SavingToTheGalleryCopiesThePictureAndKeepsEarlierCopies) {
    writePicture("Image_Save.png", "first");
    demoClass::saveToGallry("Image_Save.png");
    writePicture("Image_Save.png", "second");
    demoClass::saveToGallry("Image_Save.png");

    const std::string folder = gallery.path() + "Lumetta/";
    EXPECT_EQ(contentsOf(folder + "Image_Save.png"), "first");
    EXPECT_EQ(contentsOf(folder + "Image_Save-2.png"), "second");
    EXPECT_EQ(contentsOf(writable() + "Image_Save.png"), "second") << "the game's own file stays";
    EXPECT_TRUE(engine.log().contains(folder + "Image_Save-2.png", "DesktopHost"));
}

TEST_F(DesktopHostTest, AMissingPictureIsLoggedByNameAndNothingIsCopied) {
    demoClass::saveToGallry("Image_Save.png");
    EXPECT_EQ(engine.log().count(writable() + "Image_Save.png does not exist", "DesktopHost"), 1u);
    std::error_code ignored;
    EXPECT_FALSE(std::filesystem::exists(gallery.path() + "Lumetta/Image_Save.png", ignored));
    EXPECT_EQ(desktop.saveToGallery(""), "");
}

TEST_F(DesktopHostTest, AGalleryThatCannotBeMadeIsLoggedAndTheGameGoesOn) {
    writePicture("Image_Save.png", "png");
    std::ofstream(gallery.file("taken")) << "a file where the folder should be";
    DesktopHost blocked(gallery.file("taken") + "/Lumetta");
    EXPECT_EQ(blocked.saveToGallery("Image_Save.png"), "");
    EXPECT_TRUE(engine.log().contains("cannot make the folder", "DesktopHost"));
}

// A copy that cannot be written whole (a full disk) leaves nothing in the gallery: no part of a
// picture, and no temporary file, to take the picture's name from the next save.
TEST_F(DesktopHostTest, ACopyThatCannotBeWrittenWholeLeavesNothingInTheGallery) {
    const std::string photo(5000, 'p');
    writePicture("Image_Save.png", photo);
    const std::string folder = gallery.path() + "Lumetta/";
    {
        testsupport::FileSizeLimit diskFull(1000);
        EXPECT_EQ(desktop.saveToGallery("Image_Save.png"), "");
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(engine.log().contains(folder + "Image_Save.png", "DesktopHost"));
    EXPECT_EQ(desktop.saveToGallery("Image_Save.png"), folder + "Image_Save.png");
    EXPECT_EQ(contentsOf(folder + "Image_Save.png"), photo);
}

TEST_F(DesktopHostTest, AnalyticsAppendsOneLinePerReportToTheWritableDirectory) {
    GoogleAnalytics::setTrackerWithTrackingId("UA-12345678-1");
    GoogleAnalytics::sendScreen("Lumetta : HairSalon");
    GoogleAnalytics::sendScreen("lumetta : LevelScreen");

    EXPECT_EQ(DesktopHost::analyticsLogPath(), writable() + "analytics.log");
    std::istringstream log(contentsOf(DesktopHost::analyticsLogPath()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(lines, (std::vector<std::string>{"setTrackerWithTrackingId UA-12345678-1",
                                               "sendScreen Lumetta : HairSalon",
                                               "sendScreen lumetta : LevelScreen"}));
}

TEST(DesktopHostPlacesTest, TheGalleryFollowsXdgPicturesDirElseHome) {
    const char* oldXdg = std::getenv("XDG_PICTURES_DIR");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_PICTURES_DIR", "/home/kid/Bilder", 1);
    EXPECT_EQ(DesktopHost::defaultPicturesDir(), "/home/kid/Bilder");
    ::unsetenv("XDG_PICTURES_DIR");
    ::setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(DesktopHost::defaultPicturesDir(), "/home/kid/Pictures/Lumetta");
    if (oldXdg) ::setenv("XDG_PICTURES_DIR", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
