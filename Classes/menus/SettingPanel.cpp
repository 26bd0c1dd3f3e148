/*
 * Runs a gear button that slides three further buttons out and back, and carries out what they do.
 * setSettingPanel must follow create before anything else is called, because it fills the item
 * pointers the other methods use. Every press arrives in ActionOnSettingPanel, which branches on
 * the item's tag. The globals music and effects hold the switch states, so a panel built later
 * shows the same pictures, while isOpen belongs to this panel alone.
 */
#include "menus/SettingPanel.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "frame/Globals.h"
#include "frame/SceneHelpers.h"
#include "frame/demoClass.h"
#include "menus/MainScreen.h"

using engine::Director;
using engine::Vec2;

namespace {

// The tags are the only link between an item and its action: makeItem stores one,
// ActionOnSettingPanel switches on it. They must stay distinct.
constexpr int kGearTag = 1000;
constexpr int kMusicTag = 1002;
constexpr int kSoundTag = 1003;
constexpr int kShareTag = 1004;
constexpr const char* kSharePicture = "Image_Save.png";

}  // namespace

SettingPanel* SettingPanel::create() {
    auto* panel = new SettingPanel();
    if (!panel->init()) {
        panel->release();
        return nullptr;
    }
    return engine::autoreleased(panel);
}

SettingPanel::~SettingPanel() {
    // Comparing with this keeps a newer panel's pointer intact when an older panel is released
    // after it.
    if (MainPanel == this) MainPanel = nullptr;
}

bool SettingPanel::init() { return engine::Layer::init(); }

engine::MenuItemImage* SettingPanel::makeItem(const char* picture, int tag) {
    // All items start on the same spot at scale 0, with one picture for both the normal and the
    // pressed state. The callback keeps a bare this, which suits items held in the panel's own
    // menu.
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(picture, picture, [this](engine::Node* sender) { ActionOnSettingPanel(sender); });
    item->setScale(0);
    item->setTag(tag);
    const float h = Director::getInstance().getWinSize().height;
    item->setPosition(55 * POSX(), (h - 190) * POSY());
    return item;
}

void SettingPanel::setSettingPanel(bool /*showPrevious*/, bool /*showNext*/, int layoutKind) {
    kind = layoutKind;

    // The gear, and under it the three buttons it slides out (hidden at scale 0).
    gearItem = makeItem("Setting_1_1.png", kGearTag);
    musicItem = makeItem("Setting_3_1.png", kMusicTag);
    soundItem = makeItem("Setting_4_1.png", kSoundTag);
    shareItem = makeItem("Setting_5_1.png", kShareTag);
    gearItem->setScale(POSX(), POSY());

    // One menu; the gear last, so it is drawn over the others.
    panelMenu = engine::Menu::create({musicItem, soundItem, shareItem, gearItem});
    // With the menu at the origin, item positions can be read as positions in the panel.
    panelMenu->setPosition(0, 0);
    addChild(panelMenu);

    // The switches show how they were left earlier in this run.
    if (music == 0) musicItem->setNormalImage("Setting_3_2.png");
    if (effects == 0) soundItem->setNormalImage("Setting_4_2.png");

    // Until the first opening the three buttons lie at the gear's place and must not take its
    // taps.
    DisabledPanel();
    isOpen = 0;
}

void SettingPanel::ActionOnSettingPanel(engine::Node* sender) {
    lastTag = sender->getTag();
    switch (lastTag) {
        case kGearTag: {
            const float px = POSX();
            gearItem->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f * px), engine::ScaleTo::create(0.1f, px)));
            if (isOpen == 0)
                openPanel();
            else
                closePanel();
            break;
        }
        case kMusicTag:
            bounceSwitch(musicItem);
            toggleMusic();
            break;
        case kSoundTag:
            bounceSwitch(soundItem);
            toggleEffects();
            break;
        case kShareTag: share(); break;
        default: break;
    }
}

void SettingPanel::openPanel() {
    TapSound();
    isOpen = 1;
    // The buttons take taps only 2.0 s after the last opening.
    DisabledPanel();
    unschedule(&SettingPanel::EnabledPanel);
    // The slowest slide lasts 1.6 s, so all three buttons have arrived before they are enabled.
    scheduleOnce(&SettingPanel::EnabledPanel, 2.0f);
    const Vec2 gear = gearItem->getPosition();
    engine::MenuItemImage* items[3] = {musicItem, soundItem, shareItem};
    for (int i = 1; i <= 3; ++i) {
        engine::MenuItemImage* item = items[i - 1];
        // The scale must be set before the width is read below: at a first opening it is still 0,
        // the width would be 0 and every target would fall on the gear.
        item->setScale(POSX(), POSY());
        item->stopAllActions();
        // Steps of 1.1 widths leave a gap of a tenth between buttons. With the gear at x 55 and a
        // width of 80 the targets are 143, 231 and 319, reached after 1.2, 1.4 and 1.6 s.
        const Vec2 target(gear.x + i * 1.1f * item->getBoundingBox().size.width, gear.y);
        item->runAction(engine::EaseBackOut::create(engine::MoveTo::create(1.0f + 0.2f * i, target)));
    }
}

