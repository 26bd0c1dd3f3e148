// The spa's touch began and ended: the buttons, the page arrows with the reset every page change
// performs, the choice of a tool from the panel, the cream tube's three taps, and the touch end.
#include <initializer_list>

#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "frame/SceneHelpers.h"
#include "frame/TagChange.h"
#include "frame/ZorderLocal.h"
#include "hairsalon/HairSalon.h"
#include "menus/LevelScreen.h"
#include "spa/Spaview.h"
#include "styling/StylingPlay.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// A slice goes back: it slides down out of sight and reappears on its plate.
void SlideSliceHome(Sprite* slice, Sprite* plate) {
    // Tag 1 marks a slice as loose: the move handler and FinishTouch act on a slice only while it
    // has that tag, and MoveSlice sets 10 once it lies on an eye.
    slice->runAction(engine::Sequence::create(TagChange::create(1), engine::MoveBy::create(0.3f, Vec2(0, -900)),
                                              ZorderLocal::create(25)));
    // The plate waits the same 0.3 s as the slide, then snaps to full size, so the slice is not
    // seen in both places.
    plate->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.f, 1.0f)));
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Touch began

bool Spaview::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    // The scene follows one finger; a second one cannot take over the tool in hand. A new touch
    // with the followed one's id means that touch's end was lost: it ends here, as if lifted.
    if (touchActive && touch->getID() != activeTouchId) return false;
    // This runs before touchPoint and the id are overwritten, so the old touch's tool is put away
    // before the new touch can pick one.
    if (touchActive) FinishTouch();
    touchActive = true;
    activeTouchId = touch->getID();

    touchPoint = LayerPoint(touch);
    // The panel shifts by 1024 units a page, so its icons are tested in panel space, while the
    // buttons, arrows and cream tube use touchPoint.
    const Vec2 panelPoint = toolPanel->convertToNodeSpace(touch->getLocation());
    // A button press leaves, and the same touch still goes on to the arrows and the panel.
    PressButtons();
    if (TurnPageByArrows()) return true;
    PickTool(panelPoint);
    return true;
}

void Spaview::PressButtons() {
    // Home silences the effects first; next leaves them playing.
    if (IsHit(homeButton, touchPoint))
        LeaveByButton(homeButton, true, &LevelScreen::createScene);
    else if (IsHit(nextButton, touchPoint))
        LeaveByButton(nextButton, false, &HairSalon::createScene);
}

// Opacity doubles as the enabled flag: an arrow at 255 works and one at 150 is dimmed and ignored,
// which keeps currentPage from running past either end.
bool Spaview::TurnPageByArrows() {
    if (IsHit(nextArrow, touchPoint) && nextArrow->getOpacity() == 255) {
        PageChangeReset(true);
        if (currentPage == 1) previousArrow->setOpacity(255);
        if (currentPage == 5) nextArrow->setOpacity(150);
        // currentPage still holds the old page, counted from 1. Going from 1 to 2 puts the panel
        // at -1024; going from 5 to 6 puts it at -5120 and dims the arrow.
        toolPanel->setPositionX(-1024.f * currentPage);
        ++currentPage;
        return true;
    }
    if (IsHit(previousArrow, touchPoint) && previousArrow->getOpacity() == 255) {
        // The drops are hidden here, so the reset gets false and does not hide them a second time.
        Hide_Water_Drops();
        PageChangeReset(false);
        if (currentPage == 2) previousArrow->setOpacity(150);
        if (currentPage == 6) nextArrow->setOpacity(255);
        // Going back from page 3 gives -1024 * (3 - 2) = -1024, the place of page 2; from page 2
        // it gives 0.
        toolPanel->setPositionX(-1024.f * (currentPage - 2));
        --currentPage;
        return true;
    }
    return false;
}

// Drops any half-done painting. Dots, counts and textures have to be reset together: wiped dots
// with a zero count would leave too few to reach the goal.
void Spaview::PageChangeReset(bool hideDropsInside) {
    Tap_Sound();
    ResetMaskDots();
    ResetCreamDots();
    creamRubbing = false;
    ResetDotCounts();
    ClearPaintings();
    for (Sprite* hint : {creamFace, creamTube, creamTubeHint, hintHand}) hint->setScale(0);
    // Picking the cream hides its icon and the touch end leaves it hidden, so a page turn before
    // rubbing starts has to bring it back.
    tools[16]->setScale(1.0f);
    if (hideDropsInside) Hide_Water_Drops();
    ReturnSlicesToPlate();
    EyeOpen();
    // Any action on background closes the voice gate, so PlayVoice stays silent for the next 0.3
    // s.
    background->runAction(engine::DelayTime::create(0.3f));
}

