#include "styling/MakeUp.h"

#include <cstdio>
#include <string>

#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Slider.h"
#include "frame/Globals.h"
#include "frame/GoogleAnalytics.h"
#include "frame/ParticleSetup.h"
#include "frame/SceneHelpers.h"
#include "frame/SpriteWithHue.h"
#include "frame/demoClass.h"
#include "menus/LevelScreen.h"
#include "styling/HueSlider.h"
#include "styling/StyledFigure.h"
#include "styling/StylingPlay.h"

ParticleSetup* particle = nullptr;

using engine::Sprite;
using engine::Vec2;

namespace {

// Where the eye shadow of each item sits on the face (index by item; 0 is the hidden default's).
const Vec2 kShadowPositions[MakeUp::kMaxItems + 1] = {
    {393, 579}, {390, 580}, {390, 583}, {389, 581}, {388, 580}, {390, 584},
    {388, 580}, {390, 583}, {390, 583}, {390, 583}, {390, 583},
};

// The twelve tool icons: position on the tool panel.
const Vec2 kToolPositions[MakeUp::kCategories + 1] = {
    {},         {247, 95}, {528, 74},  {215, 145}, {530, 102}, {249, 139}, {491, 131},
    {601, 152}, {216, 95}, {531, 126}, {626, 126}, {222, 131}, {528, 94},
};

const int kItemCounts[MakeUp::kCategories + 1] = {0, 9, 10, 9, 10, 10, 10, 10, 10, 10, 0, 10, 10};

}  // namespace

Vec2 MakeUp::shadowPosition(int item) { return kShadowPositions[(item >= 1 && item <= kMaxItems) ? item : 0]; }

engine::Scene* MakeUp::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MakeUp* layer = MakeUp::create()) scene->addChild(layer);
    return scene;
}

MakeUp* MakeUp::create() {
    auto* layer = new MakeUp();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

MakeUp::~MakeUp() {
    if (particle && particle->getParent() == this) particle = nullptr;
}

int MakeUp::doneIndex(int category) {
    if (category == kLipGloss) return 11;
    return category < kLipGloss ? category - 1 : category - 2;
}

bool MakeUp::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();

    // Analytics and the host's promotion: no home-screen popup, no more-games button here.
    addChild(GoogleAnalytics::create(), 0);
    GoogleAnalytics::sendScreen("Lumetta : MakeUp");
    demoClass::QIROPromotion_ShowHomeScreenPopup(false);
    demoClass::QIROPromotion_HideMoreButton();
    mainTag = 1;

    // The celebration layer of the item bursts and the completion burst.
    particle = ParticleSetup::create();
    if (particle) addChild(particle, 10000);

    // The backdrop, stretched to the window.
    background = createSprite(this, "makeup_view_Background.png", Vec2(win.width / 2, win.height / 2), 0);
    scheduleOnce(&MakeUp::Start_Vocal, 1.0f);

    // The face close-up and its layers, rebuilt from the look state.
    characterSprite = createSprite(this, NumberedPicture("makeup_view_character_%d.png", WhichCharacter),
                                   Vec2(win.width / 2, win.height / 2), 1);
    buildFace();
    buildToolPanel();
    buildSubPanel();
    // The hue slider at the left edge; its callback comes last, so building it cannot write the
    // slider's 0.2 over a hue the look state holds.
    hueSlider = AddHueSlider(this, 100, [this](engine::Slider* sender, float value) { valueChanged(sender, value); });

    // Home and next.
    homeButton = createSprite(this, "Setting_2_1.png", Vec2(60 * POSX(), 975 * POSY() + 2 * I5_Height), 60);
    nextButton = createSprite(this, "setting_next.png", Vec2(555 * POSX(), 975 * POSY() + 2 * I5_Height), 60);
    scheduleOnce(&MakeUp::EnabledKeyBack, 1.0f);

    // The tall screen squeezes the layer; the backdrop stretches back to cover the window.
    if (isIphone5) {
        setScaleY(0.85f);
        background->setScaleY(1.25f);
    }
    ListenForTouches(this);
    return true;
}

