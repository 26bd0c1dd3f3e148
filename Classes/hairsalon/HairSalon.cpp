/*
 * Runs a scene in which a finger works on a character's hair with a tool or dye chosen from a
 * paged panel. A tap on the panel clears the old choice through ResetAllFlag and sets one
 * selection flag; a later drag finds that flag in kToolSteps and calls the tool's method with the
 * finger's position. The hairstyle lives in the strand sprites themselves (rotation, scale, tint,
 * picture, visibility), with style numbers and last rotations in parallel arrays. A panel item
 * counts as chosen while it has running actions, which both the tap test and the shadows rely on.
 * Lifting the finger stops the loop sound, restores the face and decides whether the touch was a
 * tap.
 */
#include "hairsalon/HairSalon.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/base/Rect.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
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
#include "hairsalon/HairSalonViewConfig.h"
#include "hairsalon/HairStrand.h"
#include "menus/LevelScreen.h"
#include "styling/MakeUp.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

// --- the panel's fixed layout (design units) ---

constexpr int kTools = 12;
constexpr int kBottles = 12;
constexpr int kPages = 6;

// The values index kToolIcons, Tool and ToolShadow and are the cases of ToolFlag, so a new or
// moved tool must change in all of them together. kShampoo must stay first and kRazor last,
// because ToolFlag asserts that range.
enum ToolNumber {
    kShampoo = 1, kTowel, kShower, kHairOil, kComb, kDryer, kScissors, kTrimmer, kStraightener,
    kCurler, kSoftCurler, kRazor,
};

// Slots and shifts are in design units; the code multiplies them by POSX and POSY when it places
// the sprites.
struct ToolIcon {
    const char* picture;
    Vec2 slot;          // where the icon stands on its page
    float shadowShift;  // the shadow sits this far left of the icon
};

// Index 1..12 by tool number.
const ToolIcon kToolIcons[kTools + 1] = {
    {nullptr, {}, 0},
    {"HV_Panel_ShampooBottle.png", {123, 125}, 0},
    {"HV_Panel_Towel.png", {380, 100}, 0},
    {"HV_Panel_Shower.png", {600, 230}, 10},
    {"HV_Panel_Hairoil.png", {370, 125}, 0},
    {"HV_Panel_Comb.png", {580, 100}, 0},
    {"HV_Panel_Dryer.png", {180, 50}, 0},
    {"HV_Panel_Scissor.png", {200, 125}, 20},
    {"HV_Panel_Trimmer.png", {390, 120}, 20},
    {"HV_Panel_Straightner.png", {400, 130}, 0},
    {"HV_Panel_Curlytool.png", {175, 120}, 0},
    {"HV_Panel_SoftCurly.png", {590, 115}, 0},
    {"HV_ToolRazor.png", {600, 120}, 10},
};

// The icons are created in this order, at these first places; ResetAllFlag then lays them out.
struct FirstPlace {
    int tool;
    Vec2 position;
};
// Holds a row for each tool number, since init fills Tool from this list alone and ResetAllFlag
// then walks Tool from 1 to 12 without a null test.
const FirstPlace kCreationOrder[kTools] = {
    {kShampoo, {180, 216}},  {kTowel, {529, 125}},        {kShower, {887, 139}},
    {kHairOil, {179, 224}},  {kComb, {526, 127}},         {kDryer, {830, 127}},
    {kScissors, {231, 108}}, {kTrimmer, {538, 122}},      {kRazor, {848, 128}},
    {kStraightener, {196, 111}}, {kCurler, {512, 116}},   {kSoftCurler, {857, 113}},
};

// The colour does double duty: init tints the bottle with it, and choosing the bottle reads that
// tint back as the dye for ColorMethod.
struct Bottle {
    engine::Color3B colour;
    Vec2 slot;
};
// Row 0 is filler so that a bottle's number is its index. Rows 1 to 6 and 7 to 12 use the same six
// slots, which works because the two groups stand on different pages and hidden bottles refuse
// taps.
const Bottle kBottleSlots[kBottles + 1] = {
    {{}, {}},
    {{135, 206, 250}, {120, 120}}, {{184, 134, 111}, {240, 120}}, {{138, 243, 26}, {340, 120}},
    {{218, 112, 214}, {440, 120}}, {{26, 159, 202}, {540, 120}},  {{6, 68, 185}, {640, 120}},
    {{255, 0, 0}, {120, 120}},     {{0, 255, 0}, {240, 120}},     {{0, 0, 255}, {340, 120}},
    {{0, 0, 0}, {440, 120}},       {{255, 255, 255}, {540, 120}}, {{166, 166, 166}, {640, 120}},
};

// Pages 1 to 4 show three icons, pages 5 and 6 six bottles; the first item listed is the
// page's default.
struct PageContent {
    // Tells whether the items are bottle numbers or tool numbers; both run from 1 to 12, so the
    // number alone would not say.
    bool bottles;
    std::vector<int> items;
};
// Row 0 is an empty filler. ShowPage and SelectPageDefault turn away pages outside 1 to 6 before
// indexing, and the latter takes the front item, so a page added here needs at least one.
const PageContent kPageContents[kPages + 1] = {
    {false, {}},
    {false, {kShampoo, kTowel, kShower}},
    {false, {kDryer, kHairOil, kComb}},
    {false, {kScissors, kTrimmer, kRazor}},
    {false, {kCurler, kStraightener, kSoftCurler}},
    {true, {1, 2, 3, 4, 5, 6}},
    {true, {7, 8, 9, 10, 11, 12}},
};

// Where the follow sprites wait while their tool is not in the finger.
const Vec2 kShampooHandPark(645564, 564564);
// The parking places are used raw, without Scaled; they need only lie far outside the screen, so
// that a parked sprite is not seen.
const Vec2 kTowelPark(64445564, 5645464);
const Vec2 kShowerHeadPark(4545, 564564);
const Vec2 kShowerParticlePark(545, 5645464);
const Vec2 kDryerParticlePark(4545, 564564);
const Vec2 kMagicParticlePark(4545, 564564);
// Parking the probe also keeps its box away from the strands between touches.
const Vec2 kTouchProbePark(454564, 5454);
const Vec2 kHintHandPark(4545654, 564654);

// The shower's drops vanish once they reach the face (design units, unscaled).
const engine::Rect kFaceRect(230, 574, 308, 80);

constexpr float kDegreesPerRadian = 57.29578f;

// --- small helpers ---

