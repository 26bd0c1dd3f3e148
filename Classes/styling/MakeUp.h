#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Slider;
class Sprite;
class Touch;
}  // namespace engine
class ParticleSetup;
class SpriteWithHue;

// The make-up scene: a close-up of the chosen character's face, rebuilt from the look state, with
// twelve make-up tools on a paged tool panel at the bottom, the thumbnails of the chosen tool on a
// paged sub panel at the right, and a hue slider for hair, earrings and crown. Every choice is
// written to the look state at once; the dress-up scene and the photo booth rebuild from it.
//
// Categories (the value of mainTag and the first index of thumb): 1 hair, 2 iris colour,
// 3 eyebrows, 4 eyeliner, 5 eye shadow, 6 lash colour, 7 lash style, 8 blush, 9 lipstick,
// 10 lip gloss (a switch without thumbnails), 11 earrings, 12 crown.
//
// The whole screen is built by init() (MakeUp.cpp); the panels page by scaling their icons and
// thumbnails between 0 and 1 (MakeUpPanels.cpp); taps, the slider and the completion are in
// MakeUpPlay.cpp.
//
// Ownership: the scene from createScene owns the layer; every sprite belongs to the layer's node
// tree (the layer, the face, a panel or an icon) and the pointers below never own. The global
// `particle` is the scene's celebration layer, a child of this layer; it is cleared when this
// layer goes, so nothing reaches a released layer.
//
// The state is public: the panels, the play handlers and the tests read the same fields.
class MakeUp : public engine::Layer {
public:
    static constexpr int kCategories = 12;
    static constexpr int kMaxItems = 10;
    static constexpr int kLipGloss = 10;

    // A new scene holding one new make-up layer, built completely during the call.
    static engine::Scene* createScene();
    // Autoreleased; null only when the layer's own initialisation fails.
    static MakeUp* create();
    bool init() override;
    ~MakeUp() override;

    // --- entry, exits, sounds (MakeUp.cpp) ---
    void Start_Vocal(float dt = 0.f);
    void EnabledKeyBack(float dt = 0.f);
    void onKeyReleased(int keyCode, engine::Event* event) override;
    void Tap_Sound();
    // Nothing in the game calls these; Entry_Sound plays an effect with an empty file name.
    void Touch_Enable();
    void Touch_Disable();
    void Entry_Sound();

    // --- panels (MakeUpPanels.cpp) ---
    // Every thumbnail to its slot on the sub panel; scale and opacity stay.
    void SetSubpanel();
    // The first page of category mainTag (lip gloss changes nothing).
    void ResetPanel();
    // Page subPage of category mainTag, when there is such a page.
    void changeSubItem();
    // Tool page toolPage (0 to 4).
    void changeMainItem();

    // --- play (MakeUpPlay.cpp) ---
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void valueChanged(engine::Slider* sender, float value);
    // The compliment voice, at most one every 2.0 s (the face's delay is the gate).
    void appriciation();
    void SparkleSound();

    // --- state ---
    int toolPage = 0;
    int subPage = 0;
    int isComplete = 0;
    int itemCount[kCategories + 1] = {};
    // In the order hair, iris colour, eyebrows, eyeliner, eye shadow, lash colour, lash style,
    // blush, lipstick, earrings, crown, lip gloss (doneIndex gives a category's place).
    int doneFlag[kCategories] = {};
    static int doneIndex(int category);
    // Where eye shadow item k sits on the face (1 to 10; anything else gives the default's place).
    static engine::Vec2 shadowPosition(int item);
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* background = nullptr;
    engine::Vec2 touchPoint;
    SpriteWithHue* hairSprite = nullptr;
    SpriteWithHue* lipsSprite = nullptr;
    SpriteWithHue* earRingSprite = nullptr;
    SpriteWithHue* crownSprite = nullptr;
    engine::Sprite* eyeBrowSprite = nullptr;
    engine::Sprite* characterSprite = nullptr;
    engine::Sprite* eyeBackSprite = nullptr;
    engine::Sprite* eyeColorSprite = nullptr;
    engine::Sprite* eyeLashSprite = nullptr;
    engine::Sprite* eyeLashColorSprite = nullptr;
    engine::Sprite* eyeLinerSprite = nullptr;
    engine::Sprite* eyeShadowSprite = nullptr;
    engine::Sprite* lipsGlowSprite = nullptr;
    engine::Sprite* blushSprite = nullptr;
    engine::Sprite* toolPanel = nullptr;
    engine::Sprite* toolPrevArrow = nullptr;
    engine::Sprite* toolNextArrow = nullptr;
    engine::Sprite* toolIcon[kCategories + 1] = {};
    engine::Sprite* subPanel = nullptr;
    engine::Sprite* subUpArrow = nullptr;
    engine::Sprite* subDownArrow = nullptr;
    engine::Sprite* thumb[kCategories + 1][kMaxItems + 1] = {};
    engine::Sprite* eyeBrowBrush = nullptr;
    engine::Sprite* eyeLinerBrush = nullptr;
    engine::Sprite* eyeShadowBrush = nullptr;
    engine::Sprite* blushBrush1 = nullptr;
    engine::Sprite* blushBrush2 = nullptr;
    engine::Slider* hueSlider = nullptr;

protected:
    MakeUp() = default;

private:
    // Creation steps (MakeUp.cpp).
    void buildFace();
    void buildToolPanel();
    void buildSubPanel();
    // Every thumbnail of every category to scale 0 (MakeUpPanels.cpp).
    void hideAllThumbnails();

    // Play steps (MakeUpPlay.cpp), in the order a touch meets them. Each returns whether it
    // acted; after a tool, or the gloss switched off, the touch has done its work.
    bool pressButtons();
    bool pressArrows(engine::Vec2 toolPoint, engine::Vec2 subPoint);
    bool pickTool(engine::Vec2 toolPoint);
    // True only when the gloss went off; switched on, the thumbnails still get the touch.
    bool toggleLipGloss(engine::Vec2 toolPoint);
    void tapThumbnails(engine::Vec2 subPoint);
    // Returns true when the tapped item was the worn one and came off.
    bool tapThumbnail(int category, int item);
    // The rewards of an item put on: the done flag, sparkle, compliment and burst.
    void putOn(int category);
    // The face layer a category changes (the tinted lashes for lash colour, the plain ones for
    // lash style).
    engine::Sprite* faceLayer(int category) const;
    // Stops the wiggle of every sprite of the group and stands it straight.
    void stopWiggles(engine::Sprite* const* group, int count);
    void checkCompletion();
};

// The make-up scene's celebration layer while the scene lives, else null.
extern ParticleSetup* particle;
