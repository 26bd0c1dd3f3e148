// What the dress-up scene does with touches and the hue slider: the done, home and next buttons,
// the four page arrows, the categories, putting items on and taking them off by their
// thumbnails, the rewards of a choice, the eyes that follow the finger and the completion.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Slider.h"
#include "frame/Globals.h"
#include "frame/ParticleSetup.h"
#include "frame/SceneHelpers.h"
#include "frame/SpriteWithHue.h"
#include "menus/LevelScreen.h"
#include "styling/CameraView.h"
#include "styling/Dressup.h"
#include "styling/StylingPlay.h"

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kHair = 1, kDress = 2, kActive = 255, kInactive = 150;

// What a category's thumbnails change: the look-state item and hue, item k's picture, whether a
// new item sparkles, and where its burst goes off (design units).
struct Category {
    int* worn;
    float* hue;
    const char* picture;
    bool sparkles;
    Vec2 burst;
};

const Category& CategoryOf(int c) {
    static const Category table[Dressup::kCategories + 1] = {
        {},
        {&SetHair, &HairColor, "Dressup_view_Hair_%d.png", true, {375, 801}},
        {&SetDress, &DressColor, "Dressup_view_Dress_%d.png", false, {328, 585}},
        {&SetGlowes, &GlowesColor, "Dressup_view_Gloves_%d.png", true, {328, 585}},
        {&SetEarRing, &EarRingColor, "Dressup_view_Earring_%d.png", true, {375, 801}},
        {&SetShoes, &ShoesColor, "Dressup_view_Shoes_%d.png", true, {385, 164}},
        {&SetBag, &BagColor, "Dressup_view_Bag_%d.png", true, {538, 582}},
        {&SetBraclet, &BracletColor, "Dressup_view_Braclet_%d.png", true, {196, 688}},
        {&SetCrown, &CrownColor, "Dressup_view_Crown_%d.png", true, {373, 839}},
        {&SetNeckles, &NecklesColor, "Dressup_view_Neckles_%d.png", true, {359, 727}},
    };
    return table[c];
}

// Where hair style k sits on her head (the body's space).
Vec2 HairPosition(int k) {
    switch (k) {
        case 4:
        case 5:
        case 7: return Vec2(373, 786);
        case 6: return Vec2(374, 786);
        case 8: return Vec2(372, 785);
        default: return Vec2(373, 785);
    }
}

// The flags the completion needs: hair, dress, shoes, bag, bracelet-or-crown, necklace. Gloves
// and earrings are never needed.
constexpr int kNeededFlags[] = {0, 1, 4, 5, 6, 7};

// A leaving button's press, forever: the button that waits for the finger.
engine::Action* Pulse() { return engine::RepeatForever::create(LeavingPress()); }

}  // namespace

// ------------------------------------------------------------------------------------------------
// Touches

bool Dressup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 world = touch->getLocation();
    const Vec2 mainPoint = mainPanel->convertToNodeSpace(world);
    const Vec2 subPoint = subPanel->convertToNodeSpace(world);
    touchPoint = convertToNodeSpace(world);

    if (pressDone() || pressHomeOrNext()) return true;
    // A category page turn lets the tap go on to the categories and the thumbnails.
    if (!turnCategoryPage(mainPoint) && turnThumbnailPage(subPoint)) return true;
    if (pickCategory(mainPoint)) return true;
    tapThumbnail(subPoint);
    return true;
}

void Dressup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    DoEyeRotation();
}

void Dressup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    StopEyeRotation();
    checkCompletion();
    const Vec2 onBody = figure.characterSprite->convertToNodeSpace(convertToWorldSpace(touchPoint));
    ENGINE_LOGD("Dressup", "Vec2(%.0f,%.0f)", onBody.x, onBody.y);
}

