// The salon's touches and its panel: what a touch began, moved and ended does, the tool step the
// moved finger drives, the page arrows, the choice of a tool or a bottle, and the panel's layout.
#include <cassert>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "frame/Globals.h"
#include "frame/SceneHelpers.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/HairSalonShared.h"
#include "hairsalon/HairStrand.h"

using engine::Sprite;
using engine::Vec2;
using namespace HairSalonShared;

namespace {

// Page numbers run from 1 to this value. The page table has one extra entry at the front, so a
// page number is its own index.
constexpr int kPages = 6;

// Pages 1 to 4 show three icons, pages 5 and 6 six bottles; the first item listed is the
// page's default.
struct PageContent {
    // Says which arrays the item numbers index: ColorBottle and ColorBottleBase when true, Tool
    // when false.
    bool bottles;
    // Item numbers start at 1. SelectPageDefault takes the front element unchecked, so a page that
    // can be shown needs at least one item.
    std::vector<int> items;
};
// Entry 0 is an empty filler. The order inside a list matters: turning to page 3 selects the
// scissors because they come first, so moving the razor to the front would make it the default.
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
const Vec2 kTowelPark(64445564, 5645464);
const Vec2 kShowerHeadPark(4545, 564564);
const Vec2 kShowerParticlePark(545, 5645464);
const Vec2 kDryerParticlePark(4545, 564564);
// HairOilMethod brings the emitter back by setting it to the finger on each step.
const Vec2 kMagicParticlePark(4545, 564564);
// The probe's bounding box serves as a hit area, so it has to rest where no strand can overlap it.
const Vec2 kTouchProbePark(454564, 5454);
// ShowHint starts with a near-instant move to the hair, so the hand can wait at any far point.
const Vec2 kHintHandPark(4545654, 564654);

// The touch-moved dispatcher's table: the selected tool's flag, its first-use flag and voice clip,
// its loop sound and its method. The shampoo, the towel and the shower speak before they act.
struct ToolStep {
    // Also serves as the step's identity: the dispatcher compares it with members such as
    // &HairSalon::isShower to pick the extra work of a tool.
    bool HairSalon::*selected;
    bool HairSalon::*used;
    const char* voice;
    const char* loop;
    void (HairSalon::*method)(Vec2);
    // Picks the side of the method call on which FirstUse runs; each acting move makes exactly one
    // of the two calls.
    bool speaksFirst;
};
// The dispatcher stops at the first row whose flag is set. Selections clear all the flags before
// setting one, so the row order does not decide which tool acts. Colouring has a row here although
// it has no tool number.
const ToolStep kToolSteps[] = {
    {&HairSalon::isShampoo, &HairSalon::isShampooUsed, "NICE SHAMPOO .mp3", "shampoo rub.mp3",
     &HairSalon::Shampoo_Method, true},
    {&HairSalon::isTowel, &HairSalon::isTowelUsed, "WIPE IT PROPERLY .mp3", "towel.mp3", &HairSalon::Towel_Method,
     true},
    {&HairSalon::isShower, &HairSalon::isShowerUsed, "COOL SHOWER .mp3", "Shower.mp3", &HairSalon::Shower_Method, true},
    {&HairSalon::isComb, &HairSalon::isCombUsed, "COMB IT PROPERLY .mp3", "comb.mp3", &HairSalon::CombMethod, false},
    {&HairSalon::isDryer, &HairSalon::isDryerUsed, "WOW HAIR DRYER .mp3", "hair dryer.mp3", &HairSalon::BlowerMethod,
     false},
    {&HairSalon::isScissor, &HairSalon::isScissorUsed, "THIS HAIR CUT LOOKS SO BEAUTIFUL .mp3", "scissor cut.mp3",
     &HairSalon::SccisorMethod, false},
    {&HairSalon::isTrimmer, &HairSalon::isTrimmerUsed, "TRIM IT CAREFULLY .mp3", "hair trimmer.mp3",
     &HairSalon::TrimmerMethod, false},
    {&HairSalon::isHairOil, &HairSalon::isHairOilUsed, "WOW MY HAIR LOOKS SO BEAUTIFUL .mp3", "hair restoration.mp3",
     &HairSalon::HairOilMethod, false},
    {&HairSalon::isStraight, &HairSalon::isStraightUsed, "STRAIGHT HAIR LOOKS SO COOL .mp3", "hair straightener.mp3",
     &HairSalon::StraightMethod, false},
    {&HairSalon::isCurl, &HairSalon::isCurlUsed, "I LOVE CURLS .mp3", "hair straightener.mp3", &HairSalon::CurlMethod,
     false},
    {&HairSalon::isSoftCurl, &HairSalon::isSoftCurlUsed, "LOOKS SO TRENDY .mp3", "hair straightener.mp3",
     &HairSalon::SoftCurlMethod, false},
    {&HairSalon::isColor, &HairSalon::isColorUsed, "GOOD COLOR .mp3", "spray.mp3", &HairSalon::ColorMethod, false},
    {&HairSalon::isRazor, &HairSalon::isRazorUsed, "USE IT CAREFULLY .mp3", "razor.mp3", &HairSalon::RazorMethod,
     false},
};

}  // namespace

