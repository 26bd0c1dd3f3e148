// What the make-up scene does with taps and the hue slider: the home and next buttons, the four
// page arrows, the tools, the lip-gloss switch, putting items on and taking them off by their
// thumbnails, the rewards of a choice and the celebration once every category has been used.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "frame/Globals.h"
#include "frame/ParticleSetup.h"
#include "frame/SceneHelpers.h"
#include "frame/SpriteWithHue.h"
#include "menus/LevelScreen.h"
#include "styling/Dressup.h"
#include "styling/MakeUp.h"
#include "styling/StyledFigure.h"
#include "styling/StylingPlay.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// What a thumbnail of each category changes. `worn` is the look-state global; `picture` names
// item k; `bare`, when set, is the character's own picture that comes back when the worn item is
// taken off (else the layer hides); `shows` says whether choosing an item shows the layer.
struct Category {
    int* worn;
    const char* picture;
    const char* bare;
    bool shows;
    Vec2 burst;  // design units
};

const Category& CategoryOf(int c) {
    static const Category table[MakeUp::kCategories + 1] = {
        {},
        {&SetHair, "Makeup_character_hair_%d.png", "Makeup_character_defualt_hair_%d.png", false, {404, 767}},
        {&SetEyeColor,
         "makeup_view_Eyecolor_%d.png",
         "makeup_view_character_%d_defualt_eye_color.png",
         false,
         {395, 549}},
        {&SetEyeBrow, "makeup_view_EyeBrow_%d.png", "makeup_view_EyeBrow_defualt_%d.png", false, {397, 607}},
        {&SetEyeLiner, "makeup_view_EyeLiner_%d.png", nullptr, true, {392, 547}},
        {&SetEyeShadow, "makeup_view_Eye_shadow_%d.png", nullptr, true, {392, 547}},
        {&SetEyeLashColor, nullptr, nullptr, false, {392, 547}},
        {&SetEyeLash, "Makeup_character_Eyelash_%d.png", nullptr, false, {392, 547}},
        {&SetBlush, "makeup_view_blush_%d.png", nullptr, true, {390, 468}},
        {&SetLips, "Makeup_character_lip_%d.png", nullptr, true, {392, 408}},
        {&SetLipsGlow, nullptr, nullptr, false, {391, 407}},
        {&SetEarRing, "makeup_view_Earring_%d.png", nullptr, true, {395, 469}},
        {&SetCrown, "makeup_view_crown_%d.png", nullptr, true, {394, 810}},
    };
    return table[c];
}

constexpr int kLashColour = 6, kLashStyle = 7, kEyeShadow = 5;

// The lash colours as a colour just chosen here shows them; row 5 is pinker than the look
// state's own table, which every rebuilt face uses.
engine::Color3B ChosenLashTint(int row) { return row == 5 ? engine::Color3B(255, 108, 160) : EyeLashTint(row); }

// The chosen tool's or thumbnail's wiggle, forever.
engine::Action* Wiggle() { return WiggleForever(-2.f, 2.f); }

// An arrow answers while it is active and its last press has bounced back.
bool ArrowAnswers(const Sprite* arrow, const Vec2& point) {
    return IsHit(arrow, point) && arrow->getOpacity() == 255 && arrow->getNumberOfRunningActions() == 0;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Touches

bool MakeUp::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 world = touch->getLocation();
    const Vec2 toolPoint = toolPanel->convertToNodeSpace(world);
    const Vec2 subPoint = subPanel->convertToNodeSpace(world);
    touchPoint = convertToNodeSpace(world);

    pressButtons();
    pressArrows(toolPoint, subPoint);
    if (pickTool(toolPoint)) return true;
    if (toggleLipGloss(toolPoint)) return true;
    tapThumbnails(subPoint);
    return true;
}

void MakeUp::onTouchMoved(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
}

void MakeUp::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    checkCompletion();
    ENGINE_LOGD("MakeUp", "Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
}

bool MakeUp::pressButtons() {
    const bool home = IsHit(homeButton, touchPoint);
    if (!home && !IsHit(nextButton, touchPoint)) return false;
    // The home button silences what is still playing; a voice may follow the next button out.
    if (home)
        LeaveByButton(homeButton, true, &LevelScreen::createScene);
    else
        LeaveByButton(nextButton, false, &Dressup::createScene);
    return true;
}

bool MakeUp::pressArrows(Vec2 toolPoint, Vec2 subPoint) {
    struct Arrow {
        Sprite* sprite;
        Vec2 point;
        int* page;
        int step;
        void (MakeUp::*show)();
    };
    const Arrow arrows[4] = {
        {toolNextArrow, toolPoint, &toolPage, +1, &MakeUp::changeMainItem},
        {toolPrevArrow, toolPoint, &toolPage, -1, &MakeUp::changeMainItem},
        {subDownArrow, subPoint, &subPage, +1, &MakeUp::changeSubItem},
        {subUpArrow, subPoint, &subPage, -1, &MakeUp::changeSubItem},
    };
    for (const Arrow& a : arrows) {
        if (!ArrowAnswers(a.sprite, a.point)) continue;
        Tap_Sound();
        TapEffect(a.sprite);
        *a.page += a.step;
        (this->*a.show)();
        return true;
    }
    return false;
}

void MakeUp::stopWiggles(Sprite* const* group, int count) {
    for (int i = 0; i < count; ++i) StandStill(group[i]);
}

