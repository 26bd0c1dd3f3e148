/*
 * Runs the desktop's version of the phone's Java side and checks what it leaves behind. The
 * fixture's tests call the game's own wrappers, or saveToGallery directly; the wrappers' calls
 * pass through the Java host to the desktop's methods, and the results are read from the recorder,
 * the log, the writable folder or the gallery. The fixture is built anew for each test, so
 * recorded calls and gallery names start fresh. The last test works from outside instead, running
 * the program with --help and reading its output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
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
#include "support/ProgramRun.h"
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
        // Cleared last, so calls() and missing() start empty and hold only what the test itself
        // sets off.
        recorder.clear();
    }

    std::string writable() const { return engine::FileUtils::getInstance().getWritablePath(); }
    void writePicture(const std::string& name, const std::string& bytes) const {
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before the caller goes on.
        std::ofstream(writable() + name, std::ios::binary) << bytes;
    }

    engine::RecordingHost recorder;
    // Must stay declared above desktop: members are built in order of declaration, and desktop's
    // folder name is made from gallery.path().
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

    // The message is worked out only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(recorder.missing().empty()) << recorder.missing().front().methodName;
    std::vector<std::string> called;
    for (const auto& call : recorder.calls()) called.push_back(call.methodName);
    // One whole comparison covers names, order and number: a call made twice, dropped or moved
    // fails it. A new call above needs its name in the same place here.
    EXPECT_EQ(called,
              (std::vector<std::string>{"showMore", "hideMore", "mainScreenTrue", "mainScreenFalse", "getInstance",
                                        "call_multilang", "multitouchon", "multitouchoff", "SaveImageAndroidJNI",
                                        "SaveImageToGallery", host::kResumeMethod, "showInterstitialAd",
                                        "setTrackerWithTrackingId", "sendScreen", "taskbarRemoveCallback"}));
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
    // The earlier copy keeps the plain name and the later one takes the -2, so a save neither
    // renames nor replaces what is already there.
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
    // A regular file cannot have folders under it, so making taken/Lumetta has to fail, whatever
    // the user's permissions.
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
        // The photo is 5000 bytes and the limit 1000, so the copy cannot be written in full. The
        // end of the block lifts the limit, letting the save further down succeed.
        testsupport::FileSizeLimit diskFull(1000);
        EXPECT_EQ(desktop.saveToGallery("Image_Save.png"), "");
    }
    // is_empty throws for a path that is not there, so this also relies on the failed save having
    // made the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(engine.log().contains(folder + "Image_Save.png", "DesktopHost"));
    // Getting the plain name, not Image_Save-2.png, shows that the failed save did not use it up.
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
    // Cuts the first word of the line, leaving the report from its name on. A line without a space
    // stays whole, since npos + 1 wraps to 0.
    for (std::string line; std::getline(log, line);) lines.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(lines, (std::vector<std::string>{"setTrackerWithTrackingId UA-12345678-1",
                                               "sendScreen Lumetta : HairSalon", "sendScreen lumetta : LevelScreen"}));
}

// Copies of the game saving into one gallery at the same moment: every save reported is a
// picture of its own, none put in place over another's.
TEST_F(DesktopHostTest, SavesAtOnceIntoOneGalleryEachKeepAPictureOfTheirOwn) {
    writePicture("Image_Save.png", "photo");
    // 8 threads of 40 saves make 320 pictures, which must end up as 320 names and 320 files.
    constexpr int kCopies = 8, kSavesEach = 40;
    std::mutex mutex;
    std::set<std::string> saved;
    int reported = 0;
    std::vector<std::thread> copies;
    for (int c = 0; c < kCopies; ++c) {
        copies.emplace_back([&] {
            for (int i = 0; i < kSavesEach; ++i) {
                const std::string path = desktop.saveToGallery("Image_Save.png");
                // A failed save is left out here and shows up below as reported falling short of
                // 320.
                if (path.empty()) continue;
                // The lock guards saved and reported alone; the save itself runs outside it, since
                // overlapping saves are the point.
                std::lock_guard<std::mutex> lock(mutex);
                ++reported;
                saved.insert(path);
            }
        });
    }
    for (auto& copy : copies) copy.join();
    const std::string folder = gallery.path() + "Lumetta/";
    EXPECT_EQ(reported, kCopies * kSavesEach);
    EXPECT_EQ(saved.size(), static_cast<std::size_t>(reported)) << "two saves reported under one name";
    // {} is the end iterator. A temporary file left in the folder would be counted too and break
    // the match below.
    const auto files = std::distance(std::filesystem::directory_iterator(folder), {});
    EXPECT_EQ(files, reported);
    for (const std::string& path : saved) EXPECT_EQ(contentsOf(path), "photo") << path;
}

// The desktop names its pictures folder in user-dirs.dirs (in ~/.config, read through GLib); an
// XDG_PICTURES_DIR in the environment names it too. Asked of the program's --help, each case in
// a fresh process: GLib reads the file once a process.
TEST(DesktopHostPlacesTest, TheGalleryIsALumettaFolderInThePicturesFolderTheDesktopNames) {
    testsupport::ScratchDir dir;
    const std::string home = testsupport::programHome(dir);
    std::filesystem::create_directories(home + "/.config");
    struct Case {
        const char* what;
        const char* userDirs;  // null: no user-dirs.dirs
        const char* variable;  // XDG_PICTURES_DIR, null: unset
        std::string expected;
    };
    // $HOME in the file stands for the program's home folder. A pictures folder set to home itself
    // counts as none, which gives the usual name, and the environment wins over the file.
    const Case cases[] = {
        {"a translated name", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr,
         home + "/Bilder/Lumetta"},
        {"an absolute path", "XDG_PICTURES_DIR=\"/media/kid/Fotos\"\n", nullptr, "/media/kid/Fotos/Lumetta"},
        {"no file: the usual name", nullptr, nullptr, home + "/Pictures/Lumetta"},
        {"switched off (home itself)", "XDG_PICTURES_DIR=\"$HOME/\"\n", nullptr, home + "/Pictures/Lumetta"},
        {"named by the environment", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/media/kid/Fotos",
         "/media/kid/Fotos/Lumetta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The home folder is shared by the cases, so the file of the case before must go; remove
        // does not mind that the first time there is none.
        std::filesystem::remove(home + "/.config/user-dirs.dirs");
        if (c.userDirs) std::ofstream(home + "/.config/user-dirs.dirs") << c.userDirs;
        testsupport::ProgramPlace place;
        if (c.variable) place.set = {{"XDG_PICTURES_DIR", c.variable}};
        const testsupport::ProgramRun run = testsupport::runProgram(dir, {"--help"}, "", place);
        ASSERT_EQ(run.status, 0) << run.err;
        // The line break in the search pins the end of the path, so a longer one starting the same
        // way does not pass.
        EXPECT_NE(run.out.find("saved photos go to " + c.expected + "\n"), std::string::npos) << run.out;
    }
}

}  // namespace
