#include "menus/MainScreen.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frame/Globals.h"
#include "frame/GoogleAnalytics.h"
#include "frame/ParticleSetup.h"
#include "frame/SceneHelpers.h"
#include "frame/TransitionRoundFade.h"
#include "frame/demoClass.h"
#include "menus/LanguageSelection.h"
#include "menus/SelectCharecter.h"
#include "menus/SettingPanel.h"
#include "menus/TitleTable.h"

SettingPanel* MainPanel = nullptr;
LanguageSelection* Language = nullptr;

using engine::Director;
using engine::Vec2;

namespace {

// The stars' ring, in design units (y gets I5_Height after scaling), with the length of the leg
// that ends at each point.
struct RingPoint {
    float x, y, legSeconds;
};
constexpr RingPoint kRing[10] = {
    {682, 771, 3}, {531, 794, 5}, {373, 792, 5}, {216, 800, 5}, {110, 773, 5},
    {59, 883, 3},  {194, 970, 5}, {363, 990, 5}, {544, 968, 5}, {717, 920, 5},
};
// star1 goes round from point 1, star2 from point 6: half a ring apart.
constexpr int kStar1Order[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int kStar2Order[10] = {5, 6, 7, 8, 9, 0, 1, 2, 3, 4};

constexpr uint32_t kRepeatTimes = 4294967295u;
constexpr int kLanguagePopupDepth = 5465654;

}  // namespace

engine::Scene* MainScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MainScreen* layer = MainScreen::create()) scene->addChild(layer);
    return scene;
}

MainScreen* MainScreen::create() {
    auto* layer = new MainScreen();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool MainScreen::init() {
    if (!engine::Layer::init()) return false;
    isLevelScreen = false;
    isMainScreen = true;
    GoogleAnalytics::sendScreen("lumetta : MainScreen");
    scheduleOnce(&MainScreen::EnabledKeyBack, 1.0f);

    const engine::Size win = Director::getInstance().getWinSize();
    const float px = POSX(), py = POSY();

    // Settings panel, bottom left (its gear ends up near the screen's corner once the layer is
    // squeezed).
    MainPanel = SettingPanel::create();
    addChild(MainPanel, 200);
    MainPanel->setSettingPanel(false, false, 1);
    MainPanel->setPositionY(getPositionY() - 770 * py - 2 * I5_Height);
    if (isIphone5) MainPanel->setPositionY(getPositionY() - 870 * py);

    // Celebration layer for the play button's burst.
    particleLayer = ParticleSetup::create();
    if (particleLayer) addChild(particleLayer, 5200);

    scheduleOnce(&MainScreen::Start_Vocal, 1.0f);
    scheduleOnce(&MainScreen::ShowPopup, 1.0f);
    SettouchEnableWithDuration(3.5f);

    ClearLookState();
    titleTapReady = false;
    scheduleOnce(&MainScreen::title_delay, 3.0f);

    // Backdrop; also the busy marker of the title and figure taps.
    background = createSprite(this, "MainScreen_bg.png", Vec2(win.width / 2, win.height / 2), 1);
    if (isIphone5) I5_Height = 44;

    // Title in the current language, hopping for ever.
    titleSprite = engine::Sprite::create(TitlePictureForLanguage(LanguageID));
    titleSprite->setPosition(395 * px, 873 * py + I5_Height);
    addChild(titleSprite, 2);
    titleSprite->runAction(engine::Repeat::create(engine::JumpBy::create(3.8f, Vec2(0, 0), 8 * py, 1), kRepeatTimes));

    // Table, drawn over the figure.
    tableSprite = createSprite(this, "MainScreen_Table.png", Vec2(464 * px, 111 * py - 2 * I5_Height), 5);

    // Play button: pulses with one pause length per visit, between 1 and 2 s.
    playButton = createSprite(this, "MainScreen_play.png", Vec2(349 * px, 647 * py - I5_Height), 7);
    const float pause = 1.0f + static_cast<float>(engine::random32() / 4294967296.0);
    playButton->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.9f * px, 0.9f * py),
                                 engine::ScaleTo::create(0.5f, px, py), engine::DelayTime::create(pause))));

    // Language button: off the screen and at scale 0, so nothing opens the chooser from here.
    languageButton = createSprite(this, "MainScreen_multi.png", Vec2(1500 * px, 62 * py - 2 * I5_Height), 5);
    languageButton->setScale(0);

    // Two stars travelling round the ring, half a ring apart; star2 is mirrored.
    star1 = createSprite(this, "star_1.png", Vec2(695 * px, 932 * py + I5_Height), 5);
    star2 = createSprite(this, "star_1.png", Vec2(103 * px, 743 * py + I5_Height), 5);
    star2->setFlippedX(true);
    startStarMotion(star1, kStar1Order);
    startStarMotion(star2, kStar2Order);

    // Two static lights.
    light1 = createSprite(this, "main_light.png", Vec2(151 * px, 743 * py + 2 * I5_Height), 5);
    light2 = createSprite(this, "main_light.png", Vec2(612 * px, 773 * py + 2 * I5_Height), 5);

    // The animated figure behind the table: "Idle" loops at once, then an idle is queued every 2 s.
    figure =
        createSkeletonAnimation(this, "Lumetta.json", "Lumetta.atlas", 1.0f, Vec2(400 * px, 0 * py - 2 * I5_Height), 3);
    figure->addAnimation(1, "Idle", true, 0.f);
    schedule(&MainScreen::RandomAimation, 2.0f, engine::kRepeatForever, 1.5f);

    // Tall screens: the layer is squeezed and the backdrop stretched to fill it.
    if (isIphone5) {
        setScaleY(0.85f);
        background->setScaleY(1.3f * py);
    }

    ListenForTouches(this);
    return true;
}

