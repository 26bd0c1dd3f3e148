/*
 * Builds a popup of menu items over the running scene and turns a tap on one of them into either a
 * close or a saved language change. The items share one callback, Button_TouchMethod, which tells
 * them apart by tag: flags carry their index, the backdrop and the close button carry tags beyond
 * the table. isMultiLanguagePopupOpen is raised in init and lowered by a flag or the close button,
 * since the opener's key handler reads it. A chosen flag sets LanguageID first and only then
 * schedules navigate, so the new main menu is built with the language already in place.
 */
#include "menus/LanguageSelection.h"

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerAcceleration.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "frame/Globals.h"
#include "frame/SceneHelpers.h"
#include "frame/demoClass.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"

using engine::Director;
using engine::Vec2;

namespace {

constexpr int kBackdropTag = 1000;
constexpr int kCloseTag = 1001;

// Flag index -> language index, with the flag's place on a window not wider than tall and on a
// wider one.
struct Flag {
    int languageID;
    Vec2 portrait;
    Vec2 landscape;
};
// Places are in design units, 768 x 1024 for portrait and 1024 x 768 for landscape; init scales
// them. Row order must match the Language_0 to Language_10 pictures, as the row index is both tag
// and picture number.
const Flag kFlags[11] = {
    {54, {180, 740}, {269, 594}}, {19, {380, 740}, {440, 594}}, {10, {580, 740}, {605, 594}},
    {15, {180, 570}, {765, 594}}, {41, {380, 570}, {269, 393}}, {29, {580, 570}, {440, 393}},
    {26, {180, 400}, {605, 393}}, {34, {380, 400}, {765, 393}}, {2, {580, 400}, {269, 201}},
    {21, {180, 240}, {440, 201}}, {13, {380, 240}, {605, 201}},
};

}  // namespace

int LanguageSelection::LanguageForFlag(int flagIndex) {
    // The range check lets the caller pass any tag: 1000, the backdrop's, gives -1 instead of
    // reading past the table.
    return flagIndex >= 0 && flagIndex < 11 ? kFlags[flagIndex].languageID : -1;
}

LanguageSelection* LanguageSelection::create() {
    auto* popup = new LanguageSelection();
    if (!popup->init()) {
        popup->release();
        return nullptr;
    }
    return engine::autoreleased(popup);
}

LanguageSelection::~LanguageSelection() {
    // Compared with this first, so releasing an old popup does not wipe a pointer the opener has
    // already set to a newer one.
    if (Language == this) Language = nullptr;
    if (Language1 == this) Language1 = nullptr;
}

engine::MenuItemImage* LanguageSelection::makeItem(const std::string& picture, int tag) {
    // The same picture serves the normal and pressed states. The callback captures this, so the
    // items must not outlive the popup.
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(picture, picture, [this](engine::Node* sender) { Button_TouchMethod(sender); });
    item->setTag(tag);
    return item;
}

