// The spa's four showers: picking one, the frame update that fades a mask (or washes the
// cucumber slices off) while the shower is held over the face, and the water drops a finished
// wash leaves for the page's towel.
#include "engine/actions/Actions.h"
#include "engine/base/Rect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "frame/SceneHelpers.h"
#include "spa/Spaview.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// The face, in the scene layer's space: a shower over it washes.
engine::Rect FaceRect() { return engine::Rect(247 * POSX(), 415 * POSY(), 304 * POSX(), 320 * POSY()); }

}  // namespace

void Spaview::PickShower(int id) {
    Tap_Sound();
    SelectedTool = id;
    tools[id]->setScale(0);
    if (id == 8 || id == 15) PlayVoice("SHOWER AGAIN .mp3");
    RemoveDragSprite();
    dragSprite = createSprite(this, "Spa_view_shower_move.png", touchPoint, 30);  // placed below
    dragSprite->setRotation(-30.f);
    showerSpray->setLocalZOrder(29);
    showerSpray->resetSystem();
    if (id == 4 || id == 22) PlayVoice("WASH IT PROPERLY .mp3");
    PlaceShower();
}

void Spaview::PlaceShower() {
    const float posx = POSX(), posy = POSY();
    if (dragSprite) dragSprite->setPosition(touchPoint + Vec2(-20 * posx, 100 * posy));
    showerSpray->setPosition(touchPoint + Vec2(-70 * posx, 150 * posy));
    showerMarker->setPosition(touchPoint + Vec2(-133 * posx, 30 * posy));
}

// Counted in frames, not seconds: each frame over the face takes 5 off the mask's opacity. Only a
// shower in the hand washes, so the other frames test nothing.
void Spaview::update(float) {
    if (SelectedTool != 4 && SelectedTool != 8 && SelectedTool != 15 && SelectedTool != 22) return;
    const engine::Rect marker = showerMarker->getBoundingBox();
    const bool overFace = marker.intersectsRect(FaceRect());
    if (overFace && SelectedTool == 4) {
        WashMask(4, faceMask1, 2, 3);
    } else if (overFace && SelectedTool == 8) {
        WashMask(8, faceMask2, 6, 7);
    } else if (overFace && SelectedTool == 22) {
        WashMask(22, faceMask3, 13, 21);
    } else if (SelectedTool == 15 && marker.intersectsRect(eyeBack->getBoundingBox())) {
        WashCucumbers();
    }
}

// The finished wash leaves the drops; showing them also clears every painting (this mask's
// texture with the rest), hides the masks and zeroes the dot counts.
void Spaview::WashMask(int shower, Sprite* mask, int maskStep, int towel) {
    EyeClose();
    if (!mask->isVisible()) return;
    mask->setOpacity(static_cast<uint8_t>(mask->getOpacity() - 5));
    if (mask->getOpacity() >= 2) return;

    EyeOpen();
    if (!stepDone[shower] && stepDone[maskStep]) {
        StepBurst(mask);
        stepDone[shower] = true;
    }
    mask->setVisible(false);
    mask->setOpacity(255);
    tools[shower]->setScale(1.0f);
    tools[towel]->setOpacity(255);
    SelectedTool = 0;
    RemoveDragSprite();
    showerSpray->stopSystem();
    showerMarker->setPosition(kFarAway);
    ResetMaskDots();
    Show_Water_Drops();
}

void Spaview::WashCucumbers() {
    EyeClose();
    if (eyeColorLeft->getOpacity() == 255 && eyeColorRight->getOpacity() == 255) return;
    // Both slices go home (and their hint circles with them), whichever eyes carried one.
    ReturnSlicesToPlate();
    if (!stepDone[14] && !stepDone[15]) StepBurst(faceMask3);
    stepDone[14] = true;
    stepDone[15] = true;
}

void Spaview::Show_Water_Drops() {
    ResetDotCounts();
    ClearPaintings();
    dropsLeft = kDrops;
    const float posy = POSY();
    for (int i = 1; i <= kDrops; ++i) {
        Sprite* drop = waterDrops[i];
        if (drop->isVisible()) continue;
        drop->setOpacity(255);
        drop->setVisible(true);
        drop->stopAllActions();
        const Vec2 rest = dropStart[i];
        drop->setPosition(rest);
        // Even drops glide back while hidden; odd ones jump back at once after a longer pause.
        const float pause = (i % 2 == 0) ? 0.1f * i : 0.15f * i;
        const float back = (i % 2 == 0) ? 0.1f * i : 0.00001f;
        drop->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(1.0f, Vec2(rest.x, rest.y - 30 * posy)), engine::Hide::create(),
            engine::DelayTime::create(pause), engine::MoveTo::create(back, rest), engine::Show::create())));
    }
}

void Spaview::Hide_Water_Drops() {
    tools[3]->setOpacity(200);
    tools[7]->setOpacity(200);
    dropsLeft = kDrops;
    for (int i = 1; i <= kDrops; ++i) {
        Sprite* drop = waterDrops[i];
        drop->setTag(0);
        drop->setOpacity(0);
        drop->setVisible(false);
        drop->stopAllActions();
        drop->setPosition(dropStart[i]);
    }
}
