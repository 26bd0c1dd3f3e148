/*
 * Builds the level map and turns a tap on it into a change of scene. init places every picture
 * except the clouds, which Cloud_Animation adds later, and starts the timers for sound, ads,
 * clouds, trees and input. onTouchBegan makes the choice: home and previous change scene at once
 * through leaveBySpin, while an icon stores its number in the global whichLevel and leaves the
 * change to Navigation. Two separate locks hold taps back: the Director's event dispatcher,
 * switched off as a whole, and the action running on background, which onTouchBegan checks itself.
 */
#include "menus/LevelScreen.h"

#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "frame/GoogleAnalytics.h"
#include "frame/LanguageTable.h"
#include "frame/ParticleSetup.h"
#include "frame/SceneHelpers.h"
#include "frame/TransitionRoundFade.h"
#include "frame/demoClass.h"
#include "hairsalon/HairSalon.h"
#include "menus/LanguageSelection.h"
#include "menus/MainScreen.h"
#include "menus/SelectCharecter.h"
#include "spa/Spaview.h"
#include "styling/CameraView.h"
#include "styling/Dressup.h"
#include "styling/MakeUp.h"

LanguageSelection* Language1 = nullptr;

using engine::Director;
using engine::Vec2;

namespace {

// Positions are in design units; init multiplies them by POSX and POSY. labelKey is looked up in
// the language table, not shown as it stands.
struct Activity {
    const char* icon;
    Vec2 iconAt;
    Vec2 boardAt;
    const char* labelKey;
};
// Slot 0 stays empty so that an index here equals the whichLevel value and the case number in
// Navigation. Reordering the rows means reordering those cases and the board pictures too.
const Activity kActivities[6] = {
    {},
    {"LS_spa.png", {214, 212}, {205, 95}, "Spa"},
    {"LS_hair_salon.png", {608, 287}, {638, 167}, "Hair Salon"},
    {"LS_Makeup.png", {104, 490}, {125, 375}, "Makeup"},
    {"LS_dressup.png", {574, 612}, {561, 515}, "Dressup"},
    {"LS_camera.png", {253, 718}, {356, 676}, "Camera"},
};

// A sway's timing and angle bounds per group (1..3).
struct Sway {
    // Seconds for one turn; a sway makes three of them per cycle.
    float turn;
    float pauseLow, pauseHigh;
    // The a pair bounds the first swing and the b pair the opposite one. In the a pairs "low" is
    // the bound nearer zero, which randomBetween accepts.
    float aLow, aHigh;
    float bLow, bHigh;
};
constexpr Sway kSways[4] = {
    {},
    {1.0f, 0.2f, 0.3f, -0.5f, -1.3f, 1.0f, 2.0f},
    {1.0f, 0.2f, 0.3f, -0.3f, -1.5f, 1.0f, 2.0f},
    {0.5f, 0.2f, 0.3f, -0.3f, -2.0f, 0.5f, 2.0f},
};

// Above the burst layer's 5000, so the chooser is drawn over everything else on the map.
constexpr int kLanguagePopupDepth = 5465654;

// Between two bounds, from a fresh 32-bit number.
float randomBetween(float low, float high) {
    // Dividing by the largest 32-bit value makes both bounds reachable, and low may exceed high:
    // for -0.5 and -1.3 the span is -0.8, so 0 gives -0.5 and 4294967295 gives -1.3.
    return low + (high - low) * static_cast<float>(engine::random32() / 4294967295.0);
}

// A pause of one second and a random part below one.
float randomPause() { return 1.0f + static_cast<float>(engine::random32() / 4294967296.0); }

// Takes design units and scales them here, so callers must not. The anchor makes the given point,
// and the pivot of the sway, lie at 80% of the width and half the height.
engine::Sprite* makeTree(engine::Node* parent, const char* picture, Vec2 at) {
    engine::Sprite* tree = createSprite(parent, picture, Vec2(at.x * POSX(), at.y * POSY()), 5);
    tree->setAnchorPoint(Vec2(0.8f, 0.5f));
    return tree;
}

}  // namespace

engine::Scene* LevelScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // When the layer fails to initialise, the caller still gets a scene, only an empty one, never
    // the layer's null.
    if (LevelScreen* layer = LevelScreen::create()) scene->addChild(layer);
    return scene;
}