// ------------------------------------------------------------------------------------------------
// Touch dispatch

Vec2 HairSalon::LayerPoint(engine::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

// Records the press, starts the dryer and answers the two exit buttons; panel taps wait for
// onTouchesEnded. Setting LastMovePoint here measures the first move from the press, so a slightly
// shaky tap stays a tap.
bool HairSalon::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    TouchPoint = LayerPoint(touch);
    DragStartPoint = TouchPoint;
    LastMovePoint = TouchPoint;
    if (isDryer) StartDryerEffects();
    if (isComb) TouchProbe->setPosition(TouchPoint);

    // The buttons act through a timer; the home press marks both buttons so neither acts again,
    // and replaceScene reads the next button's marker to pick the way out.
    const float m = AverageScale();
    // Builds a fresh sequence for each button. Its 0.3 s and 0.2 s add up to the 0.5 s delay of
    // replaceScene, so the bounce can finish before the scene is left.
    auto bounce = [m] {
        return engine::Sequence::create(engine::ScaleTo::create(0.3f, 0.9f * m), engine::ScaleTo::create(0.2f, m),
                                        nullptr);
    };
    // An opacity of 254 looks the same as 255 but fails this test, so it works as an "already
    // pressed" mark.
    if (HomeButton->getBoundingBox().containsPoint(TouchPoint) && HomeButton->getOpacity() == 255) {
        HomeButton->runAction(bounce());
        TapSound();
        HomeButton->setOpacity(254);
        NextButton->setOpacity(254);
        scheduleOnce(&HairSalon::replaceScene, 0.5f);
    }
    // This button keeps its opacity of 255 when pressed, so the running bounce is what turns away
    // a second press.
    if (NextButton->getBoundingBox().containsPoint(TouchPoint) && NextButton->getOpacity() == 255 &&
        NextButton->getNumberOfRunningActions() == 0) {
        NextButton->runAction(bounce());
        TapSound();
        scheduleOnce(&HairSalon::replaceScene, 0.5f);
    }
    return true;
}

// Starts endless animations on the hair and the face when a touch begins with the dryer selected.
// They have no end of their own: onTouchesEnded stops them and puts the face's resting pictures
// back.
void HairSalon::StartDryerEffects() {
    // The timed blink hides and shows the lashes, which would disturb the blowing face.
    // onTouchesEnded schedules it again.
    unschedule(&HairSalon::EyeAnimation);
    // Leaves out shaved stubs: TrimmerMethod scales them to 0.04 of the average scale, which is
    // below this 0.05 limit.
    const float minWidth = 0.05f * AverageScale();
    auto flutter = [minWidth](Sprite* strand, int style) {
        if (strand->getScaleX() <= minWidth) return;
        const char* still = HairStrand::Picture(style, 1);
        const char* blown = HairStrand::Picture(style, 2);
        // The flutter needs both frames, so a strand with a null picture stays still.
        if (!still || !blown) return;
        const float delay = 0.05f + 0.15f * DurationFraction();
        strand->runAction(
            engine::RepeatForever::create(engine::Animate::create(engine::Animation::create({still, blown}, delay))));
    };
    // In spite of its name, the array holds the style number that Picture takes. Sprite and style
    // share one index, so the two arrays must stay in step.
    for (int i = 0; i < FrontHairCount; ++i) flutter(FrontHair[i], isFrontHairStraight[i]);
    for (int j = 0; j < BackHairCount; ++j) flutter(BackHair[j], isBackHairStraight[j]);

    // The blowing face.
    auto blow = [](Sprite* part, const char* first, const char* second) {
        // Ends any earlier animation first, as two running at once would both keep changing the
        // part's picture.
        part->stopAllActions();
        part->runAction(engine::RepeatForever::create(engine::Animate::create(
            engine::Animation::create({CharacterPicture(first), CharacterPicture(second)}, 0.05f))));
    };
    blow(EyeLash, "salon_eyeani_3%d.png", "salon_eyeani_4%d.png");
    blow(Lips, "Lips_Blow_%d1.png", "Lips_Blow_%d2.png");
    blow(EyeBrow, "Blow_%d1.png", "blow_%d2.png");
    // Starting the loop here clears the ready flag, so the moves that follow do not start a second
    // one.
    if (isLoopSoundReady) StartLoopSound("hair dryer.mp3");
}