void Spaview::ReturnSlicesToPlate() {
    // An eye at 255 is free to take a slice; MoveSlice sets 254 on a covered one. Without this the
    // eyes would refuse slices after a page turn.
    eyeColorLeft->setOpacity(255);
    eyeColorRight->setOpacity(255);
    leftSlicePlaced = false;
    SlideSliceHome(faceSliceLeft, plateSliceLeft);
    rightSlicePlaced = false;
    SlideSliceHome(faceSliceRight, plateSliceRight);
    eyeHintLeft->setVisible(false);
    eyeHintRight->setVisible(false);
}

// ------------------------------------------------------------------------------------------------
// Picking

void Spaview::SelectTool(int id) {
    Tap_Sound();
    SelectedTool = id;
    // The icon is hidden by scale while the tool is in hand; FinishTouch sets it back to 1.
    tools[id]->setScale(0);
}

void Spaview::StartDrag(const char* picture, Vec2 offset) {
    // A new pick never leaves an earlier picture behind in the scene.
    RemoveDragSprite();
    dragSprite = createSprite(this, picture, touchPoint + offset, 30);
}

// One probe sprite serves several tools, so each pick must set its scale: the pimple remover
// shrinks it to 0.3, and MoveTweezer sets only the position.
void Spaview::PlaceProbe(Vec2 offset, float scale) {
    toolProbe->setPosition(touchPoint + offset);
    toolProbe->setScale(scale);
}

void Spaview::PickPainting(int id, const char* picture, Sprite* mask, const char* voice, void (Spaview::*snapshot)()) {
    Hide_Water_Drops();
    SelectTool(id);
    // The move handler uses the same lift, so the picture does not jump on the first move.
    const Vec2 lift(0, 100 * POSY());
    StartDrag(picture, lift);
    PlayVoice(voice);
    // Rub draws from strokeStart to the new brush point, so a value left from an earlier stroke
    // would draw a line across the face. For tool 2 the lift equals the brush offset, and a finger
    // that has not moved stamps nothing.
    strokeStart = touchPoint + lift;
    // The snapshot draws the face without the mask into the texture that the brush then works on.
    // One already held is kept, so picking the same tool again on this page resumes the painting.
    mask->setVisible(true);
    (this->*snapshot)();
}

void Spaview::PickTowel(int id) {
    SelectTool(id);
    PlayVoice("USE TOWEL .mp3");
    const Vec2 lift(0, 100 * POSY());
    StartDrag("Spa_view_move_towel.png", lift);
    PlaceProbe(lift, 2.0f);
}

void Spaview::PickSlice(int id, Sprite* plate, Sprite* slice, Sprite* other) {
    // Picked while a page change slides it home, the slice leaves the slide: it goes only where
    // the finger takes it, and its plate brings back no copy when the slide would have ended.
    slice->stopAllActions();
    plate->stopAllActions();
    Tap_Sound();
    plate->setScale(0);
    SelectedTool = id;
    PlayVoice("WOW EYE MASK .mp3");
    slice->setPosition(touchPoint + Vec2(0, 100 * POSY()));
    slice->setLocalZOrder(other->getLocalZOrder() + 1);
}