unsigned PlayEffect(const char* file, bool loop = false) {
    // The returned id matters for loops: StartLoopSound keeps it so that the sound can be stopped
    // later. One-shot callers drop it.
    return engine::AudioEngine::getInstance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

// A per-character picture: "%d" becomes the chosen character.
std::string CharacterPicture(const char* format) {
    // The format must hold exactly one %d. With character 2, "Lips_Blow_%d1.png" becomes
    // "Lips_Blow_21.png". A name longer than 127 characters would be cut short by snprintf.
    char name[128];
    std::snprintf(name, sizeof name, format, WhichCharacter);
    return name;
}

Vec2 Scaled(float x, float y) { return Vec2(x * POSX(), y * POSY()); }
Vec2 Scaled(const Vec2& p) { return Scaled(p.x, p.y); }

// Random fractions: durations divide by 2^32 - 1 (so 1 can be drawn), positions and sizes by
// 2^32.
float DurationFraction() { return static_cast<float>(engine::random32() / 4294967295.0); }
// The division is done in double, but the largest draws still round up to 1 in the cast to float,
// so callers must accept 1 as well as 0.
float PositionFraction() { return static_cast<float>(engine::random32() / 4294967296.0); }

// The wiggle of a chosen panel item, forever.
engine::Action* Wiggle() {
    // Because the action does not end by itself, the item keeps a running action until
    // ResetAllFlag stops it. That is how the tap test and Check_Shadow recognise the chosen item.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(1.0f, -10.f), engine::RotateTo::create(1.0f, 10.f), nullptr));
}

// The length a cut at the point leaves, in units of the full strand: the distance from the root
// in whole design units over the picture's height.
float CutFraction(const Sprite* strand, const Vec2& point) {
    // A finger 150.7 units from the root of a strand 300 high gives 150 / 300 = 0.5. The content
    // height is the unscaled picture's, so the result can be compared with a scale.
    return std::trunc(strand->getPosition().distance(point)) / strand->getContentSize().height;
}

bool LongerThanFifth(const Sprite* strand) {
    // The comparison is made in double on purpose of the limit: with POSY at 1, a strand scaled to
    // 0.2f is stored as about 0.200000003 and therefore still counts as longer than a fifth.
    return static_cast<double>(strand->getScaleY()) > 0.2 * static_cast<double>(POSY());
}

// Removed children of a batch, taken from a snapshot so removal does not disturb the walk.
std::vector<engine::RefPtr<Node>> Snapshot(Node* parent) {
    // The RefPtrs hold a reference to each child, so a node removed from its parent during the
    // walk stays valid until the snapshot goes.
    return std::vector<engine::RefPtr<Node>>(parent->getChildren().begin(), parent->getChildren().end());
}

// The touch-moved dispatcher's table: the selected tool's flag, its first-use flag and voice clip,
// its loop sound and its method. The shampoo, the towel and the shower speak before they act.
struct ToolStep {
    // Members are named by pointer-to-member, so one loop in onTouchesMoved can test, mark and run
    // any tool without a branch for each.
    bool HairSalon::*selected;
    bool HairSalon::*used;
    const char* voice;
    const char* loop;
    void (HairSalon::*method)(Vec2);
    bool speaksFirst;
};
// The first row whose selected flag is set wins and the search stops there. ResetAllFlag clears
// the flags before a new choice, so one row at most should match. The dye row has no tool number:
// its flag is set by choosing a bottle.
const ToolStep kToolSteps[] = {
    {&HairSalon::isShampoo, &HairSalon::isShampooUsed, "NICE SHAMPOO .mp3", "shampoo rub.mp3", &HairSalon::Shampoo_Method, true},
    {&HairSalon::isTowel, &HairSalon::isTowelUsed, "WIPE IT PROPERLY .mp3", "towel.mp3", &HairSalon::Towel_Method, true},
    {&HairSalon::isShower, &HairSalon::isShowerUsed, "COOL SHOWER .mp3", "Shower.mp3", &HairSalon::Shower_Method, true},
    {&HairSalon::isComb, &HairSalon::isCombUsed, "COMB IT PROPERLY .mp3", "comb.mp3", &HairSalon::CombMethod, false},
    {&HairSalon::isDryer, &HairSalon::isDryerUsed, "WOW HAIR DRYER .mp3", "hair dryer.mp3", &HairSalon::BlowerMethod, false},
    {&HairSalon::isScissor, &HairSalon::isScissorUsed, "THIS HAIR CUT LOOKS SO BEAUTIFUL .mp3", "scissor cut.mp3", &HairSalon::SccisorMethod, false},
    {&HairSalon::isTrimmer, &HairSalon::isTrimmerUsed, "TRIM IT CAREFULLY .mp3", "hair trimmer.mp3", &HairSalon::TrimmerMethod, false},
    {&HairSalon::isHairOil, &HairSalon::isHairOilUsed, "WOW MY HAIR LOOKS SO BEAUTIFUL .mp3", "hair restoration.mp3", &HairSalon::HairOilMethod, false},
    {&HairSalon::isStraight, &HairSalon::isStraightUsed, "STRAIGHT HAIR LOOKS SO COOL .mp3", "hair straightener.mp3", &HairSalon::StraightMethod, false},
    {&HairSalon::isCurl, &HairSalon::isCurlUsed, "I LOVE CURLS .mp3", "hair straightener.mp3", &HairSalon::CurlMethod, false},
    {&HairSalon::isSoftCurl, &HairSalon::isSoftCurlUsed, "LOOKS SO TRENDY .mp3", "hair straightener.mp3", &HairSalon::SoftCurlMethod, false},
    {&HairSalon::isColor, &HairSalon::isColorUsed, "GOOD COLOR .mp3", "spray.mp3", &HairSalon::ColorMethod, false},
    {&HairSalon::isRazor, &HairSalon::isRazorUsed, "USE IT CAREFULLY .mp3", "razor.mp3", &HairSalon::RazorMethod, false},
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

// The order matters in the second half: ResetAllFlag touches the strands, icons, bottles, hint
// hand and follow sprites, so all of them must exist first, and it clears the flags, so the
// shampoo is chosen after it. SetDefaultHait comes after the opening blow because it replaces the
// rotations the blow leaves.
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
    // Both tag counters only count up. Bubbles and drops are removed by node and not by tag, so it
    // does not matter if the drop numbers grow into the bubble numbers, as they would after 3000
    // drops.
    BubbleTag = 5000;
    DropTag = 2000;
    isLoopSoundReady = true;
    // The per-strand storage holds kMaxStrands a layer; the layout table is clamped to it.
    FrontHairCount = std::clamp(HairSalonViewConfig::totalFrontHair(), 0, kMaxStrands);
    BackHairCount = std::clamp(HairSalonViewConfig::totalBackHair(), 0, kMaxStrands);
    isHintEnabled = true;

    // The room and the panel along the bottom.
    Background = createSprite(this, "HV_Background.png", Vec2(win.width / 2, win.height / 2), 0);
    // Depths from 6009 up belong to the panel and the things that follow the finger. BlowerMethod
    // gives front strands at most 1800, so hair cannot cover the panel.
    ToolPanel = createSprite(this, "HV_Tool_Panel.png", Vec2(win.width / 2, 0), 6009);
    ToolPanel->setAnchorPoint(Vec2(0.5f, 0.f));

    // The face, in its own layer so the tall screen can squeeze it; later parts draw over earlier.
    CharacterLayer = engine::Layer::create();
    addChild(CharacterLayer, 1);
    // Builds one face part: the picture is picked by the chosen character, the place comes from
    // the layout table by key. All parts share depth 1, so the order of the calls below is the
    // drawing order.
    auto facePart = [this](const char* picture, const char* key) {
        return createSprite(CharacterLayer, CharacterPicture(picture), HairSalonViewConfig::PositionOfObject(key), 1);
    };
    EyeWhite = facePart("HV_Character_EyeWhitePart%d.png", "Character_EyeWhitePart");
    EyeLens1 = facePart("HV_Character_EyeLance%d.png", "Character_EyeLance1");
    EyeLens2 = facePart("HV_Character_EyeLance%d.png", "Character_EyeLance2");
    // A negative horizontal scale mirrors the picture, so one lens drawing serves both eyes.
    EyeLens2->setScaleX(-posx);
    Body = facePart("HV_Character_Body%d.png", "Character_Body");
    Body->setScaleY(posy * 0.9f);
    EyeBrow = facePart("HV_Eyebrow_Normal%d.png", "Character_EyeBrow");
    Lips = facePart("HV_Lips_Normal%d.png", "Character_Lips");
    EyeLash = facePart("HV_Character_eyelash%d.png", "Character_EyeLash");
    EyeLid = facePart("HV_Character_openEye%d.png", "Character_EyeAnimation");

    // Water drops and foam bubbles, each kind sharing one picture.
    WaterBatch = engine::SpriteBatchNode::create("HV_sprywater.png", 500);
    // With the batch at the origin its children use the same coordinates as this layer. Finger
    // points can be given to bubbles directly, and their boxes compared with the towel's and the
    // probe's.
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
        // This anchor is kept for the whole visit: ResetAllFlag and SelectTool both leave the
        // shower's anchor alone, while the other icons have theirs changed.
        if (place.tool == kShower) icon->setAnchorPoint(Vec2(0.7f, 0.85f));
        icon->setVisible(place.tool == kShampoo || place.tool == kTowel || place.tool == kShower);
        Tool[place.tool] = icon;
    }

    // The hint hand, invisible until the hint timer shows it.
    HintHand = createSprite(this, "HV_HairSalonHand.png", Scaled(380, 387), 6013);
    HintHand->setScale(0.7f * posx, 0.7f * posy);
    HintHand->setRotation(20.f);
    // Transparent, not hidden: ShowHint raises the opacity and its blink works on visibility.
    HintHand->setOpacity(0);

    // Colour bottles: an untinted base under a tinted part, with a shadow; pages 5 and 6.
    for (int k = 1; k <= kBottles; ++k) {
        BottleShadow[k] = createSprite(this, "HV_Panel_Tool_Shadow.png", Scaled(17445550, 216), 6009);
        BottleShadow[k]->setVisible(false);
        // Below the window until ResetAllFlag moves the bottles to their slots.
        const Vec2 hidden(627 * posx, 113 * posy - 500);
        ColorBottle[k] = createSprite(this, "HV_Color_Bottle_Part2.png", hidden, 6011);
        ColorBottleBase[k] = createSprite(this, "HV_Color_Bottle_Part1.png", hidden, 6010);
        for (Sprite* part : {ColorBottle[k], ColorBottleBase[k]}) {
            part->setScale(0.75f * posx, 0.75f * posy);
            part->setVisible(false);
        }
        // The tint must be set before a bottle can be chosen, since SelectBottle and
        // SelectPageDefault copy the dye from it.
        ColorBottle[k]->setColor(kBottleSlots[k].colour);
    }

    // The probe the tools size and move for their overlap tests; drawn under the room, unseen.
    TouchProbe = createSprite(this, "HV_Black_Dot.png", Scaled(650, 100), -1000);

    // Follow sprites that trail the finger while their tool works.
    ShampooHand = createSprite(this, "HV_ShampooHand.png", Scaled(65445552, 100), 6013);
    TowelOnFace = createSprite(this, "HV_Towel_On_Face.png", Scaled(65445552, 100), 6013);
    ShowerHead = createSprite(this, "SV_Panel_Shower_Use.png", Scaled(65445552, 100), 6013);
    // Anchored at its right edge, so the head extends to the left of the finger. Shower_Method
    // shifts its spray and its probe left to match.
    ShowerHead->setAnchorPoint(Vec2(1.f, 0.3f));

    // Spray, air and sparkle, parked until their tool moves them into place.
    ShowerParticle = engine::ParticleSystem::create((isIphone || isIphone5) ? "ShowerI5.plist"
                                                                           : "shower_view1_particle.plist");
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
        // The nudges run in sequence and each test sees the result of the one before. On the
        // ordinary layout with scales of 1, a root at (500, 850) goes to y 823, then to (493,
        // 816), then to y 809, and finally to (498, 789). Reordering the tests would move strands.
        Vec2 p = HairSalonViewConfig::PositionOfFrontHair(i);
        p.y -= 27 * posy;
        if (p.y > 818 * posy) {
            p.y -= 7 * posy;
            p.x -= 7 * posx;
        }
        if (p.y > 762 * posy && p.x > 475 * posy) p.y -= 7 * posy;
        if (isIphone5) {
            // These two nudges go by table index, not by place, so they depend on the order of
            // rows in the layout table.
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
        // Depth 2 puts the strand just over the face at first; the blow at the end of init gives
        // it a depth by distance instead.
        Sprite* strand = createSprite(this, HairStrand::Picture(HairStrand::kStraight, 1), p, 2);
        strand->setAnchorPoint(Vec2(0.5f, HairStrand::kFrontAnchorY));
        // A passing colour: SetDefaultHait repaints strands that have a default row or a known
        // character's hair colour, so yellow remains only where neither applies.
        strand->setColor(engine::Color3B(255, 255, 0));
        FrontHair[i] = strand;
        isFrontHairStraight[i] = HairStrand::kStraight;
    }
    for (int j = 0; j < BackHairCount; ++j) {
        Vec2 p = HairSalonViewConfig::PositionOfBackHair(j);
        if (p.y > 762 * posy && p.x > 475 * posy) p.y -= 7 * posy;
        if (isIphone5) {
            if (p.y < 450 * posy) p.y += 35 * posy;
            // The tall layout's shifts can add up. With a scale of 1, a root at (400, 770) drops
            // by 67 to 703, which is still above 660, and by 98 more to 605.
            if (p.y > 720 * posy) p.y -= 67 * posy;
            if (p.y > 660 * posy) p.y -= 98 * posy;
        } else {
            // Here too a shift can trigger a later one: with scales of 1, a root at (520, 500)
            // moves left to 475 and then, being right of 454.88 and below 511, to 455.
            if (p.x > 516.78f * posx) p.x -= 45 * posx;
            if (p.x < 450 * posx) p.x += 20 * posx;
            if (p.y > 715 * posy && p.x < 472.85f * posx) p.y -= 20 * posy;
            if (p.x > 454.88f * posy && p.y < 511 * posx) p.x -= 20 * posy;
            if (p.y > 798.53f * posy) p.y -= 20 * posy;
        }
        // Shares depth 0 with the room picture and draws over it because it is added later.
        // BlowerMethod does not reorder back strands, so they stay behind the face.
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

    // The timer first fires after 6 s, so ShowHint is also called directly to show the hand at
    // once.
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

    // The back key is listened for only after the first second of the scene.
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

void HairSalon::EnabledKeyBack(float) {
    ListenForKeys(this);
}

void HairSalon::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != engine::kKeyBack) return;
    LeaveByBackKey(this, &LevelScreen::createScene);
}