// Moves that pass the distance check run one step of the selected tool: its extra preparation, its
// method, its voice and its loop sound.
void HairSalon::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    TouchPoint = LayerPoint(touch);
    HomeButton->setLocalZOrder(10000);
    NextButton->setLocalZOrder(10000);
    // With the popup open the touch point is still updated, but no tool acts and nothing counts as
    // a drag.
    if (isMultiLanguagePopupOpen) return;
    // Moves closer than 10 units to the last acting point wait until the finger has gone further.
    if (LastMovePoint.distance(TouchPoint) < 10.f) return;
    // Updated only for moves that act, so slow movement adds up. With steps of 4 units in a
    // straight line, the distances are 4, 8 and 12, and the third move acts.
    LastMovePoint = TouchPoint;

    for (const ToolStep& step : kToolSteps) {
        if (!(this->*step.selected)) continue;
        HomeButton->setVisible(false);
        NextButton->setVisible(false);
        if (step.selected == &HairSalon::isShampoo) {
            closeEyes();
            // Repeats the closing with an interval of 0, because a blink still running would
            // otherwise show the lashes and an open lid again during the rub.
            schedule(&HairSalon::closeEyes, 0.f);
        } else if (step.selected == &HairSalon::isShower) {
            // The shower head under the finger stands in for the icon until the touch ends.
            Tool[kShower]->setVisible(false);
            ShowerHead->setPosition(TouchPoint);
        } else if (step.selected == &HairSalon::isDryer) {
            DryerParticle->setPosition(TouchPoint);
            // The air takes the angle of the second front strand, index 1, which exists only when
            // the count is at least 2.
            if (FrontHairCount > 1) DryerParticle->setRotation(FrontHair[1]->getRotation());
        }
        if (step.speaksFirst) FirstUse(this->*step.used, step.voice);
        (this->*step.method)(TouchPoint);
        // Makes the release of this touch count as the end of a drag, so lifting the finger over
        // the panel selects nothing.
        isDragged = true;
        if (!step.speaksFirst) FirstUse(this->*step.used, step.voice);
        // The rub sound plays only while the hand is on the hair's band of the screen.
        const float posy = POSY();
        // Marking the sound as ready lets it restart on return. With a scale of 1, a move to y 950
        // stops the loop and a later move to y 800 starts it again.
        if (step.selected == &HairSalon::isShampoo && (TouchPoint.y < 370 * posy || TouchPoint.y > 900 * posy)) {
            isLoopSoundReady = true;
            engine::AudioEngine::getInstance().stopEffect(LoopEffectId);
        } else if (isLoopSoundReady) {
            StartLoopSound(step.loop);
        }
        break;
    }

    // The user has shown they know how to drag, so the hint is switched off. Its sequence may be
    // stopped halfway, so the hand is also moved away.
    if (isDragged) {
        HomeButton->setVisible(false);
        NextButton->setVisible(false);
        isHintEnabled = false;
        HintHand->stopAllActions();
        HintHand->setPosition(kHintHandPark);
        HintHand->setOpacity(255);
    }
}