bool LanguageSelection::init() {
    if (!engine::Layer::init()) return false;
    demoClass::QIROPromotion_ShowHomeScreenPopup(false);
    isMultiLanguagePopupOpen = true;
    demoClass::QIROPromotion_HideMoreButton();

    Director& director = Director::getInstance();
    windowSize = director.getWinSize();
    ENGINE_LOGD("LanguageSelection", "winSize.height====%f", windowSize.height);
    // A global that the level map's layout also uses; it is reset here before the positions below
    // read it.
    I5_Height = 0;
    const float w = windowSize.width, h = windowSize.height;
    const bool portrait = w <= h;
    // A 1536 x 2048 window counts as portrait and gives 2 on both axes; a square one is portrait
    // too.
    scaleFactorX = portrait ? w / 768.f : w / 1024.f;
    scaleFactorY = portrait ? h / 1024.f : h / 768.f;
    const float average = (scaleFactorX + scaleFactorY) / 2;

    // The full-window backdrop: its menu claims every touch the flags and the close button leave.
    backdropItem = makeItem("Complete_PopupBg.png", kBackdropTag);
    backdropMenu = engine::Menu::create({backdropItem});
    backdropMenu->setPosition(w / 2, h / 2);
    engine::Sprite* box = engine::Sprite::create("PopUp_Box.png");
    // The backdrop's unscaled size: the box is its child, so half of it centres the box, and the
    // backdrop's scale applies to the box as well.
    const engine::Size item = backdropItem->getContentSize();

    // The close button.
    closeItem = makeItem("PopUp_Close.png", kCloseTag);
    closeItem->setScale(average);
    closeMenu = engine::Menu::create({closeItem});

    if (portrait) {
        backdropItem->setScale(scaleFactorX, scaleFactorY);
        addChild(backdropMenu, 0);
        // Replaces the vertical factor just set; it does not multiply it.
        if (isIphone5) backdropItem->setScaleY(1.3f);
        box->setPosition(item.width / 2, item.height / 2 + I5_Height);
        backdropItem->addChild(box);
        if (isIphone5) box->setScaleY(0.85f);
        closeMenu->setPosition(675 * scaleFactorX, 850 * scaleFactorY + I5_Height);
        addChild(closeMenu, 0);
    } else {
        backdropItem->setScale(1.2f * scaleFactorX, scaleFactorY);
        backdropItem->setEnabled(true);
        addChild(backdropMenu, 0);
        box->setPosition(item.width / 2, item.height / 2);
        box->setRotation(90);
        backdropItem->addChild(box);
        closeMenu->setPosition(880 * scaleFactorX, 691 * scaleFactorY);
        // Depth 10 puts the close button above the backdrop and the flags, which sit at 0.
        addChild(closeMenu, 10);
    }

    // The eleven flags, one menu each.
    for (int i = 0; i < 11; ++i) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "Language_%d.png", i);
        flagItem[i] = makeItem(picture, i);
        flagItem[i]->setScale(0.6f * average);
        flagMenu[i] = engine::Menu::create({flagItem[i]});
        addChild(flagMenu[i], 0);
    }
    for (int i = 0; i < 11; ++i) {
        const Vec2 at = portrait ? kFlags[i].portrait : kFlags[i].landscape;
        flagMenu[i]->setPosition(at.x * scaleFactorX, at.y * scaleFactorY + (portrait ? I5_Height : 0));
    }

    engine::EventDispatcher& dispatcher = director.getEventDispatcher();
    dispatcher.setAccelerometerEnabled(true);
    dispatcher.addEventListenerWithSceneGraphPriority(
        engine::EventListenerAcceleration::create(
            [this](engine::Acceleration* a, engine::Event* e) { OnAcceleration(a, e); }),
        this);

    ListenForKeys(this);

    ListenForTouches(this);
    return true;
}

void LanguageSelection::Button_TouchMethod(engine::Node* item) {
    const int tag = item->getTag();
    if (tag == kCloseTag) {
        demoClass::QIROPromotion_ShowMoreButton();
        isMultiLanguagePopupOpen = false;
        TapSound();
        // The home popup returns only over the main menu; LevelScreen::init sets isMainScreen to
        // false.
        if (isMainScreen) demoClass::QIROPromotion_ShowHomeScreenPopup(true);
        // Last step: it may release the popup, so no member is used after it.
        removeFromParentAndCleanup(true);
        return;
    }
    const int language = LanguageForFlag(tag);
    if (language < 0) return;  // the backdrop
    isMultiLanguagePopupOpen = false;
    TapSound();
    isLanguageByDevice = true;
    LanguageID = language;
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setBoolForKey("IsLocalAppLanguage", true);
    store.flush();
    store.setIntegerForKey("MyMultiLanguageID", LanguageID);
    store.flush();
    demoClass::My_LanguageCodeIs(LanguageID);
    // The popup stays on screen until the new menu replaces the scene.
    scheduleOnce(&LanguageSelection::navigate, 0.1f);
}

void LanguageSelection::navigate(float) { Director::getInstance().replaceScene(MainScreen::createScene()); }

void LanguageSelection::OnAcceleration(engine::Acceleration*, engine::Event*) {}

void LanguageSelection::onKeyReleased(int, engine::Event*) {}

Vec2 LanguageSelection::toPopupSpace(engine::Touch* touch, engine::Event* event) const {
    Vec2 p = touch->getLocationInView();
    if (engine::Node* target = event ? event->getCurrentTarget() : nullptr) p = target->convertToNodeSpace(p);
    return convertToNodeSpace(Director::getInstance().convertToGL(p));
}

bool LanguageSelection::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    touchPoint = toPopupSpace(touch, event);
    // Claims the touch, so its moves and its end are reported here too.
    return true;
}

void LanguageSelection::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    touchPoint = toPopupSpace(touch, event);
}

void LanguageSelection::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    touchPoint = toPopupSpace(touch, event);
    ENGINE_LOGD("LanguageSelection", "POSX*%0.2f,POSY*%0.2f", touchPoint.x, touchPoint.y);
}