LevelScreen* LevelScreen::create() {
    auto* layer = new LevelScreen();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool LevelScreen::init() {
    if (!engine::Layer::init()) return false;
    // MainScreen::init sets these two flags the other way round, so they must change as a pair.
    isLevelScreen = true;
    isMainScreen = false;
    GoogleAnalytics::sendScreen("lumetta : LevelScreen");
    demoClass::QIROPromotion_ShowHomeScreenPopup(false);
    demoClass::QIROPromotion_HideMoreButton();
    scheduleOnce(&LevelScreen::EnabledKeyBack, 1.0f);
    SettouchEnableWithDuration(3.0f);
    scheduleOnce(&LevelScreen::showAds, 0.8f);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("level screen.mp3", true);
    scheduleOnce(&LevelScreen::Start_Vocal, 1.0f);
    schedule(&LevelScreen::Cloud_Animation, 0.5f);
    // Input goes off again; the pending enable keeps its 3.0 s.
    SettouchEnableWithDuration(1.0f);

    const engine::Size win = Director::getInstance().getWinSize();
    const float px = POSX(), py = POSY();

    // Celebration layer for the icons' bursts.
    particleLayer = ParticleSetup::create();
    if (particleLayer) addChild(particleLayer, 5000);

    // Backdrop (busy for the first 3.0 s), the row of trees and the shine.
    background = createSprite(this, "LS_Background.png", Vec2(win.width / 2, win.height / 2), 0);
    // The delay shows nothing; it only keeps the action count above zero. Any other action run on
    // background would block taps for as long as it lasts.
    background->runAction(engine::DelayTime::create(3.0f));
    // I5_Height pushes low pictures down and high ones up, against the squeeze at the end of init.
    // With the 44 that MainScreen sets on tall screens, this row drops by 88.
    backgroundTrees = createSprite(this, "LS_bg_tree_1.png", Vec2(win.width / 2, 337 * py - 2 * I5_Height), 10);
    shineSprite = createSprite(this, "LS_shining.png", Vec2(win.width / 2, 709 * py + 2 * I5_Height), 14);

    // The five activities, each with its icon and a name board.
    std::string labelText[6];
    for (int i = 1; i <= 5; ++i) activityPosition[i] = Vec2(kActivities[i].iconAt.x * px, kActivities[i].iconAt.y * py);
    // The texts are fetched once, so a new language shows only when the screen is built again.
    for (int i = 1; i <= 5; ++i) labelText[i] = QiroMultiLanguageString(kActivities[i].labelKey);
    for (int i = 1; i <= 5; ++i) {
        // Only the icon's box is tested for taps; a tap on a board outside that box does nothing.
        activityIcon[i] = createSprite(this, kActivities[i].icon, activityPosition[i], 2);
        activityIcon[i]->setScale(px, py);
        char boardPicture[32];
        std::snprintf(boardPicture, sizeof boardPicture, "LS_board_%d.png", i);
        // Parked far away until the next loop gives it its place. The label is the board's child,
        // laid out in the board's own space, so it moves and scales along.
        activityBoard[i] = createSprite(this, boardPicture, Vec2(100000, 100000), 5);
        activityBoard[i]->setScale(px, py);
        const engine::Size board = activityBoard[i]->getContentSize();
        activityLabel[i] = createLabelSystem(activityBoard[i], labelText[i], "Arial", board.width / 2,
                                             board.height - 25, 20, engine::Color3B(0, 0, 0), 1);
        wrapText(activityLabel[i], engine::Size(90, 0));
    }
    for (int i = 1; i <= 5; ++i)
        activityBoard[i]->setPosition(kActivities[i].boardAt.x * px, kActivities[i].boardAt.y * py);

    // Nine trees in three sway groups.
    tree1[1] = makeTree(this, "level_screen_tree_1.png", Vec2(155, 790));
    tree1[2] = makeTree(this, "level_screen_tree_1.png", Vec2(290, 514));
    tree1[3] = makeTree(this, "level_screen_tree_1.png", Vec2(525, 73));
    tree2[1] = makeTree(this, "level_screen_tree_2.png", Vec2(509, 736));
    tree2[2] = makeTree(this, "level_screen_tree_2.png", Vec2(387, 426));
    tree3[1] = makeTree(this, "level_screen_tree_3.png", Vec2(160, 694));
    tree3[2] = makeTree(this, "level_screen_tree_3.png", Vec2(771, 736));
    tree3[3] = makeTree(this, "level_screen_tree_3.png", Vec2(461, 463));
    tree3[4] = makeTree(this, "level_screen_tree_3.png", Vec2(375, 160));
    schedule(&LevelScreen::tree_effect_1, 2.0f);

    // Home button: pulses between 1.2 and 1.1 of the scale, with its own pause.
    homeButton = createSprite(this, "LevelScreen_home.png", Vec2(56 * px, 964 * py + 2 * I5_Height), 10);
    homeButton->setScale(1.2f * AverageScale());
    // randomPause runs once, while the sequence is built, so the pause is the same in each cycle
    // of this visit: a draw of 1.4 s gives a 2.4 s pulse.
    homeButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.1f * px, 1.1f * py), engine::ScaleTo::create(0.5f, 1.2f * px, 1.2f * py),
        engine::DelayTime::create(randomPause()))));

    // Language button: scale 0, so nothing opens the chooser from here.
    languageButton = createSprite(this, "LevelScreen_Multi.png", Vec2(156 * px, 964 * py + 2 * I5_Height), 10);
    languageButton->setScale(0);

    // Previous button: pulses with its own pause.
    previousButton = createSprite(this, "setting_previous.png", Vec2(56 * px, 864 * py + 2 * I5_Height), 10);
    previousButton->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.9f * px, 0.9f * py),
                                 engine::ScaleTo::create(0.5f, px, py), engine::DelayTime::create(randomPause()))));

    // Tall screens: the layer is squeezed and the backdrop stretched to fill it.
    if (isIphone5) {
        // The backdrop ends at 0.85 x 1.25 = 1.0625 of its height. Cloud_Animation and
        // onTouchBegan read this scale back through getScaleY.
        setScaleY(0.85f);
        background->setScaleY(1.25f);
    }

    // Comes last because the touch handler uses the backdrop, buttons and icons without null
    // checks.
    ListenForTouches(this);
    return true;
}