bool MakeUp::pickTool(Vec2 toolPoint) {
    for (int i = 1; i <= kCategories; ++i) {
        if (i == kLipGloss || !IsHit(toolIcon[i], toolPoint)) continue;
        stopWiggles(toolIcon + 1, kCategories);
        toolIcon[i]->runAction(Wiggle());
        Tap_Sound();
        mainTag = i;
        subPage = 0;
        ResetPanel();
        return true;
    }
    return false;
}

bool MakeUp::toggleLipGloss(Vec2 toolPoint) {
    if (!IsHit(toolIcon[kLipGloss], toolPoint)) return false;
    stopWiggles(toolIcon + 1, kCategories);
    toolIcon[kLipGloss]->runAction(Wiggle());
    lipsGlowSprite->setVisible(true);
    if (SetLipsGlow == 10) {
        Tap_Sound();
        SetLipsGlow = 0;
        lipsGlowSprite->setVisible(false);
        return true;
    }
    // Switched on: rewarded like an item, and the thumbnails under the finger still count.
    SetLipsGlow = 10;
    putOn(kLipGloss);
    return false;
}

void MakeUp::tapThumbnails(Vec2 subPoint) {
    // Hidden thumbnails have empty boxes, so only the page shown answers.
    for (int c = 1; c <= kCategories; ++c)
        for (int k = 1; k <= itemCount[c]; ++k)
            if (IsHit(thumb[c][k], subPoint) && tapThumbnail(c, k)) return;
}

bool MakeUp::tapThumbnail(int c, int k) {
    for (int cc = 1; cc <= kCategories; ++cc) stopWiggles(thumb[cc] + 1, itemCount[cc]);
    thumb[c][k]->runAction(Wiggle());
    const Category& category = CategoryOf(c);
    Sprite* layer = faceLayer(c);

    // Preparation: the layer shows item k (the lashes have their own steps).
    if (c == kLashColour) {
        SetEyeLash = 0;
        eyeLashSprite->setVisible(false);
        eyeLashColorSprite->setVisible(true);
        eyeLashColorSprite->setColor(ChosenLashTint(k));
    } else if (c == kLashStyle) {
        const std::string style = NumberedPicture(category.picture, k);
        eyeLashSprite->setTexture(style);
        eyeLashSprite->setColor(engine::Color3B(0, 0, 0));
        eyeLashSprite->setVisible(true);
        eyeLashColorSprite->setVisible(false);
        eyeLashColorSprite->setTexture(style);
        SetEyeLashColor = 0;
    } else {
        layer->setTexture(NumberedPicture(category.picture, k));
        if (category.shows) layer->setVisible(true);
        if (c == kEyeShadow) layer->setPosition(shadowPosition(k));
    }

    if (*category.worn != k) {
        *category.worn = k;
        if (c == kLashStyle) SetEyeLashShader = k;
        putOn(c);
        return false;
    }

    // The worn item was tapped: it comes off, quietly; the category stays done.
    PlayEffectOnce("make up tap.mp3");
    StandStill(thumb[c][k]);
    *category.worn = 0;
    if (c == kLashColour) {
        eyeLashSprite->setVisible(true);
        eyeLashColorSprite->setVisible(false);
    } else if (c == kLashStyle) {
        eyeLashSprite->setTexture(NumberedPicture("Makeup_character_defualt_%d_Eyelash.png", WhichCharacter));
    } else if (category.bare) {
        layer->setTexture(NumberedPicture(category.bare, WhichCharacter));
    } else {
        layer->setVisible(false);
    }
    return true;
}

Sprite* MakeUp::faceLayer(int c) const {
    Sprite* const layers[kCategories + 1] = {
        nullptr,       hairSprite,  eyeColorSprite, eyeBrowSprite,  eyeLinerSprite, eyeShadowSprite, eyeLashColorSprite,
        eyeLashSprite, blushSprite, lipsSprite,     lipsGlowSprite, earRingSprite,  crownSprite};
    return (c >= 1 && c <= kCategories) ? layers[c] : nullptr;
}

void MakeUp::putOn(int c) {
    doneFlag[doneIndex(c)] = 1;
    SparkleSound();
    appriciation();
    BurstAt(particle, CategoryOf(c).burst);
}

void MakeUp::checkCompletion() {
    for (int done : doneFlag)
        if (!done) return;
    if (isComplete) return;
    isComplete = 1;
    if (particle) particle->ResetParticle(true, touchPoint, 0);
    nextButton->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f), nullptr)));
}

// ------------------------------------------------------------------------------------------------
// The hue slider and the rewards

void MakeUp::valueChanged(engine::Slider*, float value) {
    ENGINE_LOGD("MakeUp", "%f", value);
    // Only hair, earrings and crown take a hue; the slider stays where the finger left it.
    if (mainTag == 1) {
        hairSprite->setHue(value);
        HairColor = value;
    } else if (mainTag == 11) {
        earRingSprite->setHue(value);
        EarRingColor = value;
    } else if (mainTag == 12) {
        crownSprite->setHue(value);
        CrownColor = value;
    }
}

void MakeUp::appriciation() {
    static const char* const kCompliments[7] = {"AMAZING .mp3", "BEAUTIFUL .mp3", "GORGEOUS .mp3", "NICE 1.mp3",
                                                "PERFECT.mp3",  "SUPERB .mp3",    "WONDERFUL .mp3"};
    ComplimentBehindGate(characterSprite, kCompliments);
}

void MakeUp::SparkleSound() { PlaySparkle(); }
