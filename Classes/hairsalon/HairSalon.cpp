#include "hairsalon/HairSalon.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "frame/GoogleAnalytics.h"
#include "frame/SceneHelpers.h"
#include "frame/TransitionRoundFade.h"
#include "frame/demoClass.h"
#include "hairsalon/DefaultHairTable.h"
#include "hairsalon/HairSalonShared.h"
#include "hairsalon/HairSalonViewConfig.h"
#include "hairsalon/HairStrand.h"
#include "menus/LevelScreen.h"
#include "styling/MakeUp.h"

using engine::Sprite;
using engine::Vec2;
using namespace HairSalonShared;

namespace {

// The icons are created in this order, at these first places; ResetAllFlag then lays them out.
struct FirstPlace {
    int tool;
    Vec2 position;
};
const FirstPlace kCreationOrder[kTools] = {
    {kShampoo, {180, 216}}, {kTowel, {529, 125}},        {kShower, {887, 139}},   {kHairOil, {179, 224}},
    {kComb, {526, 127}},    {kDryer, {830, 127}},        {kScissors, {231, 108}}, {kTrimmer, {538, 122}},
    {kRazor, {848, 128}},   {kStraightener, {196, 111}}, {kCurler, {512, 116}},   {kSoftCurler, {857, 113}},
};

}  // namespace

// ------------------------------------------------------------------------------------------------
// Creation

engine::Scene* HairSalon::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(HairSalon::create());
    return scene;
}

