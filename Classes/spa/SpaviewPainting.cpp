// Face painting: the touch-move handler's frame, the masks rubbed on and the cream rubbed in
// through their render textures, the coverage dots that say when a painting is done, the
// snapshots and clears of the textures, and the tool-sound gate.
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "frame/SceneHelpers.h"
#include "spa/Spaview.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// One of the four paintings: what the brush erases, how it stamps, and what it counts.
struct Painting {
    int tool;
    float brushScale;
    float dx, dy;  // the stamping point's offset from the touch (dy in design units)
    bool turns;    // each stamp at a random whole number of degrees
    int goal;      // coverage dots to wipe
    const char* sound;
};
const Painting kPaintings[] = {
    {2, 5.0f, 0, 100, false, 35, "blue mask.mp3"},
    {6, 4.0f, -40, 150, true, 35, "pink mask.mp3"},
    {13, 4.0f, -40, 100, true, 35, "green mask.mp3"},
    {16, 5.0f, 0, 0, true, 55, "spreading mask.mp3"},
};

const Painting* PaintingOf(int tool) {
    for (const Painting& p : kPaintings)
        if (p.tool == tool) return &p;
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The move handler

void Spaview::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    if (!touchActive || touch->getID() != activeTouchId) return;
    touchPoint = LayerPoint(touch);
    const float x = touchPoint.x, y = touchPoint.y;

    if (SelectedTool != 0 && SelectedTool != 115 && SelectedTool != 116 && SelectedTool != 16) {
        if (dragSprite) dragSprite->setPosition(Vec2(x, y + 100 * POSY()));
        homeButton->setVisible(false);
        nextButton->setVisible(false);
        switch (SelectedTool) {
            case 2:
            case 6:
            case 13: Rub(SelectedTool); break;
            case 3:
            case 7:
            case 21: MoveTowel(SelectedTool); break;
            case 4:
            case 8:
            case 15:
            case 22: MoveShower(); break;
            case 9:
            case 18:
            case 20: MoveHeldTool(SelectedTool); break;
            case 10: MovePimpleRemover(); break;
            case 11: MoveTweezer(); break;
            default: break;
        }
        return;
    }
    if (SelectedTool == 115 && faceSliceLeft->getTag() == 1) {
        MoveSlice(115, faceSliceLeft);
    } else if (SelectedTool == 116 && faceSliceRight->getTag() == 1) {
        MoveSlice(116, faceSliceRight);
    } else if (SelectedTool == 16 && creamRubbing) {
        homeButton->setVisible(false);
        nextButton->setVisible(false);
        Rub(16);
    }
}

// ------------------------------------------------------------------------------------------------
// Rubbing

void Spaview::Rub(int tool) {
    const Painting& p = *PaintingOf(tool);
    const bool cream = tool == 16;
    Sprite* brush = cream ? creamEraser : maskEraser;
    engine::RenderTexture* texture = tool == 2    ? maskTexture1
                                     : tool == 6  ? maskTexture2
                                     : tool == 13 ? maskTexture3
                                                  : creamTexture;

    // One stamp per unit of travel, all between one begin and end, so a fast stroke leaves a
    // continuous trail; a move of a unit or less waits until the finger has gone further.
    brush->setScale(p.brushScale);
    strokeEnd = Vec2(touchPoint.x + p.dx, touchPoint.y + p.dy * POSY());
    brush->setPosition(strokeEnd);
    const float d = strokeStart.distance(strokeEnd);
    if (d > 1.f) {
        texture->begin();
        for (int i = 0; static_cast<float>(i) < d; ++i) {
            brush->setPosition(strokeStart + (strokeEnd - strokeStart) * (static_cast<float>(i) / d));
            if (p.turns) brush->setRotation(static_cast<float>(engine::crand() % 360));
            texture->visitNode(brush);
        }
        texture->end();
        strokeStart = strokeEnd;
    }

    // Coverage: the first unwiped dot under the brush, at most one an event.
    Sprite** dots = cream ? creamDots : maskDots;
    const int count = cream ? kCreamDots : kMaskDots;
    int& wiped = cream ? cntHiddenCreamDots : cntHiddenDots;
    const engine::Rect brushBox = brush->getBoundingBox();
    for (int i = 1; i <= count; ++i) {
        Sprite* dot = dots[i];
        if (dot->getScaleX() != 1.0f || !dot->getBoundingBox().intersectsRect(brushBox)) continue;
        EyeClose();
        ++wiped;
        dot->setScale(0);
        if (wiped >= p.goal) CompletePainting(tool);
        StartToolSound(p.sound, tool == 16 ? 0.5f : 1.02f);
        HoldVoiceGate(1.1f);
        break;
    }
}

