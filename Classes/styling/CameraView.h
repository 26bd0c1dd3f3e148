#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "styling/StyledFigure.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// The photo booth: the styled character, rebuilt from the look state, over one of six backdrops.
// The child drags her about, steps through the backdrops and takes a photo, which is written to
// "Image_Save.png", shown tilted in a frame over the darkened live view, and can be handed to the
// device's gallery as often as the child likes.
//
// The whole screen is built by init(); the live view is in CameraView.cpp, touches and keys in
// CameraViewPlay.cpp, the photo in CameraViewCapture.cpp. Every node is owned by this layer (or
// by a child of it); the pointers below never own. Leaving (home button, back key) replaces the
// scene by the level map; nothing of the visit outlasts it.
//
// Points: the touch handlers keep the touch in this layer's own space (touchPoint), where every
// control but the close button is hit-tested; the close button lies in the frame's space.
//
// The state is public: the handlers, the capture and the tests read the same fields.
class CameraView : public engine::Layer {
public:
    // A new scene holding one new photo booth, built completely during the call.
    static engine::Scene* createScene();
    // Autoreleased; null only when the layer's own initialisation fails.
    static CameraView* create();
    bool init() override;

    // The file every capture writes, in the writable directory; the host is handed the bare name.
    static constexpr const char* kPhotoFile = "Image_Save.png";

    // --- entry, exits, sounds ---
    void Start_Vocal(float dt = 0.f);
    void EnabledKeyBack(float dt = 0.f);
    void Tap_Sound();
    void appriciation();
    void onKeyReleased(int keyCode, engine::Event* event) override;

    // --- the input gate: the whole event dispatcher ---
    void Touch_Disable();
    void Touch_Enable(float dt = 0.f);
    void SettouchEnableWithDuration(float seconds);

    // --- touches (a cancelled touch ends like a lifted one, so no drag outlives it) ---
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // --- the photo ---
    // Draws the backdrop and the figure into kPhotoFile and shows the captured picture in the
    // frame; the camera button schedules it 0.2 s after its tap.
    void TakePhoto(float dt = 0.f);
    // Hands kPhotoFile to the host's gallery, but only when the last capture wrote it.
    void SavePhoto();
    // Back to the live view; the close button speaks, a key does not.
    void ClosePhoto(bool withTapSound);

    // --- state ---
    engine::Sprite* background = nullptr;
    int backgroundIndex = 1;
    engine::Vec2 touchPoint;
    engine::Vec2 dragOffset;
    int isDragging = 0;
    bool isPhotoShown = false;
    // Whether the last capture's file was written: a failed write leaves nothing (or an older
    // photo) on disk, which must not go to the gallery as this photo.
    bool isPhotoWritten = false;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* cameraButton = nullptr;
    engine::Sprite* backgroundButton = nullptr;
    engine::Sprite* saveButton = nullptr;
    engine::Sprite* photoFrame = nullptr;
    engine::Sprite* photoSprite = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Sprite* blackOverlay = nullptr;
    engine::Sprite* flashSprite = nullptr;
    // characterSprite and its 19 layers; built with the photo booth's variant.
    StyledFigure figure;

protected:
    CameraView() = default;

private:
    // Touch points: in this layer's space, and in the frame's.
    engine::Vec2 LayerPoint(engine::Touch* touch) const;
    engine::Vec2 FramePoint(engine::Touch* touch) const;
    // The live-view controls of the touch-began handler.
    void GoHome();
    void NextBackground();
    void Flash();
    // The live-view buttons out of sight (scale 0) or back (scale 1).
    void ScaleLiveButtons(float scale);
};
