#include "spa/Spaview.h"

#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "frame/GoogleAnalytics.h"
#include "frame/SceneHelpers.h"
#include "frame/demoClass.h"
#include "menus/LevelScreen.h"
#include "spa/SpaFaceLayout.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// Where the erasing discs wait, on the other side of the window from Spaview::kFarAway.
const Vec2 kEraserPark(-100000, 100000);

// A per-character picture: "%d" becomes the chosen character.
std::string CharacterPicture(const char* format) {
    char name[128];
    std::snprintf(name, sizeof name, format, WhichCharacter);
    return name;
}

// One panel picture: its tool id, file and place in the panel layer (page p spans
// 1024 (p - 1) <= x < 1024 p); later rows draw over earlier ones at the same depth.
struct PanelTool {
    int id;
    const char* picture;
    Vec2 position;
};
const PanelTool kPanelTools[] = {
    {1, "Spa_view_mask_1_bottle.png", {192, 123}},
    {2, "Spa_view_mask_1_sponge.png", {286, 104}},
    {3, "Spa_view_towel.png", {447, 99}},
    {4, "Spa_view_shower_on_panel.png", {621, 146}},
    {5, "Spa_view_mask_2_bottle.png", {1232, 158}},
    {6, "Spa_view_mask_2_brush.png", {1295, 162}},
    {7, "Spa_view_towel.png", {1485, 101}},
    {8, "Spa_view_shower_on_panel.png", {1642, 156}},
    {9, "Spa_view_steamer.png", {2231, 179}},
    {10, "Spa_view_pimple_remover.png", {2429, 85}},
    {11, "Spa_view_eye_brow_remover.png", {2653, 91}},
    {12, "Spa_view_mask_3_bottle.png", {3262, 103}},
    {13, "Spa_view_mask_3_brush.png", {3339, 118}},
    {14, "Spa_view_cucumber_plate.png", {4293, 92}},
    {15, "Spa_view_shower_on_panel.png", {4494, 158}},
    {115, "Spa_view_cucumber_on_plate_left.png", {4260, 117}},
    {116, "Spa_view_cucumber_on_plate_right.png", {4335, 117}},
    {21, "Spa_view_towel.png", {3516, 101}},
    {22, "Spa_view_shower_on_panel.png", {3686, 156}},
    {16, "Spa_view_tuber_cream.png", {4716, 153}},
    {17, "Spa_view_glow_bottle.png", {5366, 159}},
    {18, "Spa_view_glow_sponge.png", {5428, 85}},
    {19, "Spa_view_shiner_bottle.png", {5669, 148}},
    {20, "Spa_view_shiner_sponge.png", {5726, 94}},
};

// The shadows some panel pictures carry: a child at a local (unscaled) place and scale.
struct ToolShadow {
    int id;
    Vec2 position;
    float scale;
};
const ToolShadow kToolShadows[] = {
    {1, {180, 10}, 1.5f},  {3, {80, 25}, 1.0f},  {4, {70, 30}, 1.0f},  {5, {80, 10}, 1.5f},  {7, {80, 25}, 1.0f},
    {8, {70, 30}, 1.0f},   {9, {80, 20}, 1.0f},  {21, {80, 10}, 1.5f}, {22, {80, 25}, 1.0f}, {12, {100, 30}, 1.5f},
    {14, {100, 30}, 1.5f}, {15, {70, 30}, 1.0f}, {17, {70, 10}, 1.0f}, {19, {70, 30}, 1.0f},
};

// A sprite of the soft disc that the brushes, dots and probe share.
Sprite* DiscSprite(engine::Node* parent, Vec2 position, int z, float scale) {
    Sprite* disc = createSprite(parent, "fire.png", position, z);
    disc->setScale(scale);
    return disc;
}

}  // namespace

const int Spaview::kScoredSteps[17] = {2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 18, 20, 21, 22};

// ------------------------------------------------------------------------------------------------
// Creation

engine::Scene* Spaview::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Spaview* layer = Spaview::create()) scene->addChild(layer);
    return scene;
}