// ------------------------------------------------------------------------------------------------
// Touch dispatch

Vec2 HairSalon::LayerPoint(engine::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

// Records where the touch began before anything else: DragStartPoint is the origin from which
// DragRotate measures its angle, and LastMovePoint starts the 10-unit spacing of moves. Returning
// true claims the touch, so its moves and its end come here too.
bool HairSalon::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    TouchPoint = LayerPoint(touch);
    DragStartPoint = TouchPoint;
    LastMovePoint = TouchPoint;
    if (isDryer) StartDryerEffects();
    if (isComb) TouchProbe->setPosition(TouchPoint);

    // The buttons act through a timer; the home press marks both buttons so neither acts again,
    // and replaceScene reads the next button's marker to pick the way out.
    const float m = AverageScale();
    auto bounce = [m] {
        return engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.9f * m), engine::ScaleTo::create(0.2f, m), nullptr);
    };
    // Opacity 255 means not yet pressed. Dropping to 254 cannot be seen, but it blocks both
    // buttons, including the next button's test just below for this same touch.
    if (HomeButton->getBoundingBox().containsPoint(TouchPoint) && HomeButton->getOpacity() == 255) {
        HomeButton->runAction(bounce());
        TapSound();
        HomeButton->setOpacity(254);
        NextButton->setOpacity(254);
        scheduleOnce(&HairSalon::replaceScene, 0.5f);
    }
    if (NextButton->getBoundingBox().containsPoint(TouchPoint) && NextButton->getOpacity() == 255 &&
        NextButton->getNumberOfRunningActions() == 0) {
        // The bounce takes 0.3 + 0.2 s, as long as the wait for replaceScene, so the
        // running-action test above refuses a second press in the meantime. The opacity stays at
        // 255 because replaceScene reads it.
        NextButton->runAction(bounce());
        TapSound();
        scheduleOnce(&HairSalon::replaceScene, 0.5f);
    }
    return true;
}

// Makes the strands and the face flutter from the moment the finger lands, before it moves. The
// blink timer is stopped because the lashes get an animation of their own here; onTouchesEnded
// starts it again and ends the flutter.
void HairSalon::StartDryerEffects() {
    unschedule(&HairSalon::EyeAnimation);
    // The trimmer leaves stubs 0.04 of the average scale wide, just under this limit, so shaved
    // strands do not flutter.
    const float minWidth = 0.05f * AverageScale();
    auto flutter = [minWidth](Sprite* strand, int style) {
        if (strand->getScaleX() <= minWidth) return;
        const char* still = HairStrand::Picture(style, 1);
        const char* blown = HairStrand::Picture(style, 2);
        if (!still || !blown) return;
        // Between 0.05 and 0.2 s a frame, drawn for each strand, so that the hair does not flap in
        // step.
        const float delay = 0.05f + 0.15f * DurationFraction();
        strand->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::create({still, blown}, delay))));
    };
    for (int i = 0; i < FrontHairCount; ++i) flutter(FrontHair[i], isFrontHairStraight[i]);
    for (int j = 0; j < BackHairCount; ++j) flutter(BackHair[j], isBackHairStraight[j]);

    // The blowing face.
    auto blow = [](Sprite* part, const char* first, const char* second) {
        // Without this, a second touch would pile a new endless animation on one still running.
        part->stopAllActions();
        part->runAction(engine::RepeatForever::create(engine::Animate::create(
            engine::Animation::create({CharacterPicture(first), CharacterPicture(second)}, 0.05f))));
    };
    // The digits are ordered differently here: for character 2 the lashes use
    // "salon_eyeani_32.png", picture number first, while the lips use "Lips_Blow_21.png",
    // character first.
    blow(EyeLash, "salon_eyeani_3%d.png", "salon_eyeani_4%d.png");
    blow(Lips, "Lips_Blow_%d1.png", "Lips_Blow_%d2.png");
    blow(EyeBrow, "Blow_%d1.png", "blow_%d2.png");
    if (isLoopSoundReady) StartLoopSound("hair dryer.mp3");
}