void MainScreen::startStarMotion(engine::Sprite* star, const int* ringOrder) {
    const float px = POSX(), py = POSY();
    std::vector<engine::FiniteTimeAction*> legs;
    for (int i = 0; i < 10; ++i) {
        const RingPoint& p = kRing[ringOrder[i]];
        legs.push_back(engine::MoveTo::create(p.legSeconds, Vec2(p.x * px, p.y * py + I5_Height)));
    }
    legs.push_back(engine::DelayTime::create(0.5f));
    star->runAction(engine::RepeatForever::create(engine::Sequence::create(legs)));
    // Hop and swing on top of the travel.
    star->runAction(engine::Repeat::create(engine::JumpBy::create(3.8f, Vec2(0, 0), 5 * py, 1), kRepeatTimes));
    star->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::RotateTo::create(2.5f, 340), engine::RotateTo::create(2.5f, 0)),
        kRepeatTimes));
}

// --- timers ---

void MainScreen::EnabledKeyBack(float) { ListenForKeys(this); }

void MainScreen::Start_Vocal(float) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("main screen.mp3", true);
    audio.playEffect("LUMETTA.mp3", false, 1.0f, 0.0f, 1.0f);
}

void MainScreen::ShowPopup(float) {
    demoClass::QIROPromotion_ShowMoreButton();
    demoClass::QIROPromotion_ShowHomeScreenPopup(true);
}

void MainScreen::title_delay(float) { titleTapReady = true; }

void MainScreen::RandomAimation(float) {
    const char* idle = (engine::random32() & 1) + 1 == 1 ? "Idle_EB" : "Idle";
    figure->addAnimation(1, idle, false, 0.f);
}

void MainScreen::Touch_Enable(float) { Director::getInstance().getEventDispatcher().setEnabled(true); }

void MainScreen::Touch_Disable() { Director::getInstance().getEventDispatcher().setEnabled(false); }

void MainScreen::SettouchEnableWithDuration(float seconds) {
    Touch_Disable();
    scheduleOnce(&MainScreen::Touch_Enable, seconds);
}

void MainScreen::Navigate() {
    Director::getInstance().replaceScene(TransitionRoundFade::create(0.5f, SelectCharecter::createScene()));
}

// --- input ---

bool MainScreen::tappable(engine::Sprite* button) const {
    return button->getBoundingBox().containsPoint(touchPoint) && button->getRotation() == 0.f;
}

bool MainScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    const float px = POSX(), py = POSY(), avg = AverageScale();

    // The language chooser (its button is never on the screen).
    if (tappable(languageButton)) {
        TapSound();
        Language = LanguageSelection::create();
        if (Language) addChild(Language, kLanguagePopupDepth);
    }

    // Play: one clockwise turn, then the character choice; the turned button never acts again.
    if (tappable(playButton)) {
        TapSound();
        playButton->runAction(engine::Sequence::create(engine::RotateTo::create(0.5f, 720),
                                                       engine::CallFunc::create([this] { Navigate(); })));
        if (particleLayer) particleLayer->ResetParticle(false, playButton->getPosition(), 0.1f);
        Touch_Disable();
        demoClass::QIROPromotion_HideMoreButton();
    }

    // Title tap: music and voice again, a dance, and the stars blink out for a moment.
    const engine::Rect titleArea(103 * px, 798 * py, 570 * px, 217 * py);
    if (titleSprite->getBoundingBox().containsPoint(touchPoint) && background->getNumberOfRunningActions() == 0 &&
        titleArea.containsPoint(touchPoint) && titleTapReady) {
        Start_Vocal();
        background->runAction(engine::DelayTime::create(3.0f));
        titleSprite->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.3f, 0), engine::ScaleTo::create(0.3f, px, py),
                                     engine::RotateTo::create(0.3f, -10), engine::RotateTo::create(0.3f, 10),
                                     engine::RotateTo::create(0.3f, 0), engine::DelayTime::create(2.0f)));
        for (engine::Sprite* star : {star1, star2})
            star->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 0), engine::DelayTime::create(1.5f),
                                                     engine::ScaleTo::create(0.3f, avg)));
    }

    // Figure tap: "Tap" at once, busy for its length, and the idles resume behind it.
    if (figure->getBoundingBox().containsPoint(touchPoint) && background->getNumberOfRunningActions() == 0) {
        figure->setAnimation(1, "Tap", false);
        const float tapLength = GetAnimationDuration(figure, "Tap");
        background->runAction(engine::DelayTime::create(tapLength));
        unschedule(&MainScreen::RandomAimation);
        schedule(&MainScreen::RandomAimation, 2.0f, engine::kRepeatForever, tapLength);
    }
    return true;
}

void MainScreen::onTouchMoved(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
}

void MainScreen::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    ENGINE_LOGD("MainScreen", "Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
}

void MainScreen::onKeyReleased(int keyCode, engine::Event*) {
    // The release that follows a share belongs to the share sheet.
    if (IsShare) {
        IsShare = false;
        return;
    }
    ENGINE_LOGD("MainScreen", "key released: %d", keyCode);
    if (isMultiLanguagePopupOpen) {
        Touch_Disable();
        scheduleOnce(&MainScreen::Touch_Enable, 1.0f);
        demoClass::QIROPromotion_ShowMoreButton();
        demoClass::QIROPromotion_ShowHomeScreenPopup(true);
        isMultiLanguagePopupOpen = false;
        if (Language && Language->getParent() == this) removeChild(Language, true);
        return;
    }
    if (keyCode == engine::kKeyBack) {
        Touch_Disable();
        scheduleOnce(&MainScreen::Touch_Enable, 1.0f);
        demoClass::getInstance();
    }
}