Spaview* Spaview::create() {
    auto* layer = new Spaview();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool Spaview::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float posx = POSX(), posy = POSY(), avg = AverageScale();
    const float lowered = 2.f * I5_Height;

    // Analytics and the host's promotion, then a clean look before anything else is built.
    addChild(GoogleAnalytics::create());
    GoogleAnalytics::sendScreen("Lumetta : Spaview");
    demoClass::QIROPromotion_ShowHomeScreenPopup(false);
    demoClass::QIROPromotion_HideMoreButton();
    ClearLookState();

    scheduleOnce(&Spaview::Start_Vocal, 1.0f);
    currentPage = 1;

    // The room; also the node of the voice gate.
    background = createSprite(this, "Spa_view_Background.png", Vec2(win.width / 2, win.height / 2), 0);

    // The face: eyes behind the face picture's openings, lashes and lids above it.
    character = createSprite(this, CharacterPicture("Spa_view_character_%d.png"), Scaled(393, 528), 3);
    eyeBack = createSprite(this, CharacterPicture("Spa_view_character_%deye_back.png"), Scaled(400, 577), 2);
    eyeColorLeft = createSprite(this, CharacterPicture("Spa_view_character_%deye_color_left.png"), Scaled(311, 575), 2);
    eyeColorRight =
        createSprite(this, CharacterPicture("Spa_view_character_%deye_color_right.png"), Scaled(485, 575), 2);
    eyeLashes = createSprite(this, CharacterPicture("Spa_view_character_%deye_lash.png"), Scaled(399, 581), 9);
    closedEyes = createSprite(this, CharacterPicture("Spa_view_character_%deye_close.png"), Scaled(401, 570), 9);
    if (WhichCharacter == 3) eyeLashes->setPosition(Scaled(401, 586));
    hairTowel = createSprite(this, "Spa_view_hair_towel.png", Scaled(400, 712), 8);
    dirtOverlay = createSprite(this, "Spa_view_dirty_mask.png", Scaled(393, 544), 4);
    spotsOverlay = createSprite(this, "Spa_view_face_dot.png", Scaled(407, 510), 4);

    // Hidden coverage dots: the masks share one set, the cream has its own.
    for (int i = 1; i <= kMaskDots; ++i) {
        maskDots[i] = DiscSprite(this, Vec2(), 1000, avg);
        maskDots[i]->setVisible(false);
        maskDots[i]->setPosition(Scaled(SpaFaceLayout::maskDots[i].x, SpaFaceLayout::maskDots[i].y));
    }
    for (int i = 1; i <= kCreamDots; ++i) {
        creamDots[i] = DiscSprite(this, Vec2(), 1000, avg);
        creamDots[i]->setVisible(false);
        creamDots[i]->setPosition(Scaled(SpaFaceLayout::creamDots[i].x, SpaFaceLayout::creamDots[i].y));
    }

    // The probe and the two brushes: erasing discs under the room, so they never show themselves.
    toolProbe = DiscSprite(this, kEraserPark, -200, avg);
    maskEraser = DiscSprite(this, kEraserPark, -200, 2.f * avg);
    creamEraser = DiscSprite(this, kEraserPark, -200, 2.f * avg);
    for (Sprite* eraser : {toolProbe, maskEraser, creamEraser}) eraser->setBlendFunc(engine::BlendFunc::erase());

    // The window-sized textures the rubbing draws into; tag 1 = clear, ready for a snapshot.
    const int texW = static_cast<int>(posx * 768), texH = static_cast<int>(posy * 1024);
    auto makeTexture = [&](int z) {
        engine::RenderTexture* texture = engine::RenderTexture::create(texW, texH);
        texture->setPosition(Scaled(384, 512));
        texture->setTag(1);
        addChild(texture, z);
        return texture;
    };
    maskTexture2 = makeTexture(6);
    maskTexture1 = makeTexture(6);
    maskTexture3 = makeTexture(6);
    creamTexture = makeTexture(8);

    // The cream and the three masks, the masks hidden until their step.
    creamOverlay = createSprite(this, "Spa_view_tube_cream_character_mask.png", Scaled(393, 531), 7);
    faceMask1 = createSprite(this, "Spa_view_mask_1_face_mask.png", Scaled(384, 550), 5);
    faceMask2 = createSprite(this, "Spa_view_mask_2_face_mask.png", Scaled(394, 550), 5);
    faceMask3 = createSprite(this, "Spa_view_mask_3_face_mask.png", Scaled(398, 550), 5);
    for (Sprite* mask : {faceMask1, faceMask2, faceMask3}) mask->setVisible(false);

    // Pimples over their marks.
    for (int k = 1; k <= kPimples; ++k)
        pimples[k] = createSprite(this, "Spa_view_pimple.png",
                                  Scaled(SpaFaceLayout::pimples[k].x, SpaFaceLayout::pimples[k].y), 8);
    for (int k = 1; k <= kPimples; ++k)
        pimpleMarks[k] = createSprite(this, "Spa_view_pimple_dot.png", pimples[k]->getPosition(), 7);

    // Stray brow hairs, the right brow's mirrored.
    for (int i = 0; i < kBrowHairs; i += 2) {
        for (int side = 0; side < 2; ++side) {
            Sprite* hair = Sprite::create("spa_eyebrow_hair.png");
            hair->setScale(side ? -avg : avg, avg);
            hair->setRotation(side ? 30.f : -30.f);
            addChild(hair, 9);
            eyebrowHairs[i + side] = hair;
        }
    }
    for (int j = 0; j < kBrowHairs; ++j)
        eyebrowHairs[j]->setPosition(Scaled(SpaFaceLayout::browHairs[j].x, SpaFaceLayout::browHairs[j].y));

    // The drops a shower leaves, in their own layer, hidden at rest.
    dropLayer = engine::Layer::create();
    addChild(dropLayer, 20);
    dropLayer->setScaleY(posy * getScaleY());
    for (int i = 1; i <= kDrops; ++i) {
        dropStart[i] = Scaled(SpaFaceLayout::dropStarts[i].x, SpaFaceLayout::dropStarts[i].y);
        Sprite* drop = Sprite::create("Spa_Water_Drop_animation.png");
        drop->setScale(avg);
        dropLayer->addChild(drop, 200);
        drop->setPosition(dropStart[i]);
        drop->setVisible(false);
        drop->setTag(0);
        drop->setOpacity(150);
        waterDrops[i] = drop;
    }

    // The six-page panel: a layer that the arrows scroll, under the strip and the arrows.
    toolPanel = engine::Layer::create();
    addChild(toolPanel, 15);
    toolPanel->setPosition(Vec2(0, -lowered));
    panelPicture = createSprite(this, "Spa_view_panel.png", Scaled(384, 79 - lowered), 10);
    nextArrow = createSprite(this, "Spa_view_next_arrow.png", Scaled(730, 70 - lowered), 10);
    previousArrow = createSprite(this, "Spa_view_previous_button.png", Scaled(45, 70 - lowered), 10);
    previousArrow->setOpacity(150);

    // The tool pictures with their shadows; the towels of pages 1 and 2 wait for their shower.
    for (const PanelTool& t : kPanelTools) {
        Sprite* picture = createSprite(toolPanel, t.picture, t.position, 15);
        if (t.id == 115)
            plateSliceLeft = picture;
        else if (t.id == 116)
            plateSliceRight = picture;
        else
            tools[t.id] = picture;
    }
    for (const ToolShadow& s : kToolShadows) {
        Sprite* shadow = Sprite::create("HV_Panel_Tool_Shadow.png");
        shadow->setPosition(s.position);
        shadow->setScale(s.scale);
        tools[s.id]->addChild(shadow, -1);
    }
    tools[3]->setOpacity(200);
    tools[7]->setOpacity(200);

    // Emitters, parked and emitting; the shower's invisible marker is its hit box.
    showerSpray = AddParticle(this, "shower_view1_particle.plist", kFarAway, false, false, 100);
    showerMarker = createSprite(this, "showerDumy.png", kFarAway, -100);
    showerMarker->setRotation(-50.f);
    showerMarker->setOpacity(0);
    steamParticle = AddParticle(this, "shiner.plist", kFarAway, false, false, 14);
    sparkleParticle = AddParticle(this, "hairoilparticle1.plist", kFarAway, false, false, 29);
    sparkleParticle->setScale(avg);

    // Hints: circles at the pimples, the big cream tube with its circle and hand, the cream blob.
    for (int k = 1; k <= kPimples; ++k) {
        pimpleHints[k] = createSprite(this, "Round_Indication.png", pimples[k]->getPosition(), 8);
        pimpleHints[k]->setVisible(false);
        pimpleHints[k]->setScale(0.5f);
    }
    creamTube = createSprite(this, "Spa_view_tuber_move.png", Scaled(680, 486), 30);
    creamTube->setScale(0);
    creamTubeHint = createSprite(this, "Round_Indication.png", creamTube->getPosition(), 31);
    creamTubeHint->setScale(0);
    hintHand = createSprite(this, "Indication_Hand.png", Vec2(500, 250), 31);
    hintHand->setScale(0);
    hintHand->runAction(engine::RepeatForever::create(engine::JumpBy::create(2.0f, Vec2(), 20, 1)));
    creamFace = createSprite(this, "Spa_view_tuber_face_cream.png", Scaled(600, 386), 30);
    creamFace->setScale(0);

    // The cucumber slices for the eyes, off screen until picked; their hint circles sit on the
    // irises, where the slices are laid.
    faceSliceLeft = createSprite(this, "Spa_view_cucumber_on_face_left.png", kFarAway, 25);
    faceSliceRight = createSprite(this, "Spa_view_cucumber_on_face_right.png", kFarAway, 25);
    faceSliceLeft->setTag(1);
    faceSliceRight->setTag(1);
    eyeHintLeft = createSprite(this, "Round_Indication.png", eyeColorLeft->getPosition(), 29);
    eyeHintRight = createSprite(this, "Round_Indication.png", eyeColorRight->getPosition(), 29);
    eyeHintLeft->setVisible(false);
    eyeHintRight->setVisible(false);

    // Home and next buttons.
    homeButton = createSprite(this, "Setting_2_1.png", Scaled(60, 975 + lowered), 60);
    nextButton = createSprite(this, "setting_next.png", Scaled(720, 975 + lowered), 60);
    scheduleOnce(&Spaview::EnabledKeyBack, 1.0f);

    // The tall screen squeezes the layer; the textures and the drop layer are sized before.
    if (isIphone5) {
        setScaleY(0.85f);
        background->setScaleY(1.25f);
    }

    // One touch at a time; a cancelled touch (the window losing focus mid-drag) ends like a
    // lifted one, so no tool stays in the hand, shrunk off its panel.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchesBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchesMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchesEnded(t, e); };
    listener->onTouchCancelled = listener->onTouchEnded;
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);

    EyeOpen();
    scheduleUpdate();
    return true;
}