// One move runs at most one tool: set up the tool's own sprites, call its method, mark the touch
// as a drag, then see to voice and loop sound. Dragging with no flag set does nothing to the hair
// and still counts as a tap at the end.
void HairSalon::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    TouchPoint = LayerPoint(touch);
    // The buttons start at depth 1000, while front strands can reach 1800, so they are raised
    // above the hair here.
    HomeButton->setLocalZOrder(10000);
    NextButton->setLocalZOrder(10000);
    if (isMultiLanguagePopupOpen) return;
    // Moves closer than 10 units to the last acting point wait until the finger has gone further.
    if (LastMovePoint.distance(TouchPoint) < 10.f) return;
    // Updated only when a move acts, so slow movement adds up: three steps of 4 units in one
    // direction act on the third, at 12.
    LastMovePoint = TouchPoint;

    for (const ToolStep& step : kToolSteps) {
        if (!(this->*step.selected)) continue;
        HomeButton->setVisible(false);
        NextButton->setVisible(false);
        if (step.selected == &HairSalon::isShampoo) {
            // The eyes shut at once and are then shut again by a repeating timer, because a random
            // blink would otherwise open them in the middle of the wash.
            closeEyes();
            schedule(&HairSalon::closeEyes, 0.f);
        } else if (step.selected == &HairSalon::isShower) {
            // The icon disappears while the head is at the finger; onTouchesEnded shows it again
            // if page 1 is open.
            Tool[kShower]->setVisible(false);
            ShowerHead->setPosition(TouchPoint);
        } else if (step.selected == &HairSalon::isDryer) {
            DryerParticle->setPosition(TouchPoint);
            // Strand 1 stands for the whole head's direction. Its rotation is read before
            // BlowerMethod runs, so the air stream trails the hair by one move. The count test
            // guards tables with fewer than two front strands.
            if (FrontHairCount > 1) DryerParticle->setRotation(FrontHair[1]->getRotation());
        }
        if (step.speaksFirst) FirstUse(this->*step.used, step.voice);
        (this->*step.method)(TouchPoint);
        // From here the touch can no longer choose a panel item when it ends, even if it is lifted
        // over one.
        isDragged = true;
        if (!step.speaksFirst) FirstUse(this->*step.used, step.voice);
        // The rub sound plays only while the hand is on the hair's band of the screen.
        const float posy = POSY();
        if (step.selected == &HairSalon::isShampoo && (TouchPoint.y < 370 * posy || TouchPoint.y > 900 * posy)) {
            // Marking the loop as ready lets it start again when the hand comes back into the
            // band, which runs from 370 to 900 design units.
            isLoopSoundReady = true;
            engine::AudioEngine::getInstance().stopEffect(LoopEffectId);
        } else if (isLoopSoundReady) {
            StartLoopSound(step.loop);
        }
        break;
    }

    if (isDragged) {
        HomeButton->setVisible(false);
        NextButton->setVisible(false);
        // The hint stays off after a drag until ResetAllFlag allows it again, that is until
        // another tool, bottle or page is chosen.
        isHintEnabled = false;
        HintHand->stopAllActions();
        HintHand->setPosition(kHintHandPark);
        HintHand->setOpacity(255);
    }
}

// A tool's own clip plays on its first use even if another tool's cooldown is running. Later uses
// wait until 10 s have passed. The flag comes in by reference, so setting it marks the member
// named in kToolSteps.
void HairSalon::FirstUse(bool& used, const char* voice) {
    if (!used) {
        used = true;
        PlayEffect(voice);
        isVoiceCooldown = true;
        scheduleOnce(&HairSalon::RandomEnable, 10.0f);
    } else if (!isVoiceCooldown) {
        isVoiceCooldown = true;
        RandomAppriciation();
        scheduleOnce(&HairSalon::RandomEnable, 10.0f);
    }
}

// Call only when isLoopSoundReady is true, as both callers check. Starting a second loop would
// overwrite the id of the first, and nothing could then stop it.
void HairSalon::StartLoopSound(const char* file) {
    LoopEffectId = PlayEffect(file, true);
    isLoopSoundReady = false;
}

void HairSalon::RandomEnable(float) { isVoiceCooldown = false; }

void HairSalon::RandomAppriciation() {}

// First undoes what a drag set up, whatever was touched, then treats the touch as a tap if it
// dragged nothing. The arrows are tried first, then tools, then bottles, and the first match ends
// the method; ResetAllFlag, which each of them calls, does the parking that the last lines do for
// other touches.
void HairSalon::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    TouchPoint = LayerPoint(touch);
    HomeButton->setLocalZOrder(10000);
    NextButton->setLocalZOrder(10000);
    isLoopSoundReady = false;
    HomeButton->setVisible(true);
    NextButton->setVisible(true);
    engine::AudioEngine::getInstance().stopEffect(LoopEffectId);
    // Must come before openEyes, or the repeating closeEyes would shut the eyes again on its next
    // run.
    unschedule(&HairSalon::closeEyes);
    openEyes();
    schedule(&HairSalon::EyeAnimation, 3.0f);
    if (isMultiLanguagePopupOpen) return;

    if (Page == 1) Tool[kShower]->setVisible(true);
    // Ends the dryer's flutter and any slow turn still running.
    for (int j = 0; j < BackHairCount; ++j) BackHair[j]->stopAllActions();
    for (int i = 0; i < FrontHairCount; ++i) FrontHair[i]->stopAllActions();
    // The blowing animation has changed these three pictures, and stopping it does not bring back
    // the normal ones, so they are set again.
    if (isDryer) {
        EyeLash->stopAllActions();
        EyeLash->setTexture(CharacterPicture("HV_Character_eyelash%d.png"));
        Lips->stopAllActions();
        Lips->setTexture(CharacterPicture("HV_Lips_Normal%d.png"));
        EyeBrow->stopAllActions();
        EyeBrow->setTexture(CharacterPicture("HV_Eyebrow_Normal%d.png"));
        isLoopSoundReady = true;
    }

    // The panel answers only a touch that dragged nothing, and only an idle, visible item.
    auto tapped = [this](Sprite* item) {
        // The chosen item is wiggling and so has running actions: tapping it again does nothing.
        // The visibility test keeps apart items of different pages that share a place on the
        // panel.
        return item->getBoundingBox().containsPoint(TouchPoint) && item->getNumberOfRunningActions() == 0 &&
               item->isVisible() && !isDragged;
    };
    // On page 6 the test on Page still passes; what keeps Page from reaching 7 is that TurnPage
    // hides the arrow there.
    if (tapped(NextArrow) && Page <= kPages) {
        TurnPage(+1);
        return;
    }
    if (tapped(PrevArrow) && Page >= 2) {
        TurnPage(-1);
        return;
    }
    for (int t = 1; t <= kTools; ++t) {
        if (tapped(Tool[t])) {
            SelectTool(t);
            return;
        }
    }
    // Only the tinted part is tested; the base under it follows but takes no taps of its own.
    for (int b = 1; b <= kBottles; ++b) {
        if (tapped(ColorBottle[b])) {
            SelectBottle(b);
            return;
        }
    }
    ParkFollowSprites();
    isDragged = false;
    isLoopSoundReady = true;
    // The shower leaves the probe at four times the average scale. Without this reset the hair
    // oil, which uses the probe's box as it finds it, would reach too far.
    TouchProbe->setScale(AverageScale());
    TouchProbe->setPosition(kTouchProbePark);
}

// ------------------------------------------------------------------------------------------------
// Panel

bool* HairSalon::ToolFlag(int tool) {
    // Callers dereference the result without a test, so the number must lie in the asserted range
    // even in builds where assert does nothing.
    assert(tool >= kShampoo && tool <= kRazor && "tool numbers run from 1 (shampoo) to 12 (razor)");
    switch (tool) {
        case kShampoo: return &isShampoo;
        case kTowel: return &isTowel;
        case kShower: return &isShower;
        case kHairOil: return &isHairOil;
        case kComb: return &isComb;
        case kDryer: return &isDryer;
        case kScissors: return &isScissor;
        case kTrimmer: return &isTrimmer;
        case kStraightener: return &isStraight;
        case kCurler: return &isCurl;
        case kSoftCurler: return &isSoftCurl;
        case kRazor: return &isRazor;
        default: return nullptr;
    }
}