void Spaview::CompletePainting(int tool) {
    switch (tool) {
        case 2:
            if (!stepDone[2]) StepBurst(faceMask1);
            stepDone[2] = true;
            dirtOverlay->setPosition(kFarAway);
            ToolDrop();
            clear();
            faceMask1->setOpacity(255);
            ResetDotCounts();
            EyeOpen();
            ResetMaskDots();
            break;
        case 6:
        case 13: {
            Sprite* mask = tool == 6 ? faceMask2 : faceMask3;
            EyeOpen();
            if (tool == 6) PlayVoice("WOW NO MORE MARKS ON MY FACE .mp3");
            if (!stepDone[tool]) StepBurst(mask);
            stepDone[tool] = true;
            spotsOverlay->setPosition(kFarAway);
            ToolDrop();
            if (tool == 6)
                clear2();
            else
                clear3();
            mask->setOpacity(255);
            ResetDotCounts();
            ResetMaskDots();
            break;
        }
        case 16:
            EyeOpen();
            stepDone[16] = true;
            PlayVoice("IT LOOK SO PRETY .mp3");
            StepBurst(faceMask1);
            creamOverlay->setPosition(kFarAway);
            ToolDrop();
            clear4();
            creamOverlay->setOpacity(255);
            ResetDotCounts();
            ResetCreamDots();
            break;
        default: break;
    }
}

// ------------------------------------------------------------------------------------------------
// Snapshots and clears

void Spaview::reset() { Snapshot(maskTexture1, faceMask1, false); }
void Spaview::reset2() { Snapshot(maskTexture2, faceMask2, false); }
void Spaview::reset3() { Snapshot(maskTexture3, faceMask3, false); }
void Spaview::reset4() { Snapshot(creamTexture, creamOverlay, true); }

void Spaview::Snapshot(engine::RenderTexture* texture, Sprite* picture, bool cream) {
    // A snapshot already held (partly rubbed or not) is kept, so a lifted finger resumes.
    if (texture->getTag() != 1) return;
    picture->setOpacity(255);
    texture->setTag(2);
    texture->clear(0, 0, 0, 0);

    // The copy is drawn in this layer's own units; the running scene's squeeze stays out of it.
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    const float sceneScaleY = scene ? scene->getScaleY() : 1.0f;
    if (scene) scene->setScaleY(1.0f);
    texture->begin();
    if (cream) {
        texture->visitNode(creamOverlay);
    } else {
        for (Sprite* node : {character, eyeColorLeft, eyeColorRight, spotsOverlay, dirtOverlay})
            texture->visitNode(node);
    }
    texture->end();
    if (cream) {
        creamOverlay->setVisible(false);
        creamOverlay->setLocalZOrder(-200);
    }
    texture->render();
    if (scene) scene->setScaleY(sceneScaleY);
}

void Spaview::ClearTexture(engine::RenderTexture* texture) {
    texture->clear(0, 0, 0, 0);
    texture->setTag(1);
}

void Spaview::ClearPaintings() {
    clear2();
    clear();
    clear3();
    for (Sprite* mask : {faceMask3, faceMask1, faceMask2}) mask->setVisible(false);
    clear4();
}

void Spaview::clear() { ClearTexture(maskTexture1); }
void Spaview::clear2() { ClearTexture(maskTexture2); }
void Spaview::clear3() { ClearTexture(maskTexture3); }
void Spaview::clear4() { ClearTexture(creamTexture); }

// ------------------------------------------------------------------------------------------------
// The tool-sound gate: one tool sound at a time, for its whole length unless it is stopped.

void Spaview::StartToolSound(const char* file, float seconds) {
    if (toolSoundPlaying != 0) return;
    toolSoundPlaying = 1;
    toolSoundId = PlayEffectOnce(file);
    scheduleOnce(&Spaview::soundReset, seconds);
}

void Spaview::soundReset(float) {
    engine::AudioEngine::getInstance().stopEffect(toolSoundId);
    toolSoundPlaying = 0;
}

// A sound stopped early frees its gate at once, and its time running out later must not stop
// the sound started after it.
void Spaview::StopToolSound() {
    unschedule(&Spaview::soundReset);
    soundReset();
}