void SettingPanel::closePanel() {
    // Without this, closing within 2.0 s of opening would let the pending timer enable the buttons
    // of a closed panel.
    unschedule(&SettingPanel::EnabledPanel);
    TapSound();
    isOpen = 0;
    for (engine::MenuItemImage* item : {musicItem, soundItem, shareItem}) {
        item->stopAllActions();
        item->setEnabled(false);
        // The buttons keep their scale and end up behind the gear, which is drawn last.
        item->runAction(engine::MoveTo::create(1.0f, gearItem->getPosition()));
    }
}

void SettingPanel::bounceSwitch(engine::MenuItemImage* item) {
    const float px = POSX();
    // On the two phone layouts the button comes to rest slightly larger: for px 0.5 it goes to
    // 0.45, then 0.525. openPanel resets the scale before it measures, so the spacing does not
    // drift.
    const float rest = (isIphone || isIphone5) ? 1.05f * px : px;
    item->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f * px), engine::ScaleTo::create(0.1f, rest)));
}

void SettingPanel::toggleMusic() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (music == 1) {
        // The music plays on, unheard.
        music = 0;
        audio.setBackgroundMusicVolume(0.f);
        TapSound();
        musicItem->setNormalImage("Setting_3_2.png");
    } else {
        music = 1;
        TapSound();
        audio.setBackgroundMusicVolume(1.0f);
        musicItem->setNormalImage("Setting_3_1.png");
    }
}

void SettingPanel::toggleEffects() {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (effects == 1) {
        // No click: the effects are already silent.
        effects = 0;
        soundItem->setNormalImage("Setting_4_2.png");
        audio.setEffectsVolume(0.f);
    } else {
        effects = 1;
        soundItem->setNormalImage("Setting_4_1.png");
        // The volume goes up before the click so that the click can be heard.
        audio.setEffectsVolume(1.0f);
        TapSound();
    }
}

void SettingPanel::share() {
    Director& director = Director::getInstance();
    director.getEventDispatcher().setEnabled(false);
    IsShare = true;
    // Set before any step that can fail, so input comes back after 3.0 s even when the picture is
    // not written and the method returns early.
    scheduleOnce(&SettingPanel::setIsShare, 3.0f);
    bounceSwitch(shareItem);
    TapSound();

    // Pictures are read again when next asked for; what is on screen stays.
    engine::TextureCache::getInstance().removeAllTextures();
    engine::Scene* running = director.getRunningScene();
    // The scene's vertical scale is taken out while the picture is drawn. Afterwards it is worked
    // out again from ScalePixels, a percentage: 85 gives 0.85.
    if (running) running->setScaleY(1.0f);

    const engine::Size win = director.getWinSize();
    engine::RenderTexture* canvas =
        engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    canvas->setPosition(win.width / 2, win.height / 2);

    // Draw the menu without the panel, the play button and the language button.
    engine::Node* menu = getParent();
    // The cast gives null when the parent is missing or of another type; then only the panel
    // itself is hidden.
    auto* mainScreen = dynamic_cast<MainScreen*>(menu);
    setVisible(false);
    if (mainScreen) {
        mainScreen->getPlayButton()->setVisible(false);
        mainScreen->getLanguageButton()->setVisible(false);
    }
    canvas->begin();
    if (menu) canvas->visitNode(menu);
    canvas->end();
    canvas->render();
    if (mainScreen) {
        mainScreen->getPlayButton()->setVisible(true);
        mainScreen->getLanguageButton()->setVisible(true);
    }
    if (running) running->setScaleY(ScalePixels / 100.f);

    // The full path serves the log message only; saveToFile gets the bare name.
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kSharePicture;
    canvas->render();
    // Written beside the target and renamed over it, so the host never sees half a picture.
    const bool written = canvas->saveToFile(kSharePicture, false);
    // Done before the result is checked, so the panel is visible again after a failure too.
    setVisible(true);
    if (!written) {
        ENGINE_LOGE("SettingPanel", "could not write %s; nothing is shared", path.c_str());
        return;
    }
    demoClass::Open_Share_Sheet();
}

void SettingPanel::EnabledPanel(float) {
    for (engine::MenuItemImage* item : {musicItem, soundItem, shareItem}) item->setEnabled(true);
}

// The gear is left out here and in EnabledPanel, so the panel can be closed while its buttons are
// still disabled.
void SettingPanel::DisabledPanel() {
    for (engine::MenuItemImage* item : {musicItem, soundItem, shareItem}) item->setEnabled(false);
}

void SettingPanel::setIsShare(float) { Director::getInstance().getEventDispatcher().setEnabled(true); }