void HairSalon::ParkFollowSprites() {
    ShampooHand->setPosition(kShampooHandPark);
    TowelOnFace->setPosition(kTowelPark);
    ShowerHead->setPosition(kShowerHeadPark);
    ShowerParticle->setPosition(kShowerParticlePark);
    DryerParticle->setPosition(kDryerParticlePark);
    MagicParticle->setPosition(kMagicParticlePark);
}

// Shows or hides the icons or bottles of one page but not their shadows; Check_Shadow must follow.
// Page numbers outside 1 to 6 are ignored.
void HairSalon::ShowPage(int page, bool visible) {
    if (page < 1 || page > kPages) return;
    const PageContent& content = kPageContents[page];
    for (int item : content.items) {
        if (content.bottles) {
            ColorBottle[item]->setVisible(visible);
            ColorBottleBase[item]->setVisible(visible);
        } else {
            Tool[item]->setVisible(visible);
        }
    }
}

// Chooses the first item of the current page. It expects ResetAllFlag to have cleared the old
// choice and Page to be updated already, as TurnPage does. Page 5, for example, sets isColor and
// takes 135, 206, 250 from bottle 1.
void HairSalon::SelectPageDefault() {
    if (Page < 1 || Page > kPages) return;
    const PageContent& content = kPageContents[Page];
    const int item = content.items.front();
    const Vec2 lift(0, POSY());
    if (content.bottles) {
        isColor = true;
        const Vec2 slot = Scaled(kBottleSlots[item].slot);
        for (Sprite* part : {ColorBottle[item], ColorBottleBase[item]}) {
            part->runAction(Wiggle());
            part->runAction(engine::MoveTo::create(0.3f, slot + lift));
            part->setAnchorPoint(Vec2(0.5f, 0.3f));
        }
        const engine::Color3B c = ColorBottle[item]->getColor();
        SelectedColorR = c.r;
        SelectedColorG = c.g;
        SelectedColorB = c.b;
    } else {
        *ToolFlag(item) = true;
        Tool[item]->runAction(Wiggle());
        Tool[item]->runAction(engine::MoveTo::create(0.3f, Scaled(kToolIcons[item].slot) + lift));
        Tool[item]->setAnchorPoint(Vec2(0.5f, 0.3f));
    }
}

// ResetAllFlag comes first, so the old page's choice is gone before the new default is set.
// ShowPage hides the old page before Page changes and shows the new one after. Check_Shadow is
// last because it reads the visibility and the running actions set up here.
void HairSalon::TurnPage(int step) {
    ResetAllFlag();
    Tap_Sound();
    // A new page washes every bubble and drop away.
    for (auto& bubble : Snapshot(BubbleBatch)) RemoveChildBubble(bubble.get());
    for (auto& drop : Snapshot(WaterBatch)) RemoveChildDrop(drop.get());

    Sprite* arrow = step > 0 ? NextArrow : PrevArrow;
    const float posx = POSX(), posy = POSY();
    arrow->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 0.9f * posx, 0.9f * posy),
                                              engine::ScaleTo::create(0.15f, posx, posy), nullptr));
    (step > 0 ? PrevArrow : NextArrow)->setVisible(true);
    ShowPage(Page, false);
    Page += step;
    ShowPage(Page, true);
    SelectPageDefault();
    // The arrow opposite to the turn was shown above, so at the ends only the arrow that leads
    // nowhere needs hiding: going from 5 to 6 hides next, from 2 to 1 hides previous.
    if (Page >= kPages) NextArrow->setVisible(false);
    if (Page <= 1) PrevArrow->setVisible(false);
    Check_Shadow();
}

// The flag is set after ResetAllFlag, which would clear it otherwise. The wiggle then marks the
// icon as chosen, and Check_Shadow, called last, hides the shadow of the item that is moving.
void HairSalon::SelectTool(int tool) {
    ResetAllFlag();
    Tap_Sound();
    *ToolFlag(tool) = true;
    Sprite* icon = Tool[tool];
    const Vec2 slot = Scaled(kToolIcons[tool].slot);
    icon->runAction(Wiggle());
    icon->runAction(engine::MoveTo::create(0.3f, slot + Vec2(0, POSY())));
    icon->setRotation(0.f);
    ToolShadow[tool]->setVisible(false);
    // The shower's head stands out higher (the two moves add up); the others lift their anchor.
    if (tool == kShower) {
        icon->runAction(engine::MoveTo::create(0.3f, slot + Vec2(0, 35 * POSY())));
    } else {
        icon->setAnchorPoint(Vec2(0.5f, 0.3f));
    }
    isLoopSoundReady = true;
    Check_Shadow();
}

// Unlike a tool, a bottle stays in its slot and only wiggles. The dye is copied from its tint into
// the three selected-colour members, which ColorMethod reads on each move.
void HairSalon::SelectBottle(int bottle) {
    ResetAllFlag();
    Tap_Sound();
    ColorBottle[bottle]->runAction(Wiggle());
    ColorBottleBase[bottle]->runAction(Wiggle());
    isColor = true;
    const engine::Color3B c = ColorBottle[bottle]->getColor();
    SelectedColorR = c.r;
    SelectedColorG = c.g;
    SelectedColorB = c.b;
    for (Sprite* part : {ColorBottle[bottle], ColorBottleBase[bottle]}) {
        part->setRotation(0.f);
        part->setAnchorPoint(Vec2(0.5f, 0.3f));
    }
    BottleShadow[bottle]->setVisible(false);
    Check_Shadow();
}

// Brings the panel back to nothing chosen: actions stopped, items in their slots, flags cleared,
// hint allowed, follow sprites parked. Callers choose the new item afterwards.
void HairSalon::ResetAllFlag() {
    // Strands the shower left hanging at exactly 180 turn a degree, so it can catch them again.
    for (int i = 0; i < FrontHairCount; ++i)
        if (FrontHair[i]->getRotation() == 180.f) FrontHair[i]->runAction(engine::RotateTo::create(5.0f, 181.f));
    // The turn need not finish. If a touch ends one second into it, onTouchesEnded stops it near
    // 179.8, which already differs from the exact 180 that the shower skips.
    for (int j = 0; j < BackHairCount; ++j)
        if (BackHair[j]->getRotation() == 180.f) BackHair[j]->runAction(engine::RotateTo::create(5.0f, 179.f));

    HintHand->stopAllActions();
    HintHand->setPosition(kHintHandPark);
    HintHand->setOpacity(0);
    isHintEnabled = true;
    ParkFollowSprites();

    for (int t = 1; t <= kTools; ++t) {
        // Stopping the wiggle is what makes the item idle, and so open to taps again and given its
        // shadow back by Check_Shadow.
        Tool[t]->stopAllActions();
        Tool[t]->setRotation(0.f);
        Tool[t]->setPosition(Scaled(kToolIcons[t].slot));
    }
    for (int b = 1; b <= kBottles; ++b) {
        ColorBottle[b]->stopAllActions();
        ColorBottleBase[b]->stopAllActions();
        ColorBottle[b]->setPosition(Scaled(kBottleSlots[b].slot));
    }
    for (int b = 1; b <= kBottles; ++b) {
        const Vec2 p = ColorBottle[b]->getPosition();
        // The base copies the place of the tinted part, so the two halves stay together after a
        // wiggle or a lift.
        ColorBottleBase[b]->setPosition(p);
        for (Sprite* part : {ColorBottle[b], ColorBottleBase[b]}) {
            part->setAnchorPoint(Vec2(0.5f, 0.5f));
            part->setRotation(0.f);
        }
        BottleShadow[b]->setScale(0.5f);
        // The shadow sits a little under a third of the picture's height below the centre: 100
        // units for a picture 308 high.
        BottleShadow[b]->setPosition(Vec2(p.x, p.y - ColorBottle[b]->getContentSize().height / 3.08f));
    }
    for (int t = 1; t <= kTools; ++t) {
        if (t == kShower) continue;
        Tool[t]->setRotation(0.f);
        Tool[t]->setAnchorPoint(Vec2(0.5f, 0.5f));
    }
    for (int t = 1; t <= kTools; ++t) {
        const Vec2 p = Tool[t]->getPosition();
        ToolShadow[t]->setPosition(Vec2(p.x, p.y - Tool[t]->getContentSize().height / 3.08f));
        ToolShadow[t]->setScale(1.0f);
        ToolShadow[t]->setPositionX(ToolShadow[t]->getPositionX() - kToolIcons[t].shadowShift * POSX());
    }

    for (int t = 1; t <= kTools; ++t) *ToolFlag(t) = false;
    isColor = false;
    // Lets the next drag start its loop sound, which a touch ending on the panel would otherwise
    // leave blocked.
    isLoopSoundReady = true;
}

