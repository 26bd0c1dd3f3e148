// The tools that probe the face under the finger: towels that wipe the drops, the showers'
// movement, the steamer and the two sponges held over the face, the pimple remover, the brow
// tweezer and the cucumber slices laid on the eyes.
#include "engine/actions/Actions.h"
#include "engine/base/Rect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "frame/ImageChange.h"
#include "frame/SceneHelpers.h"
#include "spa/Spaview.h"

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kHeldGoal = 100;  // consecutive events over the face that complete the steamer or a sponge

}  // namespace

// ------------------------------------------------------------------------------------------------
// Towels

// The move handler has already put the towel's picture under the finger.
void Spaview::MoveTowel(int towel) {
    const float x = touchPoint.x, y = touchPoint.y, posx = POSX(), posy = POSY();
    Sprite* mask = towel == 7 ? faceMask2 : faceMask1;

    // The rub sound and the closed eyes come at most once a second.
    const Rect rubArea(x, y + 50 * posy, 50 * posx, 50 * posy);
    if (mask->getBoundingBox().intersectsRect(rubArea) && VoiceGateFree()) {
        EyeClose();
        StartToolSound("towel RUB.mp3", 0.7f);
        HoldVoiceGate(1.0f);
    }

    const Rect wipeArea(x, y + 50 * posy, 150 * posx, 150 * posy);
    for (int i = 1; i <= kDrops; ++i) {
        Sprite* drop = waterDrops[i];
        if (!drop->isVisible() || !drop->getBoundingBox().intersectsRect(wipeArea)) continue;
        --dropsLeft;
        drop->stopAllActions();
        drop->setOpacity(0);
        drop->setVisible(false);
    }

    if (dropsLeft != 0) return;
    EyeOpen();
    StopToolSound();
    if (!stepDone[towel]) StepBurst(mask);
    stepDone[towel] = true;
    tools[towel]->setScale(1.0f);
    tools[towel]->setOpacity(200);
    SelectedTool = 0;
    RemoveDragSprite();
}

// ------------------------------------------------------------------------------------------------
// Showers: the picture, the spray and the hit box follow the finger; the frame update washes.

void Spaview::MoveShower() {
    PlaceShower();
    StartToolSound("Shower.mp3", 2.55f);
}

// ------------------------------------------------------------------------------------------------
// Steamer and sponges: held over the face for a hundred events in a row

void Spaview::MoveHeldTool(int tool) {
    const bool steamer = tool == 9;
    engine::ParticleSystem* particle = steamer ? steamParticle : sparkleParticle;
    int& count = tool == 9 ? steamerCount : tool == 18 ? glowCount : shineCount;
    const char* sound = steamer ? "steam machine.mp3" : "glow bottle.mp3";

    particle->setPosition(steamer ? touchPoint + Vec2(0, 160) : touchPoint + Vec2(0, 100));
    if (dragSprite && dragSprite->getBoundingBox().intersectsRect(faceMask1->getBoundingBox()) && count <= kHeldGoal) {
        ++count;
        StartToolSound(sound, 1.88f);
    } else {
        count = 0;
    }
    if (count != kHeldGoal || stepDone[tool]) return;

    stepDone[tool] = true;
    if (steamer) {
        PlayVoice("AHA I AM FEELING SO GOOD .mp3");
        StopToolSound();
        StepBurst(faceMask2);
    } else {
        StepBurst(faceMask2);
        PlayVoice(tool == 18 ? "NICE FREGRENCE .mp3" : "WOW MY FACE IS GLOWING .mp3");
    }
    particle->stopSystem();
    ToolDrop();
    // The steamer closed her eyes when it was picked and has now left her face.
    if (steamer) EyeOpen();
}

// ------------------------------------------------------------------------------------------------
// Pimple remover

void Spaview::MovePimpleRemover() {
    toolProbe->setPosition(touchPoint + Vec2(-35, 185 * POSY()));
    toolProbe->setScale(0.3f);
    const Rect probe = toolProbe->getBoundingBox();
    int gone = 0;
    for (int k = 1; k <= kPimples; ++k) {
        if (probe.intersectsRect(pimples[k]->getBoundingBox())) {
            pimpleHints[k]->setVisible(false);
            PlayEffectOnce("pimple remove.mp3");
            pimples[k]->setScale(0);
            pimpleMarks[k]->setScale(0);
            engine::ParticleSystem* burst = engine::ParticleSystem::create("New_pimple.plist");
            burst->setScale(POSX(), POSY());
            burst->setPosition(pimples[k]->getPosition());
            addChild(burst, 1000);
            pimpleMarks[k]->setPosition(kFarAway);
            pimples[k]->setPosition(kFarAway);
        }
        if (pimples[k]->getScaleX() == 0.f) ++gone;
    }
    if (gone != kPimples) return;
    toolProbe->setPosition(kFarAway);
    if (stepDone[10]) return;
    stepDone[10] = true;
    PlayEffectOnce("ALL THE PIMPLES ARE GONE NOW .mp3");
    StepBurst(faceMask2);
    ToolDrop();
}