// The first hit wins, so the order of the tests matters: panel icons come before the cream tube,
// and the bare layer comes last.
void Spaview::PickTool(const Vec2& p) {
    const Vec2 lift(0, 100 * POSY());
    // MoveTowel dims a towel to 200 when the last drop is wiped, and a dimmed towel cannot be
    // picked.
    auto towelReady = [this](int id) { return tools[id]->getOpacity() == 255; };

    if (IsHit(tools[2], p)) {
        PickPainting(2, "Spa_view_mask_1_sponge_move.png", faceMask1, "USE THE FACE MASK .mp3", &Spaview::reset);
    } else if (IsHit(tools[13], p)) {
        PickPainting(13, "Spa_view_mask_3_brush.png", faceMask3, "APPLY SNOTHER MASK .mp3", &Spaview::reset3);
    } else if (IsHit(tools[4], p)) {
        PickShower(4);
    } else if (IsHit(tools[22], p)) {
        PickShower(22);
    } else if (IsHit(tools[8], p)) {
        PickShower(8);
    } else if (IsHit(tools[3], p) && towelReady(3)) {
        PickTowel(3);
    } else if (IsHit(tools[21], p) && towelReady(21)) {
        PickTowel(21);
    } else if (IsHit(tools[7], p) && towelReady(7)) {
        PickTowel(7);
    } else if (IsHit(tools[6], p)) {
        PickPainting(6, "Spa_view_mask_2_brush.png", faceMask2, "APPLY SOME MASK .mp3", &Spaview::reset2);
    } else if (IsHit(tools[5], p)) {
        // The pink bottle, like the bottles of page 6, makes its brush jump.
        tools[6]->runAction(engine::JumpBy::create(0.5f, Vec2(), 10, 1));
    } else if (IsHit(tools[9], p)) {
        EyeClose();
        Tap_Sound();
        PlayVoice("IT;S TIME FOR TAKING STEAM.mp3");
        SelectedTool = 9;
        tools[9]->setScale(0);
        StartDrag("Spa_view_steamer.png", lift);
        steamParticle->setPosition(touchPoint + lift);
        steamParticle->resetSystem();
    } else if (IsHit(tools[10], p)) {
        SelectTool(10);
        StartDrag("Spa_view_pimple_remover_move.png", lift);
        PlaceProbe(Vec2(-100, 100 * POSY()), 1.0f);
        // A removed pimple has scale 0, so only those still on the face get a hint.
        for (int k = 1; k <= kPimples; ++k)
            if (pimples[k]->getScaleX() != 0.f) pimpleHints[k]->setVisible(true);
    } else if (IsHit(tools[11], p)) {
        SelectTool(11);
        StartDrag("Spa_view_eye_brow_remover_animation_1.png", lift);
        PlaceProbe(Vec2(30, 190 * POSY()), 1.0f);
    } else if (IsHit(tools[15], p)) {
        PickShower(15);
    } else if (IsHit(tools[16], p)) {
        Tap_Sound();
        creamRubbing = false;
        // There is no drag picture, and FinishTouch leaves tool 16 selected, because the cream
        // needs further taps before it can be rubbed.
        SelectedTool = 16;
        tools[16]->setScale(0);
        for (Sprite* hint : {creamTubeHint, hintHand, creamTube}) hint->setScale(1.0f);
    } else if (IsHit(tools[18], p) || IsHit(tools[20], p)) {
        const int id = IsHit(tools[18], p) ? 18 : 20;
        SelectTool(id);
        StartDrag(id == 18 ? "Spa_view_glow_sponge.png" : "Spa_view_shiner_sponge.png", lift);
        sparkleParticle->setPosition(touchPoint + lift);
        sparkleParticle->resetSystem();
    } else if (IsHit(tools[17], p)) {
        tools[18]->runAction(engine::JumpBy::create(0.5f, Vec2(), 10, 1));
    } else if (IsHit(tools[19], p)) {
        tools[20]->runAction(engine::JumpBy::create(0.5f, Vec2(), 10, 1));
    } else if (IsHit(plateSliceLeft, p)) {
        PickSlice(115, plateSliceLeft, faceSliceLeft, faceSliceRight);
    } else if (IsHit(plateSliceRight, p)) {
        PickSlice(116, plateSliceRight, faceSliceRight, faceSliceLeft);
    } else if (IsHit(creamTube, touchPoint)) {
        creamTubeHint->setScale(0);
        hintHand->setScale(0);
        Tap_Sound();
        creamFace->setScale(1.0f);
    } else if (IsHit(this, touchPoint) && !creamRubbing && SelectedTool != 0 && SelectedTool != 115 &&
               SelectedTool != 116) {
        // The cream goes on: the tube pictures go, the icon returns, and rubbing it in starts.
        for (Sprite* hint : {creamFace, creamTube, creamTubeHint, hintHand}) hint->setScale(0);
        // Other tools are cleared at touch end, so the selection that reaches this branch from an
        // earlier touch is 16. The range and null checks guard the array access.
        if (SelectedTool < kToolSlots && tools[SelectedTool]) tools[SelectedTool]->setScale(1.0f);
        creamRubbing = true;
        strokeStart = touchPoint + lift;
        // The overlay must be visible before reset4, which draws it into the cream texture and
        // then hides it.
        creamOverlay->setVisible(true);
        reset4();
    }
}

// ------------------------------------------------------------------------------------------------
// Touch end

void Spaview::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    // Ends of touches that were refused at the start must not put away the tool in hand.
    if (!touchActive || touch->getID() != activeTouchId) return;
    touchActive = false;
    touchPoint = LayerPoint(touch);
    FinishTouch();
}

void Spaview::FinishTouch() {
    homeButton->setVisible(true);
    nextButton->setVisible(true);
    if (AllStepsDone() && !completionShown) {
        completionShown = 1;
        ViewComplete();
    }
    StopToolSound();

    if (SelectedTool != 0 && SelectedTool != 115 && SelectedTool != 116 && SelectedTool != 16) {
        EyeOpen();
        if (SelectedTool < kToolSlots && tools[SelectedTool]) tools[SelectedTool]->setScale(1.0f);
        RemoveDragSprite();
        SelectedTool = 0;
        showerSpray->stopSystem();
        steamParticle->stopSystem();
        sparkleParticle->stopSystem();
        for (int k = 1; k <= kPimples; ++k) pimpleHints[k]->setVisible(false);
    } else if (SelectedTool == 115 && faceSliceLeft->getTag() == 1) {
        faceSliceLeft->setPosition(kFarAway);
        plateSliceLeft->setScale(1.0f);
        SelectedTool = 0;
    } else if (SelectedTool == 116 && faceSliceRight->getTag() == 1) {
        faceSliceRight->setPosition(kFarAway);
        plateSliceRight->setScale(1.0f);
        SelectedTool = 0;
    }
}