// A layer whose init fails is released here and the caller gets nullptr. A good one is returned
// autoreleased, so it must be given an owner, as createScene does by adding it to the scene.
HairSalon* HairSalon::create() {
    auto* layer = new HairSalon();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool HairSalon::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float posx = POSX(), posy = POSY(), avg = AverageScale();

    // Analytics and the host's promotion: no home-screen popup, no more-games button here.
    addChild(GoogleAnalytics::create());
    GoogleAnalytics::sendScreen("Lumetta : HairSalon");
    demoClass::QIROPromotion_ShowHomeScreenPopup(false);
    demoClass::QIROPromotion_HideMoreButton();

    // Every visit starts from the default look; the salon never switches multi-touch back on.
    ClearLookState();
    demoClass::setMultiTouchOn(false);
    scheduleOnce(&HairSalon::Start_Vocal, 1.0f);

    Page = 1;
    BubbleTag = 5000;
    DropTag = 2000;
    isLoopSoundReady = true;
    // The per-strand storage holds kMaxStrands a layer; the layout table is clamped to it.
    FrontHairCount = std::clamp(HairSalonViewConfig::totalFrontHair(), 0, kMaxStrands);
    BackHairCount = std::clamp(HairSalonViewConfig::totalBackHair(), 0, kMaxStrands);
    isHintEnabled = true;

    // The room and the panel along the bottom.
    Background = createSprite(this, "HV_Background.png", Vec2(win.width / 2, win.height / 2), 0);
    ToolPanel = createSprite(this, "HV_Tool_Panel.png", Vec2(win.width / 2, 0), 6009);
    ToolPanel->setAnchorPoint(Vec2(0.5f, 0.f));

    // The face, in its own layer so the tall screen can squeeze it; later parts draw over earlier.
    CharacterLayer = engine::Layer::create();
    addChild(CharacterLayer, 1);
    auto facePart = [this](const char* picture, const char* key) {
        return createSprite(CharacterLayer, CharacterPicture(picture), HairSalonViewConfig::PositionOfObject(key), 1);
    };
    EyeWhite = facePart("HV_Character_EyeWhitePart%d.png", "Character_EyeWhitePart");
    EyeLens1 = facePart("HV_Character_EyeLance%d.png", "Character_EyeLance1");
    EyeLens2 = facePart("HV_Character_EyeLance%d.png", "Character_EyeLance2");
    EyeLens2->setScaleX(-posx);
    Body = facePart("HV_Character_Body%d.png", "Character_Body");
    Body->setScaleY(posy * 0.9f);
    EyeBrow = facePart("HV_Eyebrow_Normal%d.png", "Character_EyeBrow");
    Lips = facePart("HV_Lips_Normal%d.png", "Character_Lips");
    EyeLash = facePart("HV_Character_eyelash%d.png", "Character_EyeLash");
    EyeLid = facePart("HV_Character_openEye%d.png", "Character_EyeAnimation");

    // Water drops and foam bubbles, each kind sharing one picture.
    WaterBatch = engine::SpriteBatchNode::create("HV_sprywater.png", 500);
    WaterBatch->setPosition(Vec2());
    addChild(WaterBatch, 6002);
    BubbleBatch = engine::SpriteBatchNode::create("HV_ShampooBubble.png", 500);
    BubbleBatch->setPosition(Vec2());
    addChild(BubbleBatch, 6003);

    // Page arrows; there is no page before the first.
    NextArrow = createSprite(this, "HV_Next_Button.png", Scaled(718, 75), 6011);
    PrevArrow = createSprite(this, "HV_Prev_Button.png", Scaled(50, 75), 6011);
    PrevArrow->setVisible(false);

    // A shadow under every tool icon, placed by ResetAllFlag.
    for (int t = 1; t <= kTools; ++t) {
        ToolShadow[t] = createSprite(this, "HV_Panel_Tool_Shadow1.png", Scaled(17445550, 200), 6009);
        ToolShadow[t]->setVisible(false);
    }

    // The tool icons; page 1 shows the first three.
    for (const FirstPlace& place : kCreationOrder) {
        Sprite* icon = createSprite(this, kToolIcons[place.tool].picture, Scaled(place.position), 6010);
        if (place.tool == kShower) icon->setAnchorPoint(Vec2(0.7f, 0.85f));
        icon->setVisible(place.tool == kShampoo || place.tool == kTowel || place.tool == kShower);
        Tool[place.tool] = icon;
    }

    // The hint hand, invisible until the hint timer shows it.
    HintHand = createSprite(this, "HV_HairSalonHand.png", Scaled(380, 387), 6013);
    HintHand->setScale(0.7f * posx, 0.7f * posy);
    HintHand->setRotation(20.f);
    HintHand->setOpacity(0);

    // Colour bottles: an untinted base under a tinted part, with a shadow; pages 5 and 6.
    for (int k = 1; k <= kBottles; ++k) {
        BottleShadow[k] = createSprite(this, "HV_Panel_Tool_Shadow.png", Scaled(17445550, 216), 6009);
        BottleShadow[k]->setVisible(false);
        const Vec2 hidden(627 * posx, 113 * posy - 500);
        ColorBottle[k] = createSprite(this, "HV_Color_Bottle_Part2.png", hidden, 6011);
        ColorBottleBase[k] = createSprite(this, "HV_Color_Bottle_Part1.png", hidden, 6010);
        for (Sprite* part : {ColorBottle[k], ColorBottleBase[k]}) {
            part->setScale(0.75f * posx, 0.75f * posy);
            part->setVisible(false);
        }
        ColorBottle[k]->setColor(kBottleSlots[k].colour);
    }

    // The probe the tools size and move for their overlap tests; drawn under the room, unseen.
    TouchProbe = createSprite(this, "HV_Black_Dot.png", Scaled(650, 100), -1000);

    // Follow sprites that trail the finger while their tool works.
    ShampooHand = createSprite(this, "HV_ShampooHand.png", Scaled(65445552, 100), 6013);
    TowelOnFace = createSprite(this, "HV_Towel_On_Face.png", Scaled(65445552, 100), 6013);
    ShowerHead = createSprite(this, "SV_Panel_Shower_Use.png", Scaled(65445552, 100), 6013);
    ShowerHead->setAnchorPoint(Vec2(1.f, 0.3f));

    // Spray, air and sparkle, parked until their tool moves them into place.
    ShowerParticle =
        engine::ParticleSystem::create((isIphone || isIphone5) ? "ShowerI5.plist" : "shower_view1_particle.plist");
    ShowerParticle->setPosition(Scaled(65445552, 100));
    ShowerParticle->setScale(avg);
    addChild(ShowerParticle, 6012);
    DryerParticle = engine::ParticleSystem::create("drier.plist");
    MagicParticle = engine::ParticleSystem::create("magic.plist");
    for (engine::ParticleSystem* system : {DryerParticle, MagicParticle}) {
        system->setPosition(Scaled(65445552, 1005445));
        system->setScale(posx, posy);
        addChild(system, 6010);
    }

    // The strands: front ones over the face, back ones between the room and the face, each nudged
    // from its table root for the tall layout.
    for (int i = 0; i < FrontHairCount; ++i) {
        Vec2 p = HairSalonViewConfig::PositionOfFrontHair(i);
        p.y -= 27 * posy;
        if (p.y > 818 * posy) {
            p.y -= 7 * posy;
            p.x -= 7 * posx;
        }
        if (p.y > 762 * posy && p.x > 475 * posy) p.y -= 7 * posy;
        if (isIphone5) {
            if (i < 30) p.y += 15 * posy;
            if (i > 60) p.y -= 15 * posy;
            if (p.y > 660 * posy) p.y -= 65 * posy;
            if (p.x > 477.45f * posy) p.x += 7 * posx;
        } else {
            if (p.y <= 730 * posy && p.x < 225 * posx) p.x += 5 * posy;
            if (p.y <= 730 * posy && p.x > 525 * posx) p.x -= 7 * posy;
            if (p.y > 730 * posy) {
                p.y -= 20 * posy;
                p.x += 5 * posy;
            }
        }
        Sprite* strand = createSprite(this, HairStrand::Picture(HairStrand::kStraight, 1), p, 2);
        strand->setAnchorPoint(Vec2(0.5f, HairStrand::kFrontAnchorY));
        strand->setColor(engine::Color3B(255, 255, 0));
        FrontHair[i] = strand;
        isFrontHairStraight[i] = HairStrand::kStraight;
    }
    for (int j = 0; j < BackHairCount; ++j) {
        Vec2 p = HairSalonViewConfig::PositionOfBackHair(j);
        if (p.y > 762 * posy && p.x > 475 * posy) p.y -= 7 * posy;
        if (isIphone5) {
            if (p.y < 450 * posy) p.y += 35 * posy;
            if (p.y > 720 * posy) p.y -= 67 * posy;
            if (p.y > 660 * posy) p.y -= 98 * posy;
        } else {
            if (p.x > 516.78f * posx) p.x -= 45 * posx;
            if (p.x < 450 * posx) p.x += 20 * posx;
            if (p.y > 715 * posy && p.x < 472.85f * posx) p.y -= 20 * posy;
            if (p.x > 454.88f * posy && p.y < 511 * posx) p.x -= 20 * posy;
            if (p.y > 798.53f * posy) p.y -= 20 * posy;
        }
        Sprite* strand = createSprite(this, HairStrand::Picture(HairStrand::kStraight, 1), p, 0);
        strand->setAnchorPoint(Vec2(0.5f, HairStrand::kBackAnchorY));
        strand->setColor(engine::Color3B(255, 255, 0));
        BackHair[j] = strand;
        isBackHairStraight[j] = HairStrand::kStraight;
    }

    schedule(&HairSalon::Random_Animation, 3.0f);
    ResetAllFlag();
    // Blown once from above the head: what stays of it is the front strands' depth order.
    BlowerMethod(Scaled(283, 1003));

    // The shampoo is chosen at entry.
    isShampoo = true;
    Tool[kShampoo]->runAction(Wiggle());
    Tool[kShampoo]->runAction(engine::MoveBy::create(0.3f, Vec2(0, posy)));
    Tool[kShampoo]->setAnchorPoint(Vec2(0.5f, 0.3f));
    ToolShadow[kShampoo]->setVisible(false);

    schedule(&HairSalon::ShowHint, 6.0f);
    ShowHint();
    SetDefaultHait();

    // Home and next buttons.
    HomeButton = createSprite(this, "Setting_2_1.png", Scaled(70, 956.24f), 1000);
    NextButton = createSprite(this, "setting_next.png", Scaled(700.45f, 956.24f), 1000);
    Check_Shadow();

    // The tall screen squeezes the face and the buttons towards the window's middle line.
    if (isIphone5) {
        CharacterLayer->setScaleY(0.8f);
        HomeButton->setScaleY(0.8f);
        NextButton->setScaleY(0.8f);
    }

    scheduleOnce(&HairSalon::EnabledKeyBack, 1.0f);

    // One finger at a time; a cancelled touch ends like a lifted one, so no loop sound, shut eyes,
    // hidden button or fluttering strand outlives it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchesBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchesMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchesEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchesEnded(t, e); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// ------------------------------------------------------------------------------------------------
// Entry, exits, sounds

void HairSalon::Start_Vocal(float) { PlayEffect("IT'S TIME FOR THE HAIR TREATMENT.mp3"); }

void HairSalon::Tap_Sound() { TapSound(); }

// Reached by timer half a second after a button press, with the next button's opacity as the
// message: still 255 means next was pressed and leads to MakeUp; 254, set by the home press, leads
// to LevelScreen.
void HairSalon::replaceScene(float) {
    engine::AudioEngine::getInstance().stopAllEffects();
    engine::Director& director = engine::Director::getInstance();
    if (NextButton->getOpacity() == 255) {
        // Takes the button below the 255 that onTouchesBegan asks for, so presses during the fade
        // are ignored.
        NextButton->setOpacity(253);
        director.replaceScene(TransitionRoundFade::create(1.0f, MakeUp::createScene()));
    } else {
        director.replaceScene(TransitionRoundFade::create(1.5f, LevelScreen::createScene()));
    }
}

void HairSalon::EnabledKeyBack(float) { ListenForKeys(this); }

void HairSalon::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != engine::kKeyBack) return;
    LeaveByBackKey(this, &LevelScreen::createScene);
}