// A shadow shows under an item that is visible and idle. Call it after any change to visibility or
// actions on the panel, since it does not follow them by itself.
void HairSalon::Check_Shadow() {
    for (int t = 1; t <= kTools; ++t) {
        ToolShadow[t]->setVisible(Tool[t]->isVisible());
        if (Tool[t]->getNumberOfRunningActions() > 0) ToolShadow[t]->setVisible(false);
    }
    for (int b = 1; b <= kBottles; ++b) {
        BottleShadow[b]->setVisible(ColorBottle[b]->isVisible());
        if (ColorBottle[b]->getNumberOfRunningActions() > 0) BottleShadow[b]->setVisible(false);
    }
}

// ------------------------------------------------------------------------------------------------
// Washing: shampoo, towel, shower

void HairSalon::Shampoo_Method(Vec2 point) {
    // The hand follows the finger everywhere, but foam appears only left of 600 design units.
    ShampooHand->setPosition(point);
    if (point.x >= 600 * POSX()) return;
    // At most one bubble a move, on the first front strand under the finger, stub or not.
    for (int i = 0; i < FrontHairCount; ++i) {
        if (!HairStrand::Hits(FrontHair[i], point)) continue;
        const float avg = AverageScale();
        // The sprite takes the batch's own texture because a batch draws its children with a
        // single one.
        Sprite* bubble = Sprite::createWithTexture(BubbleBatch->getTexture());
        bubble->setPosition(point);
        BubbleBatch->addChild(bubble, 0, BubbleTag);
        bubble->setScale(0.f);
        const float grow = 0.3f + 0.3f * DurationFraction();
        const float shrink = 0.3f + 0.3f * DurationFraction();
        // Swells to 0.9 and back to 0.7 of the average scale without end, until the towel, the
        // shower or a page turn removes the bubble.
        bubble->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(grow, 0.9f * avg), engine::ScaleTo::create(shrink, 0.7f * avg), nullptr)));
        ++BubbleTag;
        return;
    }
}

// Turns a strand to follow the finger's direction from where the touch began. With the arguments
// in the order x, y, atan2 gives 0 for up and grows clockwise, like a sprite's rotation. A drag of
// 10 right and 10 up is 45 degrees; a strand at 170, last recorded at 170, becomes 170 + (45 -
// 170) = 45.
void HairSalon::DragRotate(Sprite* strand, float& dragRotation, float previousRotation, Vec2 point) {
    const float angle = std::atan2(point.x - DragStartPoint.x, point.y - DragStartPoint.y) * kDegreesPerRadian;
    dragRotation = angle;
    strand->setRotation(strand->getRotation() + (angle - previousRotation));
    // Recording the new rotation makes the next move add only its own change of angle.
    SetPreviousRotation();
}

// Shared by the towel and the comb. A strand turns only if it is live and under the finger, so
// shaved or hidden hair that IsLive rejects stays put.
void HairSalon::DragStrandsUnder(Vec2 point) {
    for (int i = 0; i < FrontHairCount; ++i) {
        Sprite* strand = FrontHair[i];
        if (HairStrand::IsLive(strand) && HairStrand::Hits(strand, point))
            DragRotate(strand, FrontDragRotation[i], FrontPreviousRotation[i], point);
    }
    for (int j = 0; j < BackHairCount; ++j) {
        Sprite* strand = BackHair[j];
        if (HairStrand::IsLive(strand) && HairStrand::Hits(strand, point))
            DragRotate(strand, BackDragRotation[j], BackPreviousRotation[j], point);
    }
}

// The towel is moved before its box is read, so the wiping happens where it now lies. Hair is
// turned just as by the comb.
void HairSalon::Towel_Method(Vec2 point) {
    TowelOnFace->setPosition(point);
    DragStrandsUnder(point);
    // Wipe the foam and the water under the towel.
    const engine::Rect towel = TowelOnFace->getBoundingBox();
    for (auto& bubble : Snapshot(BubbleBatch))
        if (bubble->getBoundingBox().intersectsRect(towel)) RemoveChildBubble(bubble.get());
    for (auto& drop : Snapshot(WaterBatch))
        if (drop->getBoundingBox().intersectsRect(towel)) RemoveChildDrop(drop.get());
}

// Places a drop straight below the strand's root, which fits because Shower_Method has just turned
// the strand to 180. With a height of 300, a draw of 0.5 and a scale of 1, it sits 150 units under
// the root.
void HairSalon::MakeDrop(Sprite* strand, bool drips) {
    const float avg = AverageScale(), posy = POSY();
    const Vec2 root = strand->getPosition();
    const float h = strand->getContentSize().height;
    // Random draws, in this order: where along the strand, the two pulse durations, the size it
    // shrinks to, then for a dripping drop the fall of one drip and where later drips start.
    const float along = PositionFraction();
    const float grow = 0.3f + 0.3f * DurationFraction();
    const float shrink = 0.3f + 0.3f * DurationFraction();
    const float size = PositionFraction();

    Sprite* drop = Sprite::createWithTexture(WaterBatch->getTexture());
    drop->setPosition(Vec2(root.x, root.y - along * h * posy));
    WaterBatch->addChild(drop, 0, DropTag);
    // At scale 0 the drop has an empty box until its first growth, a case Shower_Method handles
    // separately.
    drop->setScale(0.f);
    auto pulse = [&] {
        return engine::Sequence::create(engine::ScaleTo::create(grow, 0.9f * avg),
                                        engine::ScaleTo::create(shrink, size * avg), nullptr);
    };
    if (drips) {
        const float fall = 2.f + 3.f * PositionFraction();
        const float restart = PositionFraction();
        drop->runAction(engine::RepeatForever::create(pulse()));
        // One fall lasts exactly one pulse, so the drop slides 2 to 5 units while it swells and
        // shrinks, then jumps back to a point on the strand. That point is drawn once and used for
        // each later drip.
        drop->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(grow + shrink, Vec2(0, -fall)),
            engine::Place::create(Vec2(root.x, root.y - restart * h * posy)), nullptr)));
    } else {
        // A drop that does not drip pulses once and then stays at its shrunken size until it is
        // removed.
        drop->runAction(pulse());
    }
    ++DropTag;
}

// The probe is moved and enlarged before its box is read, and that box then decides for bubbles
// and strands alike. The offsets point left and up because the head is held by its right edge.
void HairSalon::Shower_Method(Vec2 point) {
    const float posy = POSY(), avg = AverageScale();
    TouchProbe->setPosition(Vec2(point.x - 120 * posy, point.y + 11 * posy));
    TouchProbe->setScale(4 * avg);
    ShowerParticle->setPosition(Vec2(point.x - 90 * posy, point.y + 115 * posy));
    const engine::Rect wet = TouchProbe->getBoundingBox();

    for (auto& bubble : Snapshot(BubbleBatch))
        if (bubble->getBoundingBox().intersectsRect(wet)) RemoveChildBubble(bubble.get());

    // Strands under the spray hang straight down; one in fifteen gets a drop.
    auto wash = [&](Sprite* strand, bool drips) {
        if (!strand->getBoundingBox().intersectsRect(wet) || !HairStrand::IsLive(strand) ||
            strand->getRotation() == 180.f)
            return;
        // Exactly 180 marks the strand as already washed: the test above skips it on later moves,
        // so it gets one chance of a drop until something turns it again.
        strand->setRotation(180.f);
        // One in three times one in five makes one in fifteen. The second number is drawn only if
        // the first succeeds.
        if (engine::random32() % 3 == 1 && engine::random32() % 5 == 1) MakeDrop(strand, drips);
    };
    for (int i = 0; i < FrontHairCount; ++i) wash(FrontHair[i], true);
    for (int j = 0; j < BackHairCount; ++j) wash(BackHair[j], false);

    // Drops that reached the face dry up; one made this very move is still a point (scale 0, an
    // empty box), so it counts as on the face when it was made there.
    for (auto& drop : Snapshot(WaterBatch)) {
        const engine::Rect box = drop->getBoundingBox();
        const bool onFace = box.isEmpty() ? kFaceRect.containsPoint(drop->getPosition()) : box.intersectsRect(kFaceRect);
        if (onFace) RemoveChildDrop(drop.get());
    }
    // The strands were turned without DragRotate, so the new rotations are recorded for the next
    // comb or towel stroke to start from.
    SetPreviousRotation();
}