// ------------------------------------------------------------------------------------------------
// Entry, exits, sounds

Vec2 Spaview::Scaled(float x, float y) { return Vec2(x * POSX(), y * POSY()); }

void Spaview::Start_Vocal(float) { PlayEffectOnce("IT'S TIME FOR THE SPA .mp3"); }

void Spaview::Tap_Sound() { TapSound(); }

void Spaview::EnabledKeyBack(float) { ListenForKeys(this); }

void Spaview::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != engine::kKeyBack) return;
    LeaveByBackKey(this, &LevelScreen::createScene);
}

Vec2 Spaview::LayerPoint(engine::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

// ------------------------------------------------------------------------------------------------
// The character: eyes, voices, completion

void Spaview::EyeClose() {
    closedEyes->stopAllActions();
    eyeLashes->stopAllActions();
    closedEyes->setVisible(true);
    eyeLashes->setVisible(false);
}

void Spaview::EyeOpen() {
    closedEyes->stopAllActions();
    eyeLashes->stopAllActions();
    closedEyes->setVisible(false);
    eyeLashes->setVisible(true);
    eyeBlink();
}

void Spaview::eyeBlink() {
    closedEyes->stopAllActions();
    eyeLashes->stopAllActions();
    closedEyes->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(3.0f), engine::Show::create(),
                                 engine::DelayTime::create(0.2f), engine::Hide::create())));
    eyeLashes->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(3.0f), engine::Hide::create(),
                                 engine::DelayTime::create(0.2f), engine::Show::create())));
}