// ------------------------------------------------------------------------------------------------
// Default hair

void HairSalon::SetDefaultHait() {
    const float posy = POSY();
    // Rows exist for the shipped layout's strands; a smaller table takes the rows it has strands
    // for, a larger one leaves its extra strands as created.
    auto apply = [posy](Sprite* strand, int& style, const DefaultHairRow& row) {
        // Remains only when the character is not 1, 2 or 3; otherwise the second pass replaces it.
        strand->setColor(DefaultHair::kRowColour);
        strand->setRotation(row.rotation);
        strand->setScaleY(row.length * posy);
        style = row.style;
    };
    // With 100 front strands the first 100 rows are used; with 140, strands 128 to 139 keep full
    // length, the straight style and the direction given by the blow in init.
    const int frontRows = std::min(FrontHairCount, DefaultHair::kFrontRows);
    const int backRows = std::min(BackHairCount, DefaultHair::kBackRows);
    for (int i = 0; i < frontRows; ++i) apply(FrontHair[i], isFrontHairStraight[i], DefaultHair::kFront[i]);
    for (int j = 0; j < backRows; ++j) apply(BackHair[j], isBackHairStraight[j], DefaultHair::kBack[j]);

    const bool knownCharacter = WhichCharacter >= 1 && WhichCharacter <= 3;
    const engine::Color3B colour = DefaultHair::CharacterColour(WhichCharacter);
    auto dress = [&](Sprite* strand, int style) {
        if (knownCharacter) strand->setColor(colour);
        // A style without a picture leaves the strand with the one it has.
        if (const char* picture = HairStrand::Picture(style, 1)) strand->setTexture(picture);
    };
    for (int i = 0; i < FrontHairCount; ++i) dress(FrontHair[i], isFrontHairStraight[i]);
    for (int j = 0; j < BackHairCount; ++j) dress(BackHair[j], isBackHairStraight[j]);
    // Gives the first comb or towel stroke a correct base to turn from.
    SetPreviousRotation();
}