// --- timers ---

void LevelScreen::showAds(float) {
    demoClass::QIROPromotion_ShowMoreButton();
    demoClass::ShowFullScreenAd();
}

void LevelScreen::Start_Vocal(float) {
    // The level map has no intro voice of its own.
    engine::AudioEngine::getInstance().playEffect("", false, 1.0f, 0.0f, 1.0f);
}

// Keys are connected by a timer, so one released in the first second does not leave the map.
void LevelScreen::EnabledKeyBack(float) { ListenForKeys(this); }

void LevelScreen::Touch_Enable(float) { Director::getInstance().getEventDispatcher().setEnabled(true); }

// The dispatcher is the Director's, not this layer's: input stops for other layers as well and
// stays off until something enables it.
void LevelScreen::Touch_Disable() { Director::getInstance().getEventDispatcher().setEnabled(false); }

void LevelScreen::SettouchEnableWithDuration(float seconds) {
    Touch_Disable();
    scheduleOnce(&LevelScreen::Touch_Enable, seconds);
}

void LevelScreen::Cloud_Animation(float) {
    // Ticks come every 0.5 s and each tenth passes, so clouds start at 5, 10, 15 s and so on; with
    // a 30 s journey about six cross together.
    if (++cloudTick % 10 != 0) return;
    const float px = POSX(), py = POSY();
    // The remainder is 0 to 880, so the height is 70 to 950 design units.
    const int h = 70 + static_cast<int>(engine::random32() % 881);
    lastCloud = createSprite(this, "LevelScreen_cloud.png", Vec2(-80 * px, h * py), 15);
    lastCloud->setScale(px, py * getScaleY());
    // Once across, the cloud is off screen for good: it goes, so an idle map does not fill up.
    lastCloud->runAction(engine::Sequence::create(engine::MoveBy::create(30.0f, Vec2(1500 * px, 0)),
                                                  engine::CallFuncN::create([this](engine::Node* cloud) {
                                                      // A newer cloud has usually taken over lastCloud by
                                                      // now, and its pointer must survive this one's
                                                      // removal.
                                                      if (cloud == lastCloud) lastCloud = nullptr;
                                                      cloud->removeFromParentAndCleanup(true);
                                                  })));
}

void LevelScreen::startSway(engine::Sprite* tree, int group) {
    const Sway& s = kSways[group];
    // Pause and angles are drawn once and repeat unchanged. The first pause is upright; later ones
    // are held at the b angles, from which the tree turns straight to the a angles. A group 3
    // cycle takes 1.5 s of turning plus 0.2 to 0.3 s.
    const float pause = randomBetween(s.pauseLow, s.pauseHigh);
    const float ax = randomBetween(s.aLow, s.aHigh), ay = randomBetween(s.aLow, s.aHigh);
    const float bx = randomBetween(s.bLow, s.bHigh), by = randomBetween(s.bLow, s.bHigh);
    tree->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(pause), engine::RotateTo::create(s.turn, ax, ay),
                                 engine::RotateTo::create(s.turn, 0, 0), engine::RotateTo::create(s.turn, bx, by))));
}