// The first use of a tool speaks even during the cooldown; later uses wait for it. The cooldown is
// shared by all tools: after a first combing at 0 s, a first towel at 4 s still speaks, while more
// combing at 6 s does nothing here.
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

// Only the latest loop's id is kept, and stopEffect needs it. Callers therefore check
// isLoopSoundReady first; a second start would lose the id of a loop still playing.
void HairSalon::StartLoopSound(const char* file) {
    LoopEffectId = PlayEffect(file, true);
    isLoopSoundReady = false;
}

void HairSalon::RandomEnable(float) { isVoiceCooldown = false; }

void HairSalon::RandomAppriciation() {}

// Runs in three stages: undo what the drag changed, then try the touch as a tap on the panel, and
// otherwise put the follow sprites away.
void HairSalon::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    TouchPoint = LayerPoint(touch);
    HomeButton->setLocalZOrder(10000);
    NextButton->setLocalZOrder(10000);
    isLoopSoundReady = false;
    HomeButton->setVisible(true);
    NextButton->setVisible(true);
    engine::AudioEngine::getInstance().stopEffect(LoopEffectId);
    // Must come before openEyes, or the repeated closing would shut the eyes again.
    unschedule(&HairSalon::closeEyes);
    openEyes();
    schedule(&HairSalon::EyeAnimation, 3.0f);
    // The buttons, the sound and the eyes are restored even with the popup open; the hair and the
    // panel are left alone.
    if (isMultiLanguagePopupOpen) return;

    // Page 1 is the one that holds the shower. On another page this would draw its icon among the
    // wrong items.
    if (Page == 1) Tool[kShower]->setVisible(true);
    // Ends the dryer's flutter and any slow turn still running.
    for (int j = 0; j < BackHairCount; ++j) BackHair[j]->stopAllActions();
    for (int i = 0; i < FrontHairCount; ++i) FrontHair[i]->stopAllActions();
    // The endless animations may stop on either frame, so each part gets its resting picture after
    // the stop.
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
        return item->getBoundingBox().containsPoint(TouchPoint) && item->getNumberOfRunningActions() == 0 &&
               item->isVisible() && !isDragged;
    };
    // Visibility guards the upper end: TurnPage hides this arrow on page 6, and tapped refuses a
    // hidden item.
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
    for (int b = 1; b <= kBottles; ++b) {
        if (tapped(ColorBottle[b])) {
            SelectBottle(b);
            return;
        }
    }
    ParkFollowSprites();
    // Every drag gets this far, because tapped fails while the flag is set. The returns above
    // happen with the flag already false.
    isDragged = false;
    isLoopSoundReady = true;
    TouchProbe->setScale(AverageScale());
    TouchProbe->setPosition(kTouchProbePark);
}

// ------------------------------------------------------------------------------------------------
// Panel

bool* HairSalon::ToolFlag(int tool) {
    // Callers use the returned pointer without checking it, so the number must be in range. The
    // colour flag has no tool number and is handled apart.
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

// Moves all the followers away whichever tool was in use, so callers need not know which one to
// clear.
void HairSalon::ParkFollowSprites() {
    ShampooHand->setPosition(kShampooHandPark);
    TowelOnFace->setPosition(kTowelPark);
    ShowerHead->setPosition(kShowerHeadPark);
    ShowerParticle->setPosition(kShowerParticlePark);
    DryerParticle->setPosition(kDryerParticlePark);
    MagicParticle->setPosition(kMagicParticlePark);
}

// Does nothing for a page out of range, such as the initial 0. Shadows are not changed here, so
// Check_Shadow has to run afterwards.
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

// Sets a flag without clearing the others, so ResetAllFlag must have run first, as it does in
// TurnPage.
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
            // Lowering the anchor from the middle to 0.3 while the position stays the same raises
            // the picture by a fifth of its height: 20 units for one 100 high.
            part->setAnchorPoint(Vec2(0.5f, 0.3f));
        }
        // The bottle sprite's own tint is the source of the colour, so there is no separate colour
        // table to keep in step.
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

