/*
 * Works the main menu's settings panel by its gear and checks where its three buttons slide, when
 * they take taps, and what the music, sound and share buttons do to the globals, the volumes,
 * their pictures and the host. Each test starts 3.6 s into a menu reached from launch, with the
 * sound and host records emptied. Buttons are looked up by tag under the current panel at each
 * use. They ignore taps until two seconds after the panel opens, so tests that need a working
 * button wait that long first.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/input/EventListenerKeyboard.h"
#include "engine/ui/MenuItemImage.h"
#include "frame/Globals.h"
#include "frame/HostClasses.h"
#include "menus/MainScreen.h"
#include "menus/MenuTestSupport.h"
#include "menus/SettingPanel.h"

namespace lumetta::test {
namespace {

// These must equal the tags of the panel's buttons, since item() tells them apart by nothing else.
constexpr int kGear = 1000, kMusic = 1002, kSound = 1003, kShare = 1004;

// A PNG's size and channels as stored.
struct PngShape {
    // An unread file leaves these defaults, 0 by 0 with alpha, which also fail the checks on size
    // and alpha.
    int width = 0, height = 0;
    bool alpha = true;
};

PngShape readShape(const std::string& path) {
    PngShape shape;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        // The ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and the default shape returned.
        ADD_FAILURE() << "cannot read " << path << ": " << IMG_GetError();
        return shape;
    }
    shape.width = surface->w;
    shape.height = surface->h;
    // A zero alpha mask means that the pixel format has no alpha channel.
    shape.alpha = surface->format->Amask != 0;
    // The caller of IMG_Load owns the surface; what is needed has been copied out by now.
    SDL_FreeSurface(surface);
    return shape;
}

class SettingPanelTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        toMainMenu();
        // Long enough for the menu's input to have come on; earlier taps would not count.
        game.seconds(3.6);
        enterPanel();
    }
    // Apart from SetUp so that a test which comes back to a new menu can take up its panel: the
    // old pointer is of no use once the first menu has gone.
    void enterPanel() {
        ASSERT_NE(MainPanel, nullptr);
        panel = MainPanel;
        game.clearSounds();
        game.host().clear();
    }
    engine::MenuItemImage* item(int tag) const {
        for (engine::MenuItemImage* i : game.findAll<engine::MenuItemImage>(panel))
            if (i->getTag() == tag) return i;
        return nullptr;
    }
    // tapOn asserts that the node exists, so a missing tag fails the test instead of being
    // dereferenced.
    void tapItem(int tag) { tapOn(item(tag)); }
    // Open the panel and wait until its buttons take taps.
    void openPanel() {
        tapItem(kGear);
        game.seconds(2.05);
    }
    // The picture's name tells a switch's state: it ends in _1 when on and _2 when off.
    std::string normalPicture(int tag) const { return item(tag)->getNormalImage()->getFileName(); }
    std::string sharePath() const { return game.writablePath() + "/Image_Save.png"; }
    // Keeps the order of the calls, so comparing the whole list also catches an extra or a swapped
    // one.
    std::vector<engine::AudioEvent::Kind> soundKinds() const {
        std::vector<engine::AudioEvent::Kind> kinds;
        for (const auto& e : game.sounds()) kinds.push_back(e.kind);
        return kinds;
    }

    SettingPanel* panel = nullptr;
};

TEST_F(SettingPanelTest, TheGearSitsBottomLeftWithItsButtonsHiddenAndDisabledUnderIt) {
    const engine::Vec2 gear = onScreen(item(kGear));
    EXPECT_NEAR(gear.x, 55, 0.01);
    // The layer's height is squeezed to 0.85 about the middle line at 512. The gear's own y of -36
    // lies 548 below that line; 548 * 0.85 is 465.8, so it is drawn at about 46.2.
    EXPECT_NEAR(gear.y, 512 + (834 - 870 - 512) * 0.85f, 0.01);
    for (int tag : {kMusic, kSound, kShare}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(item(tag)->getScaleX(), 0.f);
        EXPECT_FALSE(item(tag)->isEnabled());
        EXPECT_EQ(item(tag)->getPosition(), item(kGear)->getPosition());
    }
    EXPECT_EQ(normalPicture(kMusic), "Setting_3_1.png");
    EXPECT_EQ(normalPicture(kSound), "Setting_4_1.png");
}

TEST_F(SettingPanelTest, TheGearSlidesTheButtonsOutOneAfterAnotherAndTheyWaitTwoSeconds) {
    tapItem(kGear);
    EXPECT_EQ(game.effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    game.seconds(1.65);
    // Each at 1.1 of its own width further along, at the gear's height.
    const float y = item(kGear)->getPositionY();
    // Counts places from the gear. If the buttons were 100 wide, they would stand at 165, 275 and
    // 385.
    int i = 1;
    for (int tag : {kMusic, kSound, kShare}) {
        SCOPED_TRACE(tag);
        const float width = item(tag)->getBoundingBox().size.width;
        // The macro evaluates its arguments once, so i++ moves on by one place for each button.
        EXPECT_NEAR(item(tag)->getPositionX(), 55 + i++ * 1.1f * width, 0.01);
        EXPECT_EQ(item(tag)->getPositionY(), y);
    }
    tapItem(kMusic);  // 1.7 s after opening: still disabled
    EXPECT_EQ(music, 1);
    // About 2.05 s after opening, so the same tap now works.
    game.seconds(0.35);
    tapItem(kMusic);
    EXPECT_EQ(music, 0);
}

TEST_F(SettingPanelTest, ReopeningWithinTwoSecondsEnablesTheButtonsTwoSecondsAfterTheLastOpening) {
    tapItem(kGear);
    game.seconds(0.5);
    tapItem(kGear);  // closes: the buttons slide back and are disabled at once
    for (int tag : {kMusic, kSound, kShare}) EXPECT_FALSE(item(tag)->isEnabled());
    game.seconds(0.5);
    tapItem(kGear);
    // The openings are about 1.0 s apart. A wait left over from the first would end at 2.0 s and
    // enable the buttons too early, which this check at 2.9 s would catch.
    game.seconds(1.9);  // 2.9 s after the first opening
    for (int tag : {kMusic, kSound, kShare}) EXPECT_FALSE(item(tag)->isEnabled());
    game.seconds(0.15);
    for (int tag : {kMusic, kSound, kShare}) EXPECT_TRUE(item(tag)->isEnabled());
}

TEST_F(SettingPanelTest, ClosingSendsTheButtonsBackUnderTheGearWhereTheyDoNothing) {
    openPanel();
    tapItem(kGear);
    game.seconds(1.05);
    for (int tag : {kMusic, kSound, kShare}) EXPECT_EQ(item(tag)->getPosition(), item(kGear)->getPosition());
    game.clearSounds();
    // The gear and the three buttons share one position now, so this tap lands on all four.
    tapOn(item(kGear));  // the gear is in front: it opens the panel again, nothing else
    EXPECT_EQ(music, 1);
    EXPECT_EQ(effects, 1);
    EXPECT_FALSE(IsShare);
}

TEST_F(SettingPanelTest, MusicSwitchSetsTheMusicVolumeAndItsPictureTheMusicPlaysOn) {
    openPanel();
    game.clearSounds();
    tapItem(kMusic);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(normalPicture(kMusic), "Setting_3_2.png");
    // Switching off sets the volume before the click, and switching on below does the reverse. The
    // click belongs to the effects, so it plays with the music at 0.
    EXPECT_EQ(soundKinds(), (std::vector<engine::AudioEvent::Kind>{engine::AudioEvent::Kind::MusicVolume,
                                                                   engine::AudioEvent::Kind::EffectPlay}));
    game.seconds(0.25);
    EXPECT_NEAR(item(kMusic)->getScaleX(), 1.05f, 0.001) << "it stays a little larger";
    game.clearSounds();
    tapItem(kMusic);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 1.f);
    EXPECT_EQ(normalPicture(kMusic), "Setting_3_1.png");
    EXPECT_EQ(soundKinds(), (std::vector<engine::AudioEvent::Kind>{engine::AudioEvent::Kind::EffectPlay,
                                                                   engine::AudioEvent::Kind::MusicVolume}));
}

TEST_F(SettingPanelTest, SoundSwitchClicksOnlyWhenTurnedOnAndAfterTheVolumeIsBack) {
    openPanel();
    game.clearSounds();
    tapItem(kSound);
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 0.f);
    EXPECT_EQ(normalPicture(kSound), "Setting_4_2.png");
    // No click is played here, unlike with the music switch: the effects volume has just gone to
    // 0.
    EXPECT_EQ(soundKinds(), std::vector<engine::AudioEvent::Kind>{engine::AudioEvent::Kind::EffectVolume});
    game.clearSounds();
    tapItem(kSound);
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(normalPicture(kSound), "Setting_4_1.png");
    // Must be fatal, because the next check reads the first entry of the list.
    ASSERT_EQ(soundKinds(), (std::vector<engine::AudioEvent::Kind>{engine::AudioEvent::Kind::EffectVolume,
                                                                   engine::AudioEvent::Kind::EffectPlay}));
    EXPECT_EQ(game.sounds()[0].volume, 1.f);
}

// The switches live in the globals and the engine, so a new menu shows them as they were left.
TEST_F(SettingPanelTest, ANewMenuShowsTheSwitchesAsTheyWereLeft) {
    openPanel();
    tapItem(kMusic);
    tapItem(kSound);
    playToCharacterChoice();
    // With the 0.55 s already spent on that screen this makes 1.15 s, past the 1.0 s after which
    // its back key is bound.
    game.seconds(0.6);
    game.keyRelease(engine::kKeyBack);
    // Covers the 1.0 s transition and 2.6 s more in the new menu.
    game.seconds(3.6);
    ASSERT_EQ(screen(), "MainScreen");
    enterPanel();
    EXPECT_EQ(normalPicture(kMusic), "Setting_3_2.png");
    EXPECT_EQ(normalPicture(kSound), "Setting_4_2.png");
    EXPECT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 0.f);
}

// --- share ---

TEST_F(SettingPanelTest, ShareWritesTheMenuPictureThenHandsItsBareNameToTheHost) {
    openPanel();
    // The host must find the finished file when it is called.
    bool fileThereAtCall = false;
    // The handler looks for the file during the call itself, since a check after the tap could not
    // tell which came first. It holds a reference to a local, so it must not run after this test.
    game.host().add(host::kHostBridge, "SaveImageAndroidJNI", host::kTakesString,
                    [this, &fileThereAtCall](const std::vector<engine::JavaValue>&) {
                        fileThereAtCall = std::filesystem::is_regular_file(sharePath());
                        return engine::JavaValue();
                    });
    // 80 must come back as a height scale of 0.8 after the share, while the saved picture still
    // has its full 1024 rows.
    ScalePixels = 80;
    tapItem(kShare);
    EXPECT_EQ(game.hostCallArgs("SaveImageAndroidJNI"), std::vector<std::string>{"Image_Save.png"});
    EXPECT_TRUE(fileThereAtCall);
    const PngShape shape = readShape(sharePath());
    EXPECT_EQ(shape.width, 768);
    EXPECT_EQ(shape.height, 1024);
    EXPECT_FALSE(shape.alpha);
    // The panel and the play button are left out of the picture, so both must be visible again
    // afterwards.
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(picture("MainScreen_play.png")->isVisible());
    EXPECT_FLOAT_EQ(game.runningScene()->getScaleY(), 0.8f) << "back to the banner's squeeze";
    EXPECT_TRUE(IsShare);
    EXPECT_FALSE(inputOn());
}

TEST_F(SettingPanelTest, AfterAShareInputIsOffForThreeSecondsAndTheNextKeyIsSwallowed) {
    openPanel();
    tapItem(kShare);
    // 2.9 s and 3.05 s lie on either side of the three seconds.
    game.seconds(2.9);
    EXPECT_FALSE(inputOn());
    game.seconds(0.15);
    EXPECT_TRUE(inputOn());
    // Whatever its code, the first key after a share only clears IsShare; 30 is not the back key.
    game.keyRelease(30);
    EXPECT_FALSE(IsShare);
    EXPECT_TRUE(inputOn()) << "the swallowed key did nothing";
    game.keyRelease(engine::kKeyBack);
    // The menu's back key calls the host. One call over both keys shows that the second was taken
    // and the first was not.
    EXPECT_EQ(game.host().callCount("getInstance"), 1u);
}

TEST_F(SettingPanelTest, AShareThatCannotBeWrittenIsLoggedAndNotHandedToTheHost) {
    openPanel();
    // A directory where the picture should go: the renamed file cannot replace it.
    std::filesystem::create_directory(sharePath());
    tapItem(kShare);
    EXPECT_EQ(game.host().callCount("SaveImageAndroidJNI"), 0u);
    EXPECT_TRUE(game.log().contains("could not write " + sharePath() + "; nothing is shared"));
    // The failed write must leave what stood at the path in place.
    EXPECT_TRUE(std::filesystem::is_directory(sharePath()));
    EXPECT_TRUE(panel->isVisible());
    // The rest of the share goes on as usual.
    EXPECT_TRUE(IsShare);
    // Input comes back after the same three seconds as when the share succeeds.
    game.seconds(3.05);
    EXPECT_TRUE(inputOn());
}

}  // namespace
}  // namespace lumetta::test