// ------------------------------------------------------------------------------------------------
// Brow tweezer: one hair each half second while the voice gate is free

void Spaview::MoveTweezer() {
    toolProbe->setPosition(touchPoint + Vec2(30, 190 * POSY()));
    const Rect probe = toolProbe->getBoundingBox();
    for (int j = 0; j < kBrowHairs; ++j) {
        Sprite* hair = eyebrowHairs[j];
        if (hair->getTag() == 10 || !hair->getBoundingBox().intersectsRect(probe)) continue;
        EyeClose();
        if (!VoiceGateFree()) continue;
        PlayEffectOnce("tweezer.mp3");
        if (dragSprite) {
            dragSprite->stopAllActions();
            dragSprite->runAction(engine::RepeatForever::create(
                engine::Sequence::create(ImageChange::create("Spa_view_eye_brow_remover_animation_1.png", 0.1f),
                                         ImageChange::create("Spa_view_eye_brow_remover_animation_2.png", 0.1f),
                                         ImageChange::create("Spa_view_eye_brow_remover_animation_1.png", 0.1f))));
        }
        background->runAction(engine::DelayTime::create(0.5f));
        hair->setTag(10);
        ++hairsPlucked;
        engine::ParticleSystem* burst = engine::ParticleSystem::create("eyebrow_pra.plist");
        burst->setScale(POSX(), POSY());
        burst->setPosition(hair->getPosition());
        addChild(burst, 1000);
        hair->runAction(engine::Sequence::create(
            engine::Hide::create(), engine::DelayTime::create(0.3f),
            engine::Spawn::create(engine::JumpBy::create(0.5f, Vec2(), 100, 1), engine::RotateBy::create(0.5f, 360.f)),
            engine::MoveBy::create(1.0f, Vec2(0, -2000))));
    }

    if (hairsPlucked == kBrowHairs) {
        EyeOpen();
        hairsPlucked = kBrowHairs + 1;
        stepDone[11] = true;
        RemoveDragSprite();
        tools[11]->setScale(1.0f);
        StepBurst(faceMask2);
        SelectedTool = 0;
        // The pluck that got here has just shut the voice gate for its own half second; the
        // step's voice takes the gate over instead of being lost behind it.
        background->stopAllActions();
        PlayVoice("MY EYE BROWS ARE IN SHAPE .mp3");
    }

    // Away from the brows the tweezer stops snapping.
    const Rect browZone(256 * POSX(), 617 * POSY(), 290 * POSX(), 41 * POSY());
    if (!probe.intersectsRect(browZone) && SelectedTool == 11 && dragSprite) {
        dragSprite->stopAllActions();
        dragSprite->runAction(ImageChange::create("Spa_view_eye_brow_remover_animation_1.png", 0.1f));
    }
}

// ------------------------------------------------------------------------------------------------
// Cucumber slices: either slice fits either eye, the left one tried first

void Spaview::MoveSlice(int id, Sprite* slice) {
    homeButton->setVisible(false);
    nextButton->setVisible(false);
    slice->setPosition(touchPoint + Vec2(0, 100 * POSY()));
    const Rect box = slice->getBoundingBox();
    Sprite* eye = nullptr;
    if (box.intersectsRect(eyeColorLeft->getBoundingBox()) && eyeColorLeft->getOpacity() == 255)
        eye = eyeColorLeft;
    else if (box.intersectsRect(eyeColorRight->getBoundingBox()) && eyeColorRight->getOpacity() == 255)
        eye = eyeColorRight;
    if (!eye) return;

    EyeClose();
    (id == 115 ? leftSlicePlaced : rightSlicePlaced) = true;
    slice->setTag(10);
    eye->setOpacity(254);
    slice->setPosition(eye->getPosition());
    if (id == 115) PlayEffectOnce("Cucumber put.mp3");
    if (leftSlicePlaced && rightSlicePlaced) {
        eyeHintLeft->setVisible(true);
        eyeHintRight->setVisible(true);
    }
}