// The order matters: the reset returns the old page's items to their slots, the old page is hidden
// before Page changes, and the default is chosen once the new page is visible.
void HairSalon::TurnPage(int step) {
    ResetAllFlag();
    Tap_Sound();
    // A new page washes every bubble and drop away.
    for (auto& bubble : Snapshot(BubbleBatch)) RemoveChildBubble(bubble.get());
    // Walks the result of Snapshot instead of the batch's own children, as removing a child
    // changes that list.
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
    // The opposite arrow was shown before the turn, so just the ends need hiding: going from 5 to
    // 6 leaves only the previous arrow.
    if (Page >= kPages) NextArrow->setVisible(false);
    if (Page <= 1) PrevArrow->setVisible(false);
    Check_Shadow();
}

// Clears the old selection before setting the new flag; in the other order the reset would wipe
// the new flag as well.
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

// Unlike the default choice of a page, a tapped bottle gets no move; the lowered anchor alone
// lifts it. Bottle and base are changed alike so that they stay together.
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

// Brings the panel to a neutral state with nothing selected, and readies the hint and the loop
// sound for the next tool. The caller then sets one flag and runs Check_Shadow.
void HairSalon::ResetAllFlag() {
    // Strands the shower left hanging at exactly 180 turn a degree, so it can catch them again.
    for (int i = 0; i < FrontHairCount; ++i)
        if (FrontHair[i]->getRotation() == 180.f) FrontHair[i]->runAction(engine::RotateTo::create(5.0f, 181.f));
    // Back strands turn the other way from the front ones, to 179 instead of 181.
    for (int j = 0; j < BackHairCount; ++j)
        if (BackHair[j]->getRotation() == 180.f) BackHair[j]->runAction(engine::RotateTo::create(5.0f, 179.f));

    HintHand->stopAllActions();
    HintHand->setPosition(kHintHandPark);
    // The hand stays invisible until ShowHint raises its opacity, after it has reached its
    // starting place.
    HintHand->setOpacity(0);
    isHintEnabled = true;
    ParkFollowSprites();

    for (int t = 1; t <= kTools; ++t) {
        Tool[t]->stopAllActions();
        Tool[t]->setRotation(0.f);
        Tool[t]->setPosition(Scaled(kToolIcons[t].slot));
    }
    for (int b = 1; b <= kBottles; ++b) {
        ColorBottle[b]->stopAllActions();
        ColorBottleBase[b]->stopAllActions();
        ColorBottle[b]->setPosition(Scaled(kBottleSlots[b].slot));
    }
    // Relies on the loop above having put the bottles back in their slots, since base and shadow
    // are placed from the bottle's position.
    for (int b = 1; b <= kBottles; ++b) {
        const Vec2 p = ColorBottle[b]->getPosition();
        ColorBottleBase[b]->setPosition(p);
        for (Sprite* part : {ColorBottle[b], ColorBottleBase[b]}) {
            part->setAnchorPoint(Vec2(0.5f, 0.5f));
            part->setRotation(0.f);
        }
        BottleShadow[b]->setScale(0.5f);
        // Puts the shadow a little under a third of the height below the centre: a bottle 154 high
        // gets it 50 units down.
        BottleShadow[b]->setPosition(Vec2(p.x, p.y - ColorBottle[b]->getContentSize().height / 3.08f));
    }
    for (int t = 1; t <= kTools; ++t) {
        // The shower is left out because selecting it raises the icon by a move and leaves its
        // anchor alone.
        if (t == kShower) continue;
        Tool[t]->setRotation(0.f);
        Tool[t]->setAnchorPoint(Vec2(0.5f, 0.5f));
    }
    for (int t = 1; t <= kTools; ++t) {
        const Vec2 p = Tool[t]->getPosition();
        ToolShadow[t]->setPosition(Vec2(p.x, p.y - Tool[t]->getContentSize().height / 3.08f));
        ToolShadow[t]->setScale(1.0f);
        // A positive shift moves the shadow to the left, scaled to the screen's width.
        ToolShadow[t]->setPositionX(ToolShadow[t]->getPositionX() - kToolIcons[t].shadowShift * POSX());
    }

    for (int t = 1; t <= kTools; ++t) *ToolFlag(t) = false;
    isColor = false;
    isLoopSoundReady = true;
}

// A shadow shows under an item that is visible and at rest. A selected item is wiggling, so this
// must run after the selection's actions have started, or the shadow would stay under the lifted
// item.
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