// Removed with cleanup: a bubble's pulse and a drop's drip repeat forever and must end with them.
void HairSalon::RemoveChildBubble(Node* bubble) {
    if (bubble) BubbleBatch->removeChild(bubble, true);
}

void HairSalon::RemoveChildDrop(Node* drop) {
    if (drop) WaterBatch->removeChild(drop, true);
}

// Records the current rotation of all strands as the base for DragRotate. Code that turns strands
// and skips this leaves the next stroke an outdated base.
void HairSalon::SetPreviousRotation() {
    for (int i = 0; i < FrontHairCount; ++i) FrontPreviousRotation[i] = FrontHair[i]->getRotation();
    for (int j = 0; j < BackHairCount; ++j) BackPreviousRotation[j] = BackHair[j]->getRotation();
}

// ------------------------------------------------------------------------------------------------
// Cutting: scissors, trimmer, razor, hair oil

void HairSalon::SccisorMethod(Vec2 point) {
    TouchProbe->setPosition(point);
    const float avg = AverageScale();
    auto cut = [&](Sprite* strand) {
        if (!HairStrand::Hits(strand, point) || !strand->isVisible()) return;
        const float d = CutFraction(strand, point);
        // A cut can only shorten. With scales of 1, a full strand cut at 0.5 becomes 0.5, and a
        // later cut at 0.67 is refused. Strands at a fifth or less are left to the trimmer and the
        // razor.
        if (!LongerThanFifth(strand) || !(strand->getScaleY() > d)) return;
        // Half of the cuts drop a clipping. It must be made before the strand is shortened,
        // because its length is the difference between the old length and the cut.
        if (engine::random32() & 1u) ParticleGenerator(strand, point, d);
        strand->setScaleY(avg * d);
    };
    for (int i = 0; i < FrontHairCount; ++i) cut(FrontHair[i]);
    for (int j = 0; j < BackHairCount; ++j) cut(BackHair[j]);
}

// Works like the scissors on longer hair, but turns a strand of a fifth or less into a stub
// instead of leaving it.
void HairSalon::TrimmerMethod(Vec2 point) {
    TouchProbe->setPosition(point);
    const float avg = AverageScale();
    auto trim = [&](Sprite* strand) {
        if (!HairStrand::Hits(strand, point) || !strand->isVisible()) return;
        const float d = CutFraction(strand, point);
        // Two limits must both be passed, one scaled by POSY and one plain, so the larger of the
        // two decides.
        if (LongerThanFifth(strand) && static_cast<double>(strand->getScaleY()) > 0.2) {
            if (engine::random32() & 1u) ParticleGenerator(strand, point, d);
            strand->setScaleY(avg * d);
        } else {
            // Shaved to a stub; the clipping is taken after the shave.
            strand->setScale(0.04f * avg);
            ParticleGenerator(strand, point, d);
        }
    };
    for (int i = 0; i < FrontHairCount; ++i) trim(FrontHair[i]);
    for (int j = 0; j < BackHairCount; ++j) trim(BackHair[j]);
}

// Shortens longer strands at the finger and hides those of a fifth or less. Hidden strands are not
// removed, so the hair oil can bring them back.
void HairSalon::RazorMethod(Vec2 point) {
    TouchProbe->setPosition(point);
    const float avg = AverageScale(), posy = POSY();
    auto shave = [&](Sprite* strand) {
        bool hit;
        // Judged by width: scissors and razor change only the length, while the trimmer's shave
        // shrinks both.
        const bool stub = strand->getScaleX() < avg;
        if (stub) {
            // Stubs are caught by a probe three times its size, even beside the finger.
            TouchProbe->setScale(3 * avg);
            TouchProbe->setPosition(point);
            hit = TouchProbe->getBoundingBox().intersectsRect(strand->getBoundingBox()) && strand->isVisible();
        } else {
            hit = HairStrand::Hits(strand, point) && strand->isVisible();
        }
        if (hit) {
            const float d = CutFraction(strand, point);
            if (LongerThanFifth(strand)) {
                if (engine::random32() & 1u) ParticleGenerator(strand, point, d);
                strand->setScaleY(posy * d);
            } else {
                // Being invisible also takes the strand out of reach of the scissors, the trimmer
                // and the razor, which all test for it.
                strand->setVisible(false);
                ParticleGenerator(strand, point, d);
            }
        }
        // The probe is shared, so its size is put back before the next strand is tested.
        if (stub) TouchProbe->setScale(avg);
    };
    for (int i = 0; i < FrontHairCount; ++i) shave(FrontHair[i]);
    for (int j = 0; j < BackHairCount; ++j) shave(BackHair[j]);
}

void HairSalon::HairOilMethod(Vec2 point) {
    MagicParticle->setPosition(point);
    TouchProbe->setPosition(point);
    const float posx = POSX(), avg = AverageScale();
    const engine::Rect probe = TouchProbe->getBoundingBox();
    // Regrowth reaches every strand, removed or shaved, and stops between 1 and 1.1 x full length.
    auto regrow = [&](Sprite* strand) {
        // The second test looks for the root inside the probe's box, which catches strands too
        // short to be hit along their length.
        if (!HairStrand::Hits(strand, point) && !probe.containsPoint(strand->getPosition())) return;
        if (!(strand->getScaleY() < avg)) return;
        strand->setScaleX(posx);
        // Each move adds a tenth. With a scale of 1, a stub of 0.04 passes 0.94 after nine moves
        // and ends at 1.04 after the tenth, where the test above stops it. The width returns to
        // full on the first move.
        strand->setScaleY(strand->getScaleY() + 0.1f * avg);
        strand->setVisible(true);
    };
    for (int i = 0; i < FrontHairCount; ++i) regrow(FrontHair[i]);
    for (int j = 0; j < BackHairCount; ++j) regrow(BackHair[j]);
}

// Makes a single falling sprite that looks like the piece cut off. With an average scale of 1, a
// strand of length 1 cut at 0.6 drops a piece of 0.4, so the callers' order matters: before the
// strand is shortened for a cut.
void HairSalon::ParticleGenerator(Sprite* strand, Vec2 point, float cutFraction) {
    const float avg = AverageScale();
    Sprite* clipping = Sprite::createWithTexture(strand->getTexture());
    clipping->setPosition(point);
    clipping->setScaleX(strand->getScaleX());
    clipping->setScaleY(strand->getScaleY() - avg * cutFraction);
    clipping->setColor(strand->getColor());
    addChild(clipping, strand->getLocalZOrder());
    // Falls, turns and fades where the cut was made, then leaves.
    clipping->runAction(engine::FadeOut::create(0.5f));
    clipping->runAction(engine::MoveTo::create(0.5f, point - Vec2(0, 100 * POSY())));
    clipping->runAction(engine::RotateTo::create(0.5f, static_cast<float>(engine::random32() % 360)));
    // The delay matches the half second of the fade, fall and turn, so the clipping leaves when
    // they are done.
    clipping->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                 engine::CallFuncN::create([this](Node* n) { RemoveChildSeq(n); }),
                                                 nullptr));
}

// Expects a direct child of this layer, as clippings and sparks are. Bubbles and drops hang in
// their batches and have their own removers.
void HairSalon::RemoveChildSeq(Node* node) {
    if (node) removeChild(node, true);
}

// ------------------------------------------------------------------------------------------------
// Styling: dryer, comb, irons, colour

float HairSalon::changingAngleAccordingToCoordinateSystem(Vec2, Vec2, float angle) { return angle + 270.f; }

void HairSalon::BlowerMethod(Vec2 point) {
    // Every live strand points straight away from the dryer; nearer front strands draw on top.
    auto blow = [&](Sprite* strand) {
        if (!HairStrand::IsLive(strand)) return;
        const Vec2 root = strand->getPosition();
        // The angle is negated because sprite rotation runs clockwise, and 270 is then added. A
        // dryer right above the root gives 90, so -90 + 270 = 180, straight down; one to the right
        // gives 0, so 270, pointing left.
        const float a = std::atan2(point.y - root.y, point.x - root.x) * kDegreesPerRadian;
        strand->setRotation(changingAngleAccordingToCoordinateSystem(root, point, -a));
    };
    for (int i = 0; i < FrontHairCount; ++i) {
        Sprite* strand = FrontHair[i];
        blow(strand);
        // A root 300 units away gets depth 1500. Beyond 1799 units the value falls below 1 and the
        // strand keeps the depth it had.
        const float k = 1800.f - strand->getPosition().distance(point);
        if (k >= 1.f) reorderChild(strand, static_cast<int>(k));
    }
    for (int j = 0; j < BackHairCount; ++j) blow(BackHair[j]);
}