void MakeUp::buildFace() {
    Sprite* face = characterSprite;
    // A layer shown only while its item is worn; bare, it holds the character's own number.
    auto whileWorn = [face](auto make, const char* format, int item, Vec2 at) {
        auto* layer = make(face, NumberedPicture(format, item ? item : WhichCharacter), at, 1);
        layer->setVisible(item != 0);
        return layer;
    };
    // 1-2. Eye whites and irises behind the face, which has the eye openings.
    eyeBackSprite =
        createSprite(face, NumberedPicture("makeup_view_character%d_eye_back.png", WhichCharacter), Vec2(390, 559), -1);
    eyeColorSprite =
        createSprite(face,
                     SetEyeColor ? NumberedPicture("makeup_view_Eyecolor_%d.png", SetEyeColor)
                                 : NumberedPicture("makeup_view_character_%d_defualt_eye_color.png", WhichCharacter),
                     Vec2(390, 559), -1);

    // 3. Eye shadow: hidden item 1 when none is worn; an item sits at its own place.
    eyeShadowSprite = createSprite(
        face, NumberedPicture("makeup_view_Eye_shadow_%d.png", SetEyeShadow ? SetEyeShadow : 1), Vec2(393, 579), 1);
    eyeShadowSprite->setVisible(SetEyeShadow != 0);
    if (SetEyeShadow) eyeShadowSprite->setPosition(shadowPosition(SetEyeShadow));

    // 4. Eyeliner.
    eyeLinerSprite = createSprite(face,
                                  SetEyeLiner ? NumberedPicture("makeup_view_EyeLiner_%d.png", SetEyeLiner)
                                              : std::string("makeup_view_up_eye_liner.png"),
                                  Vec2(390, 560), 1);
    eyeLinerSprite->setVisible(SetEyeLiner != 0);

    // 5. Plain lashes: a chosen style drawn black, else the character's own, hidden under a colour.
    if (SetEyeLash) {
        eyeLashSprite =
            createSprite(face, NumberedPicture("Makeup_character_Eyelash_%d.png", SetEyeLash), Vec2(391, 574), 1);
        eyeLashSprite->setColor(engine::Color3B(0, 0, 0));
    } else {
        eyeLashSprite = createSprite(face, NumberedPicture("Makeup_character_defualt_%d_Eyelash.png", WhichCharacter),
                                     Vec2(391, 574), 1);
        eyeLashSprite->setVisible(SetEyeLashColor == 0);
    }

    // 6. Tinted lashes: the last style chosen, in the colour's row; a colour chosen before any
    // style has no style picture, so the "up" lash takes the tint.
    if (SetEyeLashColor) {
        const int style = TintedLashStyle();
        eyeLashColorSprite = createSprite(face,
                                          style ? NumberedPicture("Makeup_character_Eyelash_%d.png", style)
                                                : std::string("Makeup_character_up_eye_lash.png"),
                                          Vec2(391, 574), 1);
        eyeLashColorSprite->setColor(EyeLashTint(SetEyeLashColor));
    } else {
        eyeLashColorSprite = createSprite(face, "Makeup_character_up_eye_lash.png", Vec2(391, 574), 1);
        eyeLashColorSprite->setVisible(false);
    }

    // 7. Eyebrows.
    eyeBrowSprite = createSprite(face,
                                 SetEyeBrow ? NumberedPicture("makeup_view_EyeBrow_%d.png", SetEyeBrow)
                                            : NumberedPicture("makeup_view_EyeBrow_defualt_%d.png", WhichCharacter),
                                 Vec2(394, 609), 1);

    // 8-9. Lipstick and gloss.
    lipsSprite = whileWorn(createSpriteWithHue, "Makeup_character_lip_%d.png", SetLips, Vec2(387, 407));
    lipsGlowSprite = createSprite(face, "Makeup_character_glow_lips.png", Vec2(387, 407), 1);
    lipsGlowSprite->setVisible(SetLipsGlow != 0);

    // 10. Blush.
    blushSprite = whileWorn(createSprite, "makeup_view_blush_%d.png", SetBlush, Vec2(387, 482));

    // 11-13. Hair, earrings and crown, with the hues they were given.
    hairSprite = createSpriteWithHue(face,
                                     SetHair ? NumberedPicture("Makeup_character_hair_%d.png", SetHair)
                                             : NumberedPicture("Makeup_character_defualt_hair_%d.png", WhichCharacter),
                                     Vec2(388, 446), 1);
    earRingSprite = whileWorn(createSpriteWithHue, "makeup_view_Earring_%d.png", SetEarRing, Vec2(389, 398));
    crownSprite = whileWorn(createSpriteWithHue, "makeup_view_crown_%d.png", SetCrown, Vec2(402, 786));
    if (HairColor != 0) hairSprite->setHue(HairColor);
    if (EarRingColor != 0) earRingSprite->setHue(EarRingColor);
    if (CrownColor != 0) crownSprite->setHue(CrownColor);
}

