/*
 * Shows a splash picture with a play button, laid out for the window's orientation, and opens the
 * main menu when a touch is released on the button. init measures the window once and picks
 * picture, scale and button position from it. A square window gets neither picture nor button,
 * which is why the touch code checks playButton for null.
 */
#include "menus/SplashActivity.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "frame/SceneHelpers.h"
#include "frame/demoClass.h"
#include "menus/MainScreen.h"

using engine::Director;
using engine::Vec2;

namespace {

const char* const kPortraitArt = "splash_quorvant_portarit.png";
const char* const kLandscapeArt = "splash_quorvant_landscape.png";
const char* const kPlayButton = "play_portrait.png";  // the same picture in both orientations

}  // namespace

// Uses the same orientation tests as init, square window included, and must be changed together
// with it so that the list matches what init loads.
std::vector<std::string> SplashActivity::picturesFor(engine::Size window) {
    if (window.height > window.width) return {kPortraitArt, kPlayButton};
    if (window.width > window.height) return {kLandscapeArt, kPlayButton};
    return {};
}

engine::Scene* SplashActivity::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (SplashActivity* layer = SplashActivity::create()) scene->addChild(layer);
    return scene;
}

SplashActivity* SplashActivity::create() {
    auto* layer = new SplashActivity();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool SplashActivity::init() {
    if (!engine::Layer::init()) return false;
    isMainScreen = true;
    Director& director = Director::getInstance();
    // The dispatcher is shared by all scenes and may have been left off, so it is switched on here
    // without a delay.
    director.getEventDispatcher().setEnabled(true);
    windowSize = director.getWinSize();
    demoClass::QIROPromotion_HideMoreButton();

    const float w = windowSize.width, h = windowSize.height;
    const char* art = nullptr;
    Vec2 playAt;
    // Each axis is scaled on its own from a 768 by 1024 design. A window of 1536 by 2048 gives 2
    // and 2, with the button at (796, 472).
    if (h > w) {
        // Portrait: the design window.
        artScaleX = w / 768.f;
        artScaleY = h / 1024.f;
        art = kPortraitArt;
        playAt = Vec2(398.f * w / 768.f, 236.f * h / 1024.f);
    } else if (w > h) {
        // The design sides swap here: a window of 2048 by 1536 also gives 2 and 2, with the button
        // at (1076, 406).
        artScaleX = w / 1024.f;
        artScaleY = h / 768.f;
        art = kLandscapeArt;
        playAt = Vec2(538.f * w / 1024.f, 203.f * h / 768.f);
    }
    if (art) {
        // The full-window splash art, under the button.
        splashArt = engine::Sprite::create(art);
        splashArt->setPosition(w / 2, h / 2);
        splashArt->setScale(artScaleX, artScaleY);
        addChild(splashArt, 0);

        // The play button (the same picture in both orientations).
        playButton = engine::Sprite::create(kPlayButton);
        playButton->setPosition(playAt);
        playButton->setScale(artScaleX, artScaleY);
        // Picture and button share depth 0, so the order of adding them keeps the button on top.
        addChild(playButton, 0);
    }

    // One touch listener for the play button.
    ListenForTouches(this);

    EnabledKeyBack();
    return true;
}

void SplashActivity::EnabledKeyBack() { ListenForKeys(this); }

void SplashActivity::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode == engine::kKeyBack) demoClass::getInstance();
}

bool SplashActivity::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // The touch is claimed wherever it lands; otherwise onTouchEnded would not be told of its
    // release.
    return true;
}

void SplashActivity::onTouchMoved(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
}

void SplashActivity::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // Only the release point counts: a touch that starts elsewhere and slides onto the button
    // works, one that slides off it does nothing.
    if (!playButton || !playButton->getBoundingBox().containsPoint(touchPoint)) return;
    // Input stays off until the main menu's own gate opens it again.
    Director::getInstance().getEventDispatcher().setEnabled(false);
    TapSound();
    Director::getInstance().replaceScene(MainScreen::createScene());
}
