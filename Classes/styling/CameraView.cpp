#include "styling/CameraView.h"

#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "frame/GoogleAnalytics.h"
#include "frame/SceneHelpers.h"
#include "frame/demoClass.h"
#include "styling/StylingPlay.h"

using engine::Sprite;
using engine::Vec2;

namespace {

Vec2 Scaled(float x, float y) { return Vec2(x * POSX(), y * POSY()); }

// A full-window sheet (the overlay, the flash): scale 5 over a small picture, transparent until
// the photo or the camera shows it.
Sprite* Sheet(engine::Node* parent, const char* picture) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    Sprite* sheet = createSprite(parent, picture, Vec2(win.width / 2, win.height / 2), 4);
    sheet->setScale(5 * POSX(), 5 * POSY());
    sheet->setOpacity(0);
    return sheet;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Creation

engine::Scene* CameraView::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (CameraView* layer = CameraView::create()) scene->addChild(layer);
    return scene;
}

CameraView* CameraView::create() {
    auto* layer = new CameraView();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool CameraView::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();

    // Analytics and the host's promotion: no home-screen popup, no more-games button here.
    addChild(GoogleAnalytics::create());
    GoogleAnalytics::sendScreen("Lumetta : CameraView");
    demoClass::QIROPromotion_ShowHomeScreenPopup(false);
    demoClass::QIROPromotion_HideMoreButton();

    // Keys, the intro voice and touches all start a second after entry.
    scheduleOnce(&CameraView::EnabledKeyBack, 1.0f);
    backgroundIndex = 1;
    scheduleOnce(&CameraView::Start_Vocal, 1.0f);
    SettouchEnableWithDuration(1.0f);

    // The first backdrop, over the whole window.
    background = createSprite(this, "camera_view_Background_1.png", Vec2(win.width / 2, win.height / 2), 0);

    // The character in the current look, in the middle of the window.
    BuildStyledFigure(this, Scaled(384, 512), figure, StyledFigureVariant::PhotoBooth);

    // The live view's buttons on the right: camera, next backdrop.
    cameraButton = createSprite(this, "camera_view_camera_button.png", Scaled(686, 173), 5);
    backgroundButton = createSprite(this, "camera_view_bg_button.png", Scaled(686, 350), 5);

    // The save button, where the camera button was; only a shown photo brings it out.
    saveButton = createSprite(this, "camera_view_save.png", Scaled(686, 120), 5);
    saveButton->setScale(0);

    // The photo's frame, tilted; the photo grows in with it.
    photoFrame = createSprite(this, "camera_view_frame.png", Scaled(380, 532), 5);
    photoFrame->setRotation(-10.f);
    photoFrame->setScale(0);

    // The close button on the frame's top left corner, in the frame's own space.
    closeButton = createSprite(photoFrame, "camera_view_close.png", Vec2(0, 1032), 2);

    // The photo behind the frame picture, stretched to its size: a capture swaps its texture.
    const engine::Size frameSize = photoFrame->getContentSize();
    photoSprite =
        createSprite(photoFrame, "camera_view_frame.png", Vec2(frameSize.width / 2, frameSize.height / 2), -1);

    // Home, top left, above everything.
    homeButton = createSprite(this, "Setting_2_1.png", Vec2(60 * POSX(), 975 * POSY() + 2 * I5_Height), 60);

    // The darkening behind a shown photo, and the camera's flash over it.
    blackOverlay = Sheet(this, "black_image.png");
    flashSprite = Sheet(this, "CameraClickWhiteImg.png");

    // The tall screen squeezes the layer and stretches the backdrop to cover the window again.
    if (isIphone5) {
        setScaleY(0.85f);
        background->setScaleY(1.25f);
    }

    ListenForTouches(this);
    return true;
}

// ------------------------------------------------------------------------------------------------
// Entry, exits, sounds

void CameraView::Start_Vocal(float) {
    PlayEffectOnce((engine::random32() & 1) == 0 ? "LET'S CLICK A PICTURE FOR GOOD MEMORU .mp3"
                                                 : "LET'S TAKE THE PICTURE .mp3");
}

void CameraView::EnabledKeyBack(float) { ListenForKeys(this); }

void CameraView::Tap_Sound() { TapSound(); }

// One compliment, then none until the character's 2 s delay has run out.
void CameraView::appriciation() {
    static const char* const kCompliments[7] = {"AMAZING .mp3", "BEAUTIFUL .mp3", "COOL .mp3",  "NICE 1 .mp3",
                                                "PERFECT.mp3",  "WONDERFUL .mp3", "SUPERB .mp3"};
    ComplimentBehindGate(figure.characterSprite, kCompliments);
}

void CameraView::Touch_Disable() { engine::Director::getInstance().getEventDispatcher().setEnabled(false); }

void CameraView::Touch_Enable(float) { engine::Director::getInstance().getEventDispatcher().setEnabled(true); }

void CameraView::SettouchEnableWithDuration(float seconds) {
    Touch_Disable();
    scheduleOnce(&CameraView::Touch_Enable, seconds);
}
