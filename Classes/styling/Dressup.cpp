#include "styling/Dressup.h"

#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "frame/GoogleAnalytics.h"
#include "frame/ParticleSetup.h"
#include "frame/SceneHelpers.h"
#include "frame/demoClass.h"
#include "menus/LevelScreen.h"
#include "styling/HueSlider.h"
#include "styling/StylingPlay.h"

using engine::Sprite;
using engine::Vec2;

engine::Scene* Dressup::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Dressup* layer = Dressup::create()) scene->addChild(layer);
    return scene;
}

Dressup* Dressup::create() {
    auto* layer = new Dressup();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool Dressup::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    mainTag = 1;

    // Analytics and the host's promotion: no home-screen popup, no more-games button here.
    addChild(GoogleAnalytics::create(), 0);
    GoogleAnalytics::sendScreen("Lumetta : Dressup");
    demoClass::QIROPromotion_ShowHomeScreenPopup(false);
    demoClass::QIROPromotion_HideMoreButton();
    scheduleOnce(&Dressup::Start_Vocal, 1.0f);

    // The celebration layer of the item bursts and the finale.
    particleLayer = ParticleSetup::create();
    if (particleLayer) addChild(particleLayer, 10000);

    // The dressing room, stretched to the window; also the thumbnails' busy marker.
    background = createSprite(this, "Dressup_view_Background.png", Vec2(win.width / 2, win.height / 2), 0);

    // Her, in the look the state holds; the iris rests where the build put it.
    BuildStyledFigure(this, Vec2(384 * POSX(), 512 * POSY()), figure, StyledFigureVariant::Dressup);
    irisRestPosition = figure.eyeColorSprite->getPosition();

    buildMainPanel();
    buildSubPanel();
    buildButtons();
    buildSlider();
    scheduleOnce(&Dressup::EnabledKeyBack, 1.0f);

    // The tall screen squeezes the layer; the room stretches back to cover the window.
    if (isIphone5) {
        setScaleY(0.85f);
        background->setScaleY(1.25f);
    }
    ListenForTouches(this);
    return true;
}

void Dressup::buildButtons() {
    // Done and next share the top right corner; next waits at scale 0 for the finale.
    const float top = 970 * POSY() + 2 * I5_Height;
    doneButton = createSprite(this, "setting_done.png", Vec2(705 * POSX(), top), 7);
    homeButton = createSprite(this, "Setting_2_1.png", Vec2(50 * POSX(), top), 7);
    nextButton = createSprite(this, "setting_next.png", Vec2(705 * POSX(), top), 7);
    nextButton->setScale(0);
}

void Dressup::buildSlider() {
    // Upright at the left, beside the category panel.
    hueSlider = AddHueSlider(this, 200, [this](engine::Slider* sender, float value) { valueChanged(sender, value); });
}

void Dressup::Start_Vocal(float) { PlayEffectOnce("IT'S TIME FOR DRESS UP.mp3"); }

void Dressup::EnabledKeyBack(float) { ListenForKeys(this); }

void Dressup::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != engine::kKeyBack) return;
    LeaveByBackKey(this, &LevelScreen::createScene);
}

void Dressup::Tap_Sound() { TapSound(); }

void Dressup::DressTap_Sound() { PlayEffectOnce("dress up tap.mp3"); }

void Dressup::Touch_Enable() { engine::Director::getInstance().getEventDispatcher().setEnabled(true); }

void Dressup::Touch_Disable() { engine::Director::getInstance().getEventDispatcher().setEnabled(false); }

void Dressup::Entry_Sound() { PlayEffectOnce(""); }