bool Dressup::pressDone() {
    if (!IsHit(doneButton, touchPoint)) return false;
    // The finale, at any time: panels and slider go, the burst and the thank-you, next appears.
    hueSlider->setPosition(Vec2(100000, 100000));
    Tap_Sound();
    nextButton->setScale(AverageScale());
    doneButton->stopAllActions();
    doneButton->setScale(0);
    mainPanel->setScale(0);
    subPanel->setScale(0);
    homeButton->setPosition(Vec2(50 * POSX(), 970 * POSY()));
    if (particleLayer) particleLayer->ResetParticle(true, Vec2(100000, 100000), 0);
    nextButton->runAction(Pulse());
    PlayEffectOnce(engine::random32() % 2 == 0
                       ? "I AM LOOKING SO BEAUTIFUL AND GORGEOUS THANK YOU SO MUCH FOR THE HELP .mp3"
                       : "I AM LOOKING SO BEAUTIFUL THANK YOU SO MUCH .mp3");
    phase = 2;
    return true;
}

bool Dressup::pressHomeOrNext() {
    const bool home = IsHit(homeButton, touchPoint);
    if (!home && !IsHit(nextButton, touchPoint)) return false;
    // The home button silences what is still playing; the thank-you may follow the next one out.
    if (home)
        LeaveByButton(homeButton, true, &LevelScreen::createScene);
    else
        LeaveByButton(nextButton, false, &CameraView::createScene);
    return true;
}

bool Dressup::turnCategoryPage(Vec2 mainPoint) {
    const bool down = IsHit(mainDownArrow, mainPoint) && mainDownArrow->getOpacity() == kActive;
    const bool up = !down && IsHit(mainUpArrow, mainPoint) && mainUpArrow->getOpacity() == kActive;
    if (!down && !up) return false;
    Tap_Sound();
    (down ? mainUpArrow : mainDownArrow)->setOpacity(kActive);
    (down ? mainDownArrow : mainUpArrow)->setOpacity(kInactive);
    TapEffect(down ? mainDownArrow : mainUpArrow);
    // Page 1 holds categories 1 to 5, page 2 categories 6 to 9.
    for (int i = 1; i <= kCategories; ++i) mainItem[i]->setScale((i <= 5) != down ? 1.0f : 0.f);
    return true;
}

void Dressup::hideAllThumbnails() {
    for (int c = 1; c <= kCategories; ++c)
        for (int k = 1; k <= itemsOf(c); ++k) thumb[c][k]->setScale(0);
}

bool Dressup::turnThumbnailPage(Vec2 subPoint) {
    for (Sprite* arrow : {subDownArrow, subUpArrow}) {
        if (!IsHit(arrow, subPoint) || arrow->getOpacity() != kActive) continue;
        hideAllThumbnails();
        subPage += arrow == subDownArrow ? 1 : -1;
        ScrollPanel();
        TapEffect(arrow);
        return true;
    }
    return false;
}

bool Dressup::pickCategory(Vec2 mainPoint) {
    if (phase != 0) return false;
    for (int i = 1; i <= kCategories; ++i) {
        if (!IsHit(mainItem[i], mainPoint)) continue;
        Tap_Sound();
        subPage = 0;
        subUpArrow->setOpacity(kInactive);
        subDownArrow->setOpacity(kActive);
        hideAllThumbnails();
        mainTag = i;
        for (int j = 1; j <= kCategories; ++j) StandStill(mainItem[j]);
        mainItem[i]->runAction(Wiggle());
        ScrollPanel();  // the category's first page
        return true;
    }
    return false;
}

