// The photo: the capture into "Image_Save.png", the photo shown in its frame, the save to the
// gallery and closing the photo.
#include <string>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "frame/SceneHelpers.h"
#include "frame/demoClass.h"
#include "styling/CameraView.h"
#include "styling/StylingPlay.h"

namespace {

constexpr const char* kTag = "CameraView";

}  // namespace

// The photo is the layer as the screen shows it (its squeeze included) with only the backdrop
// and the figure in sight, drawn while the scene is unsqueezed by any banner. The frame shows
// the picture just captured, not a reading of the file, so a failed write cannot put an older
// photo, or none, in the frame.
void CameraView::TakePhoto(float) {
    isPhotoShown = true;
    // A bounce started by a tap while the capture was pending would scale its button back up
    // over the photo; the buttons go out of sight and stay there until the photo is closed.
    for (engine::Node* button : {cameraButton, backgroundButton, homeButton}) button->stopAllActions();
    ScaleLiveButtons(0.f);
    PlayEffectOnce("CAMERA CLICK.mp3");

    // Pictures are read again when next asked for; what is on screen stays.
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.removeUnusedTextures();
    cache.removeAllTextures();

    engine::RenderTexture* canvas = engine::RenderTexture::create(768, 1024);
    canvas->setPosition(384, 512);

    for (engine::Node* button : {cameraButton, backgroundButton, homeButton}) button->setVisible(false);
    ENGINE_LOGD(kTag, "getsscalex===%f", getParent() ? getParent()->getScaleX() : 1.f);
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    const float runningScaleY = running ? running->getScaleY() : 1.f;
    if (running) running->setScaleY(1.0f);

    canvas->begin();
    canvas->visitNode(this);
    canvas->end();
    canvas->render();

    // Shown again, but still at scale 0 until the photo is closed; home stays hidden.
    cameraButton->setVisible(true);
    backgroundButton->setVisible(true);
    if (running) running->setScaleY(runningScaleY);

    // One read-back serves both the file and the frame.
    const engine::Image photo = canvas->newImage();
    const std::string path = engine::RenderTexture::pathForFile(kPhotoFile);
    isPhotoWritten = photo.saveToFile(path, false);
    if (isPhotoWritten) {
        ENGINE_LOGI(kTag, "Image Captured Successfully");
        ENGINE_LOGI(kTag, "%s", path.c_str());
    } else {
        ENGINE_LOGE(kTag, "the photo could not be written to %s; it is shown but cannot be saved", path.c_str());
    }
    photoSprite->setTexture(engine::Texture2D::createWithImage(photo));

    // The save button, the darkening and the frame come in together.
    saveButton->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.2f, 1.0f), nullptr));
    blackOverlay->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeTo::create(0.5f, 255), nullptr));
    photoFrame->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 0.7f)), nullptr));
}

// Every tap hands the file to the host again; a photo whose file was not written hands nothing.
void CameraView::SavePhoto() {
    Tap_Sound();
    if (isPhotoWritten) {
        demoClass::saveToGallry(kPhotoFile);
    } else {
        ENGINE_LOGE(kTag, "%s was not written by the last capture; nothing goes to the gallery",
                    engine::RenderTexture::pathForFile(kPhotoFile).c_str());
    }
    TapEffect(saveButton);
}

// Stops whatever is still growing or fading, so a photo closed early stays closed.
void CameraView::ClosePhoto(bool withTapSound) {
    if (withTapSound) Tap_Sound();
    for (engine::Node* node : {saveButton, blackOverlay, photoFrame}) node->stopAllActions();
    isPhotoShown = false;
    ScaleLiveButtons(1.0f);
    blackOverlay->setOpacity(0);
    photoFrame->setScale(0);
    saveButton->setScale(0);
    homeButton->setVisible(true);
}

void CameraView::ScaleLiveButtons(float scale) {
    cameraButton->setScale(scale);
    backgroundButton->setScale(scale);
}