bool Spaview::VoiceGateFree() const { return background->getNumberOfRunningActions() == 0; }

bool Spaview::PlayVoice(const char* file) {
    if (!VoiceGateFree()) return false;
    PlayEffectOnce(file);
    background->runAction(engine::DelayTime::create(5.0f));
    return true;
}

void Spaview::HoldVoiceGate(float seconds) {
    background->stopAllActions();
    background->runAction(engine::Sequence::create(engine::DelayTime::create(seconds)));
}

void Spaview::ViewComplete() {
    PlayVoice("MY FACE LOOKS SO BEAUTIFUL THANK YOU SO MUCH .mp3");
    PlayEffectOnce("PARTICLE.mp3");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    engine::ParticleSystem* burst = engine::ParticleSystem::create("PhaseCompleteParticle.plist");
    burst->setScale(POSX(), POSY());
    burst->setPosition(Vec2(win.width / 2, win.height));
    addChild(burst, 9990);
}

bool Spaview::AllStepsDone() const {
    for (int id : kScoredSteps)
        if (!stepDone[id]) return false;
    return true;
}

// ------------------------------------------------------------------------------------------------
// Steps shared by the tools

void Spaview::RemoveDragSprite() {
    if (!dragSprite) return;
    dragSprite->removeFromParentAndCleanup(true);
    dragSprite = nullptr;
}

void Spaview::StepBurst(engine::Node* at) {
    PlayEffectOnce("particle 1.mp3");
    engine::ParticleSystem* burst = engine::ParticleSystem::create("eventPartical1.plist");
    burst->setScale(POSX(), POSY());
    burst->setPosition(at->getPosition());
    addChild(burst, 10000);
}

void Spaview::ToolDrop() {
    RemoveDragSprite();
    if (SelectedTool > 0 && SelectedTool < kToolSlots && tools[SelectedTool]) tools[SelectedTool]->setScale(1.0f);
    SelectedTool = 0;
}

void Spaview::ResetMaskDots() {
    for (int i = 1; i <= kMaskDots; ++i) maskDots[i]->setScale(1.0f);
}

void Spaview::ResetCreamDots() {
    for (int i = 1; i <= kCreamDots; ++i) creamDots[i]->setScale(1.0f);
}

void Spaview::ResetDotCounts() {
    cntHiddenDots = 0;
    cntHiddenCreamDots = 0;
}