void LevelScreen::tree_effect_1(float) {
    // One tree per group, in order; a tree already swaying ends this round.
    engine::Sprite* tree = tree1[1 + engine::random32() % 3];
    // A sway never ends, so a busy tree was started in an earlier round, and a second sway would
    // compete for its rotation. Returning also skips the later groups until the next round.
    if (tree->getNumberOfRunningActions() > 0) return;
    startSway(tree, 1);
    // The masks give 0 to 1 here and 0 to 3 for tree3, matching two and four trees. Another number
    // of trees needs another draw, or an empty slot would be used.
    tree = tree2[1 + (engine::random32() & 1)];
    if (tree->getNumberOfRunningActions() > 0) return;
    startSway(tree, 2);
    tree = tree3[1 + (engine::random32() & 3)];
    if (tree->getNumberOfRunningActions() > 0) return;
    startSway(tree, 3);
}

void LevelScreen::Navigation(float) {
    engine::Scene* next = nullptr;
    switch (whichLevel) {
        case 1: next = Spaview::createScene(); break;
        case 2: next = HairSalon::createScene(); break;
        case 3: next = MakeUp::createScene(); break;
        case 4: next = Dressup::createScene(); break;
        case 5: next = CameraView::createScene(); break;
        // Without this return a null scene would reach the transition.
        default: return;
    }
    Director::getInstance().replaceScene(TransitionRoundFade::create(1.0f, next));
}

// --- input ---

void LevelScreen::leaveBySpin(engine::Sprite* button, engine::Scene* (*makeNext)()) {
    demoClass::QIROPromotion_HideMoreButton();
    Touch_Disable();
    button->runAction(engine::Sequence::create(engine::RotateBy::create(1.0f, 360), engine::DelayTime::create(1.0f)));
    TapSound();
    // The scene changes at once, without waiting for the spin. makeNext builds the new scene here,
    // after Touch_Disable, so what its init does to input comes last.
    Director::getInstance().replaceScene(TransitionRoundFade::create(1.0f, makeNext()));
}

bool LevelScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Layer space undoes the layer's squeeze, so the point can be compared with the children's
    // boxes.
    touchPoint = convertToNodeSpace(touch->getLocation());
    // Needed besides the dispatcher, because the entering iris can switch input on before the 3.0
    // s are over.
    if (background->getNumberOfRunningActions() > 0) return true;
    auto tappable = [this](engine::Sprite* button) {
        // A button that has begun its spin is no longer at 0 and refuses a second tap.
        return button->getBoundingBox().containsPoint(touchPoint) && button->getRotation() == 0.f;
    };
    if (tappable(languageButton)) {
        TapSound();
        Language1 = LanguageSelection::create();
        if (Language1) addChild(Language1, kLanguagePopupDepth);
    } else if (tappable(homeButton)) {
        leaveBySpin(homeButton, &MainScreen::createScene);
    } else if (tappable(previousButton)) {
        leaveBySpin(previousButton, &SelectCharecter::createScene);
    } else {
        // Every icon under the point answers; the last one names the activity.
        const float px = POSX(), py = POSY(), v = getScaleY();
        for (int i = 1; i <= 5; ++i) {
            if (!activityIcon[i]->getBoundingBox().containsPoint(touchPoint)) continue;
            activityIcon[i]->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.9f * px, 0.9f * py * v),
                                                                engine::ScaleTo::create(0.2f, px, py * v)));
            demoClass::QIROPromotion_HideMoreButton();
            // Navigation reads whichLevel when its timer fires, so a further tap during that
            // second must not change it.
            Touch_Disable();
            whichLevel = i;
            if (particleLayer) particleLayer->ResetParticle(false, activityPosition[i], 0.1f);
            scheduleOnce(&LevelScreen::Navigation, 1.0f);
        }
    }
    return true;
}

void LevelScreen::onTouchMoved(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
}

void LevelScreen::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    ENGINE_LOGD("LevelScreen", "Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
}

void LevelScreen::onKeyReleased(int, engine::Event*) {
    // An open chooser uses up the key and the map stays. Clearing the flag lets the next key go to
    // the main menu.
    if (isMultiLanguagePopupOpen) {
        isMultiLanguagePopupOpen = false;
        demoClass::QIROPromotion_ShowMoreButton();
        if (Language1) Language1->removeFromParentAndCleanup(true);
        return;
    }
    // Drops a pending Navigation too, which would otherwise replace the scene a second time.
    unscheduleAllCallbacks();
    engine::AudioEngine::getInstance().stopAllEffects();
    Director::getInstance().replaceScene(TransitionRoundFade::create(1.0f, MainScreen::createScene()));
}