void HairSalon::CombMethod(Vec2 point) {
    TouchProbe->setPosition(point);
    DragStrandsUnder(point);
}

// Changes the picture and the stored style together: the dryer later picks its flutter frames by
// that number, so letting them differ would make the strand change style when blown. Length,
// colour and rotation stay as they are.
void HairSalon::StylePicture(Vec2 point, int style) {
    TouchProbe->setPosition(point);
    const char* picture = HairStrand::Picture(style, 1);
    for (int i = 0; i < FrontHairCount; ++i) {
        if (HairStrand::IsLive(FrontHair[i]) && HairStrand::Hits(FrontHair[i], point)) {
            FrontHair[i]->setTexture(picture);
            isFrontHairStraight[i] = style;
        }
    }
    for (int j = 0; j < BackHairCount; ++j) {
        if (HairStrand::IsLive(BackHair[j]) && HairStrand::Hits(BackHair[j], point)) {
            BackHair[j]->setTexture(picture);
            isBackHairStraight[j] = style;
        }
    }
}

void HairSalon::StraightMethod(Vec2 point) { StylePicture(point, HairStrand::kStraight); }
void HairSalon::CurlMethod(Vec2 point) { StylePicture(point, HairStrand::kCurl); }
void HairSalon::SoftCurlMethod(Vec2 point) { StylePicture(point, HairStrand::kSoftCurl); }

void HairSalon::ColorMethod(Vec2 point) {
    // The mask keeps the low eight bits, so the three members fit the byte-sized colour channels.
    const engine::Color3B colour(static_cast<uint8_t>(SelectedColorR & 0xFF), static_cast<uint8_t>(SelectedColorG & 0xFF),
                                 static_cast<uint8_t>(SelectedColorB & 0xFF));
    const float avg = AverageScale();
    auto tint = [&](Sprite* strand) {
        if (!HairStrand::IsLive(strand) || !HairStrand::Hits(strand, point)) return;
        strand->setColor(colour);
        // A short spark just over the strand.
        Sprite* spark = Sprite::create("HV_HairParticleImage.png");
        spark->setPosition(point);
        spark->setScale(avg);
        spark->setColor(colour);
        // One depth above its strand, so the spark is not hidden by the hair it colours.
        addChild(spark, strand->getLocalZOrder() + 1);
        spark->runAction(engine::FadeOut::create(0.15f));
        spark->runAction(engine::Sequence::create(engine::DelayTime::create(0.15f),
                                                  engine::CallFuncN::create([this](Node* n) { RemoveChildSeq(n); }),
                                                  nullptr));
    };
    for (int i = 0; i < FrontHairCount; ++i) tint(FrontHair[i]);
    for (int j = 0; j < BackHairCount; ++j) tint(BackHair[j]);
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

// ------------------------------------------------------------------------------------------------
// Face and hint

void HairSalon::Random_Animation(float) {
    // The three moods come up one time in ten each; the other seven draws blink.
    switch (engine::random32() % 10) {
        case 0: Happy_Animation(); break;
        case 1: Angry_Animation(); break;
        case 2: Sad_Animation(); break;
        default: EyeAnimation(); break;
    }
}

// The two pictures stay until another expression is set, so the moods below arrange their own
// return to normal.
void HairSalon::ShowExpression(const char* eyebrow, const char* lips) {
    EyeBrow->setTexture(CharacterPicture(eyebrow));
    Lips->setTexture(CharacterPicture(lips));
}

void HairSalon::Happy_Animation() {
    ShowExpression("HV_Eyebrow_Happy%d.png", "HV_Lips_Happy%d.png");
    // A giggle one time in three, never twice within 3 s.
    if (engine::random32() % 3 == 1 && !isHappySoundCooldown) {
        isHappySoundCooldown = true;
        scheduleOnce(&HairSalon::funhappySoundON, 3.0f);
        PlayEffect("GIRL EXPRESSION.mp3");
    }
    // Drops a return to normal still pending from an earlier mood, which would cut this one short.
    // It stops actions of the layer itself, not those of its strands or icons.
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { Normal_Animation(); }), nullptr));
}

void HairSalon::Angry_Animation() {
    ShowExpression("HV_Eyebrow_Angry%d.png", "HV_Lips_Angry%d.png");
    // Restarts the one-second wait, so the angry face gets its full time even right after another
    // mood.
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { Normal_Animation(); }), nullptr));
}

void HairSalon::Sad_Animation() {
    // There is no sad mouth: the sad face borrows the angry lips.
    ShowExpression("HV_Eyebrow_Sad%d.png", "HV_Lips_Angry%d.png");
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { Normal_Animation(); }), nullptr));
}

void HairSalon::Normal_Animation() { ShowExpression("HV_Eyebrow_Normal%d.png", "HV_Lips_Normal%d.png"); }

void HairSalon::funhappySoundON(float) { isHappySoundCooldown = false; }

// The lashes are hidden from 0.15 to 0.30 s, exactly while the lid shows the closed picture, the
// second of three frames of 0.15 s. Changing one time means changing the other.
void HairSalon::EyeAnimation(float) {
    EyeLash->runAction(engine::Sequence::create(engine::DelayTime::create(0.15f), engine::Hide::create(),
                                                engine::DelayTime::create(0.15f), engine::Show::create(), nullptr));
    const std::string open = CharacterPicture("HV_Character_openEye%d.png");
    const std::string closed = CharacterPicture("HV_Character_closeEye%d.png");
    EyeLid->runAction(engine::Animate::create(engine::Animation::create({open, closed, open}, 0.15f)));
}

// Called both directly and by the repeating timer during a shampoo, so it must stay harmless when
// the eyes are already shut.
void HairSalon::closeEyes(float) {
    EyeLash->setVisible(false);
    EyeLid->setTexture(CharacterPicture("HV_Character_closeEye%d.png"));
}

// Undoes closeEyes at the end of each touch and sets the timer for the random expressions as well.
void HairSalon::openEyes() {
    schedule(&HairSalon::Random_Animation, 3.0f);
    EyeLash->setVisible(true);
    EyeLid->setTexture(CharacterPicture("HV_Character_openEye%d.png"));
}

void HairSalon::ShowHint(float) {
    if (!isHintEnabled) return;
    const float posx = POSX(), posy = POSY();
    // The hand jumps to its start while still transparent, so it is not seen at its old place. It
    // blinks for 0.8 s, sweeps across the hair for 1 s and fades from view, about 1.8 s in all and
    // well within the 6 s between hints.
    HintHand->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.001f, Vec2(152 * posx, 499 * posy)),
        engine::CallFunc::create([this] { HintHand->setOpacity(255); }),
        engine::Blink::create(0.8f, 3),
        engine::CallFunc::create([this] { ParticleOnHint(); }),
        engine::MoveTo::create(1.0f, Vec2(639 * posx, 672 * posy)),
        engine::CallFunc::create([this] { ParticleOnHint(); }),
        engine::CallFunc::create([this] { HintHand->setOpacity(0); }), nullptr));
}

// Called at both ends of the hint's sweep; the sparkle takes the hand's position at that moment,
// 50 design units higher, and does not follow it afterwards.
void HairSalon::ParticleOnHint() {
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create("TapPartical.plist");
    sparkle->setPosition(HintHand->getPosition() + Vec2(0, 50 * POSY()));
    sparkle->setScale(POSX(), POSY());
    addChild(sparkle, 6011);
    // A sparkle is a burst: it removes itself once its last particle has died, and one whose
    // file never stops emitting is stopped after a short burst.
    sparkle->setAutoRemoveOnFinish(true);
    if (sparkle->getDuration() < 0.f) {
        // The callback works on the node it is given and captures nothing, so it does not depend
        // on this layer. stopSystem ends the emission, and the removal set above follows when the
        // last particles are gone.
        sparkle->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::CallFuncN::create([](Node* n) { static_cast<engine::ParticleSystem*>(n)->stopSystem(); }),
            nullptr));
    }
}