void MakeUp::buildToolPanel() {
    toolPanel = createSprite(this, "Makeup_panel.png", Vec2(384 * POSX(), 77 * POSY() - 2 * I5_Height), 7);
    const engine::Size panel = toolPanel->getContentSize();
    toolPrevArrow = createSprite(toolPanel, "Makeup_previous_button.png", Vec2(50, panel.height / 2), 5);
    toolPrevArrow->setOpacity(155);
    toolNextArrow = createSprite(toolPanel, "Makeup_next_arrow.png", Vec2(panel.width - 50, panel.height / 2), 5);
    toolNextArrow->setOpacity(255);

    // The icons wait at scale 0 until their page shows; the first page holds icons 1 and 2.
    for (int i = 1; i <= kCategories; ++i) {
        toolIcon[i] = createSprite(toolPanel, NumberedPicture("Makeup_PanelTool_%d.png", i), kToolPositions[i], 2);
        toolIcon[i]->setScale(0);
    }

    // Brushes and pencils on the eyebrow, eyeliner, eye-shadow and blush tools.
    auto decorate = [](Sprite* icon, const char* file, float x, float y) {
        return createSprite(icon, file, Vec2(x, y), 2);
    };
    const engine::Size brow = toolIcon[3]->getContentSize(), line = toolIcon[4]->getContentSize(),
                       shade = toolIcon[5]->getContentSize(), blush = toolIcon[8]->getContentSize();
    eyeBrowBrush = decorate(toolIcon[3], "eye_brow_moving_tool.png", brow.width + 40, brow.height / 2);
    eyeLinerBrush = decorate(toolIcon[4], "eye_liner_brush.png", line.width + 40, line.height / 1.5f);
    eyeShadowBrush = decorate(toolIcon[5], "eye_shadow_brush.png", shade.width - 20, shade.height / 2);
    blushBrush1 = decorate(toolIcon[8], "blush_brush_1.png", blush.width, blush.height / 2);
    blushBrush2 = decorate(toolIcon[8], "blush_brush_2.png", blush.width + 50, blush.height / 2);
    toolIcon[1]->setScale(1.0f);
    toolIcon[2]->setScale(1.0f);
}

void MakeUp::buildSubPanel() {
    subPanel = createSprite(this, "Makeup_Subpanel.png", Vec2(670 * POSX(), 586 * POSY()), 5);
    subUpArrow = createSprite(subPanel, "Dressup_view_Main_up_arrow.png", Vec2(132, 765), 5);
    subUpArrow->setOpacity(155);
    subDownArrow = createSprite(subPanel, "Dressup_view_Main_down_arrow.png", Vec2(132, 90), 5);
    subDownArrow->setOpacity(255);

    // All 108 thumbnails now, parked at scale 0; the panel pages by scaling them.
    for (int c = 1; c <= kCategories; ++c) {
        itemCount[c] = kItemCounts[c];
        for (int k = 1; k <= itemCount[c]; ++k) {
            char name[64];
            std::snprintf(name, sizeof name, "Makeup_view_%d_thumb_%d.png", c, k);
            thumb[c][k] = createSprite(subPanel, name, Vec2(100000, 100000), 2);
            thumb[c][k]->setScale(0);
            thumb[c][k]->setOpacity(255);
        }
    }
    for (int k = 1; k <= 3; ++k) thumb[mainTag][k]->setScale(1.0f);
    SetSubpanel();
}

void MakeUp::Start_Vocal(float) {
    PlayEffectOnce(engine::random32() % 2 == 0 ? "IT;S MAKE UP TIME.mp3"
                                               : "I WANT TO LOOK BEAUTIFUL CAN YOU HELP FOR MAKE UP .mp3");
}

void MakeUp::EnabledKeyBack(float) { ListenForKeys(this); }

void MakeUp::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != engine::kKeyBack) return;
    LeaveByBackKey(this, &LevelScreen::createScene);
}

void MakeUp::Tap_Sound() { TapSound(); }

void MakeUp::Touch_Enable() { engine::Director::getInstance().getEventDispatcher().setEnabled(true); }

void MakeUp::Touch_Disable() { engine::Director::getInstance().getEventDispatcher().setEnabled(false); }

void MakeUp::Entry_Sound() { PlayEffectOnce(""); }