void Dressup::tapThumbnail(Vec2 subPoint) {
    if (mainTag < 1 || mainTag > kCategories) return;
    itemCount = itemsOf(mainTag);
    for (int k = 1; k <= itemCount; ++k) {
        if (!IsHit(thumb[mainTag][k], subPoint) || background->getNumberOfRunningActions() > 0) continue;
        const int c = mainTag;
        // Busy for a second: a second tap meanwhile does nothing at all.
        background->runAction(engine::DelayTime::create(1.0f));
        for (int j = 1; j <= itemCount; ++j) StandStill(thumb[c][j]);
        thumb[c][k]->runAction(Wiggle());
        showItem(c, k);

        const Category& category = CategoryOf(c);
        if (*category.worn == k) {
            // The worn item was tapped: it comes off, quietly; its flag and hue stay.
            DressTap_Sound();
            StandStill(thumb[c][k]);
            *category.worn = 0;
            takeOff(c);
            return;
        }
        doneFlag[doneIndex(c)] = 1;
        *category.worn = k;
        if (category.sparkles) SparkleSound();
        appriciation();
        BurstAt(particleLayer, category.burst);
        return;
    }
}

SpriteWithHue* Dressup::layerOf(int c) const {
    SpriteWithHue* const layers[kCategories + 1] = {
        nullptr,
        figure.hairSprite,
        figure.dressSprite,
        figure.glovesSprite,
        figure.earRingSprite,
        figure.shoesSprite,
        figure.bagSprite,
        figure.braceletSprite,
        figure.crownSprite,
        figure.necklaceSprite,
    };
    return (c >= 1 && c <= kCategories) ? layers[c] : nullptr;
}

void Dressup::showItem(int c, int k) {
    SpriteWithHue* layer = layerOf(c);
    if (!layer) return;
    SwapPicture(layer, NumberedPicture(CategoryOf(c).picture, k));
    if (c == kHair) {
        layer->setPosition(HairPosition(k));
        return;
    }
    // A figure built without default clothes (the booth's, under a dress) has none to hide.
    if (c == kDress && figure.defaultClothSprite) figure.defaultClothSprite->setVisible(false);
    layer->setVisible(true);
}

void Dressup::takeOff(int c) {
    SpriteWithHue* layer = layerOf(c);
    if (!layer) return;
    if (c == kHair) {
        SwapPicture(layer, DefaultHairPicture());
        layer->setPosition(Vec2(kDefaultHairX, kDefaultHairY));
        return;
    }
    layer->setVisible(false);
    if (c == kDress && figure.defaultClothSprite) figure.defaultClothSprite->setVisible(true);
}

void Dressup::checkCompletion() {
    for (int flag : kNeededFlags)
        if (!doneFlag[flag]) return;
    if (phase != 0) return;
    phase = 1;
    doneButton->runAction(Pulse());
}

// ------------------------------------------------------------------------------------------------
// The eyes, the hue slider and the rewards

void Dressup::DoEyeRotation() {
    // Only over the upper part of the screen; below it the iris keeps its last offset.
    if (!(touchPoint.y > 415 * POSY())) return;
    const Vec2 onBody = figure.characterSprite->convertToNodeSpace(convertToWorldSpace(touchPoint));
    const float f = isIphone5 ? 0.0075f : 0.0065f;
    figure.eyeColorSprite->setPosition(irisRestPosition + (onBody - irisRestPosition) * f);
}

void Dressup::StopEyeRotation() { figure.eyeColorSprite->setPosition(irisRestPosition); }

void Dressup::valueChanged(engine::Slider*, float value) {
    ENGINE_LOGD("Dressup", "%f", value);
    if (mainTag < 1 || mainTag > kCategories) return;
    // The hue is the layer's: it tints what the layer shows now and whatever it shows next.
    layerOf(mainTag)->setHue(value);
    if (mainTag == kDress && figure.defaultClothSprite) figure.defaultClothSprite->setHue(value);
    *CategoryOf(mainTag).hue = value;
}

void Dressup::appriciation() {
    static const char* const kCompliments[7] = {"AMAZING .mp3",     "BEAUTIFUL .mp3", "COOL .mp3",  "NICE 1 .mp3",
                                                "NICE CHOICE .mp3", "SUITABLE .mp3",  "SUPERB .mp3"};
    ComplimentBehindGate(figure.characterSprite, kCompliments);
}

void Dressup::SparkleSound() { PlaySparkle(); }
