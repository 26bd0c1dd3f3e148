/*
 * Builds the character choice and turns taps into a confirmed character. init places the pictures,
 * name panels and title, then starts the timers that bind the back key and open input. Each touch
 * handler stores the point in the layer's space; the home button is tested when a touch begins,
 * the characters when it ends. A first tap already writes the global WhichCharacter, a second one
 * starts the navigate timer. Panels are numbered apart from characters, and kCharacters maps one
 * to the other.
 */
#include "menus/SelectCharecter.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "frame/LanguageTable.h"
#include "frame/ParticleSetup.h"
#include "frame/SceneHelpers.h"
#include "frame/TransitionRoundFade.h"
#include "frame/demoClass.h"
#include "menus/LevelScreen.h"
#include "menus/MainScreen.h"
#include "menus/TitleTable.h"

ParticleSetup* select_particle = nullptr;

using engine::Director;
using engine::Vec2;

namespace {

// Character n: picture, position (y before the tall-screen term), depth, the name panel her tap
// shows and the wait before the level map once she is confirmed.
struct Character {
    const char* picture;
    float x, y;
    int depth;
    int panel;
    float leaveAfter;
};
// Entry 0 is blank so that the index equals the character's number. The numbers do not run left to
// right: character 1 stands in the middle (x 385) and uses panel 2, character 2 stands at the left
// (x 130) and uses panel 1.
constexpr Character kCharacters[4] = {
    {},
    {"charecter_selection_char1.png", 385, 395, 1, 2, 0.2f},
    {"charecter_selection_char2.png", 130, 414, 0, 1, 1.0f},
    {"charecter_selection_char3.png", 673, 388, 0, 3, 1.0f},
};
constexpr Vec2 kPanelPositions[4] = {{}, {98, 411}, {362, 308}, {637, 370}};
// Indexed by panel, not by character: a tap on character 1 shows panel 2 and so the text for
// "Dudoza".
constexpr const char* kNameKeys[4] = {"", "Dozu", "Dudoza", "Rivore"};

void playEffect(const char* file) { engine::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

}  // namespace

// When the layer cannot be built the caller still gets a scene, only an empty one.
engine::Scene* SelectCharecter::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (SelectCharecter* layer = SelectCharecter::create()) scene->addChild(layer);
    return scene;
}

SelectCharecter* SelectCharecter::create() {
    auto* layer = new SelectCharecter();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

SelectCharecter::~SelectCharecter() {
    // The parent test matters when a newer choice scene has already put its own particle layer in
    // the global: that pointer must survive the release of this one. The children can still be
    // asked here because the base class is destroyed after this body.
    if (select_particle && select_particle->getParent() == this) select_particle = nullptr;
}

bool SelectCharecter::init() {
    if (!engine::Layer::init()) return false;
    scheduleOnce(&SelectCharecter::EnabledKeyBack, 1.0f);
    CustomPopManage = true;
    if (isIphone5) I5_Height = 44;
    scheduleOnce(&SelectCharecter::ShowPopup, 0.5f);
    SettouchEnableWithDuration(3.0f);
    isMainScreen = false;

    const engine::Size win = Director::getInstance().getWinSize();
    const float px = POSX(), py = POSY();

    // Celebration layer for the confirming tap's burst.
    select_particle = ParticleSetup::create();
    if (select_particle) addChild(select_particle, 100);

    // Background; busy for the first 3.0 s.
    background = createSprite(this, "CS_Background.png", Vec2(win.width / 2, win.height / 2), 0);
    // The delay changes nothing on screen. It only counts as a running action, which is what
    // onTouchBegan looks for.
    background->runAction(engine::DelayTime::create(3.0f));

    // The three characters; the middle one answers only on a hidden, smaller copy of herself.
    for (int n = 1; n <= 3; ++n) {
        const Character& c = kCharacters[n];
        // With I5_Height at 44 the figures stand 88 units lower: for py 1, character 1 goes from y
        // 395 to 307.
        const Vec2 at(c.x * px, c.y * py - 2 * I5_Height);
        characterSprite[n] = createSprite(this, c.picture, at, c.depth);
        if (n == 1) {
            // Depth -1 puts the copy behind the background at depth 0. Its bounding box still
            // works there, and being narrower it takes less of the room beside the two outer
            // figures.
            middleHitArea = createSprite(this, c.picture, at, -1);
            middleHitArea->setScale(0.5f * px, 0.7f * py);
        }
    }

    // Shine under the title.
    shineSprite = createSprite(this, "CS_shining.png", Vec2(390 * px, 710 * py + 2 * I5_Height), 10);

    // Name panels, hidden until their character is tapped.
    for (int p = 1; p <= 3; ++p) {
        namePanel[p] = createSprite(this, "cs_name_panel.png", Vec2(), 15);
        namePanel[p]->setScale(0);
    }
    for (int p = 1; p <= 3; ++p) namePanel[p]->setPosition(kPanelPositions[p].x * px, kPanelPositions[p].y * py);

    // The names in the current (or chosen) language.
    std::string nameText[4];
    for (int p = 1; p <= 3; ++p) nameText[p] = QiroMultiLanguageString(kNameKeys[p]);
    for (int p = 1; p <= 3; ++p) {
        nameLabel[p] = engine::Label::createWithSystemFont(nameText[p], "hpunk_0", 30, engine::Size(),
                                                           engine::TextHAlignment::Left, engine::TextVAlignment::Top);
        nameLabel[p]->setScale(px, py);
        // As a child of the panel the label appears and vanishes with the panel's scale. Its
        // position is in the panel's own units, so it takes no px or py.
        namePanel[p]->addChild(nameLabel[p], 0);
        nameLabel[p]->setColor(engine::Color3B(255, 255, 0));
    }
    for (int p = 1; p <= 3; ++p) nameLabel[p]->setPosition(110, 60);

    // Title: drops in from far above and rocks for ever.
    titleSprite = engine::Sprite::create(TitlePictureForLanguage(LanguageID));
    titleSprite->setPosition(390 * px, 15000 * py);
    addChild(titleSprite, 2);
    titleSprite->setScale(0.75f * px, 0.75f * py);
    // The drop and the rocking run side by side, since one changes the position and the other the
    // rotation. The drop ends after 1.0 s; each round of rocking takes 3.0 s.
    titleSprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.f), engine::MoveTo::create(1.0f, Vec2(390 * px, 900 * py + 2 * I5_Height))));
    titleSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(1.0f, -2), engine::RotateTo::create(1.0f, 2), engine::RotateTo::create(1.0f, 0))));

    // Home button, top left.
    homeButton = createSprite(this, "CS_home.png", Vec2(57.70536f * px, 956.236389f * py + 2 * I5_Height), 100);

    ListenForTouches(this);

    // Tall screens: the layer is squeezed and the background stretched to fill it.
    if (isIphone5) {
        // The background is a child of the squeezed layer, so both factors apply to it: 0.85 * 1.2
        // = 1.02, which makes up for the squeeze.
        setScaleY(0.85f);
        background->setScaleY(1.2f);
    }
    return true;
}

