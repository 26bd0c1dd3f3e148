// The photo booth's touches and keys: home, next backdrop, camera, save, close and dragging the
// character; the back key.
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Rect.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "frame/SceneHelpers.h"
#include "menus/LevelScreen.h"
#include "styling/CameraView.h"
#include "styling/StylingPlay.h"

using engine::Vec2;

Vec2 CameraView::LayerPoint(engine::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 CameraView::FramePoint(engine::Touch* touch) const { return photoFrame->convertToNodeSpace(touch->getLocation()); }

// The first control under the finger acts; a shown photo leaves only its own two buttons live.
bool CameraView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchPoint = LayerPoint(touch);
    const Vec2 framePoint = FramePoint(touch);
    const bool backgroundIdle = backgroundButton->getNumberOfRunningActions() == 0;

    if (!isPhotoShown && IsHit(homeButton, touchPoint)) {
        GoHome();
    } else if (!isPhotoShown && backgroundIdle && IsHit(backgroundButton, touchPoint)) {
        appriciation();
        Tap_Sound();
        TapEffect(backgroundButton);
        NextBackground();
    } else if (!isPhotoShown && backgroundIdle && IsHit(cameraButton, touchPoint)) {
        // A tap while a capture is pending flashes again; the pending capture keeps its time.
        Flash();
        scheduleOnce(&CameraView::TakePhoto, 0.2f);
    } else if (isPhotoShown && IsHit(saveButton, touchPoint)) {
        SavePhoto();
    } else if (isPhotoShown && IsHit(closeButton, framePoint)) {
        ClosePhoto(true);
    } else if (!isPhotoShown && IsHit(figure.characterSprite, touchPoint)) {
        isDragging = 1;
        dragOffset = touchPoint - figure.characterSprite->getPosition();
    }
    return true;
}

// She follows the finger from the point first touched, with no limit: she may leave the screen.
void CameraView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    touchPoint = LayerPoint(touch);
    if (isDragging == 1) figure.characterSprite->setPosition(touchPoint - dragOffset);
}

void CameraView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchPoint = LayerPoint(touch);
    isDragging = 0;
    ENGINE_LOGD("CameraView", "Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
}

// A shown photo takes any key to close it; otherwise only the back key counts, and it also
// cancels a pending capture (the home button does not).
void CameraView::onKeyReleased(int keyCode, engine::Event*) {
    if (isPhotoShown) {
        ClosePhoto(false);
        return;
    }
    if (keyCode != engine::kKeyBack) return;
    LeaveByBackKey(this, &LevelScreen::createScene);
}

// Home silences what still plays and cancels no timer: a pending capture still runs.
void CameraView::GoHome() { LeaveByButton(homeButton, true, &LevelScreen::createScene); }

// 1, 2, ... 6, then 1 again; the backdrop keeps its place, scale and depth.
void CameraView::NextBackground() {
    backgroundIndex = backgroundIndex + 1 == 7 ? 1 : backgroundIndex + 1;
    SwapPicture(background, NumberedPicture("camera_view_Background_%d.png", backgroundIndex));
}

void CameraView::Flash() {
    flashSprite->runAction(engine::Sequence::create(engine::FadeTo::create(0.f, 100), engine::DelayTime::create(0.05f),
                                                    engine::FadeTo::create(0.f, 0), nullptr));
}