// --- timers ---

void SelectCharecter::ShowPopup(float) { demoClass::QIROPromotion_ShowMoreButton(); }

// The level scene is built when this timer fires, not at the tap, so WhichCharacter is already set
// by then.
void SelectCharecter::navigate(float) {
    Director::getInstance().replaceScene(TransitionRoundFade::create(0.5f, LevelScreen::createScene()));
}

void SelectCharecter::EnabledKeyBack(float) { ListenForKeys(this); }

void SelectCharecter::TouchOn(float) { Director::getInstance().getEventDispatcher().setEnabled(true); }

// This switches the director's dispatcher, not just this layer's listener, so the state carries
// over into the next scene until something enables it again.
void SelectCharecter::TouchOff() { Director::getInstance().getEventDispatcher().setEnabled(false); }

void SelectCharecter::SettouchEnableWithDuration(float seconds) {
    TouchOff();
    scheduleOnce(&SelectCharecter::TouchOn, seconds);
}

// --- input ---

engine::Sprite* SelectCharecter::tapArea(int character) const {
    // The number must be 1 to 3; slot 0 of characterSprite stays null.
    return character == 1 ? middleHitArea : characterSprite[character];
}

bool SelectCharecter::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The children's bounding boxes are in the layer's space. Converting the point first keeps the
    // hit tests right when the layer is squeezed.
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (background->getNumberOfRunningActions() > 0) return true;
    // Home: bounce and back to the main menu; input stays on.
    if (homeButton->getBoundingBox().containsPoint(touchPoint) && homeButton->getNumberOfRunningActions() == 0) {
        const float avg = AverageScale();
        // The bounce doubles as a guard: for its 0.4 s the button has a running action and a
        // further press on it is ignored.
        homeButton->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.9f * avg), engine::ScaleTo::create(0.2f, avg)));
        playEffect("Tap button.mp3");
        Director::getInstance().replaceScene(TransitionRoundFade::create(1.0f, MainScreen::createScene()));
    }
    // Claimed always, so every touch reaches the ended handler.
    return true;
}

void SelectCharecter::onTouchMoved(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
}

void SelectCharecter::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    const float avg = AverageScale();
    for (int n = 1; n <= 3; ++n) {
        if (!tapArea(n)->getBoundingBox().containsPoint(touchPoint)) continue;
        // A tap on one character starts the others' counts afresh.
        for (int other = 1; other <= 3; ++other)
            if (other != n) tapCount[other] = 0;
        // One pass shows the tapped character's panel and hides the other two, so no more than one
        // is visible.
        for (int p = 1; p <= 3; ++p) namePanel[p]->setScale(p == kCharacters[n].panel ? avg : 0.f);
        WhichCharacter = n;
        playEffect("name_sound1.mp3");
        playEffect("Tap button.mp3");
        // Taps on 1 and 1 confirm character 1. Taps on 1, 2 and 1 do not: the tap on 2 sets the
        // count of 1 back to 0, so the last tap brings it only to 1.
        if (++tapCount[n] == 2) {
            // Confirmed: nothing more is taken; the burst, then the level map.
            TouchOff();
            scheduleOnce(&SelectCharecter::navigate, kCharacters[n].leaveAfter);
            if (select_particle) select_particle->ResetParticle(false, characterSprite[n]->getPosition(), 0.2f);
        }
    }
    ENGINE_LOGD("SelectCharecter", "Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
}

void SelectCharecter::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != engine::kKeyBack) return;
    // The scene function is handed over uncalled; no main menu is built on this line itself.
    LeaveByBackKey(this, &MainScreen::createScene);
}
