#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "styling/StyledFigure.h"

namespace engine {
class Action;
class Event;
class Slider;
class Sprite;
class Touch;
}  // namespace engine
class ParticleSetup;
class SpriteWithHue;

// The dress-up scene: the chosen character at full length, built from the look state, with nine
// clothing categories on a paged panel at the left, the thumbnails of the chosen category on a
// paged panel at the right and a hue slider for the category's layer. Every choice goes to the
// look state at once, which the photo booth rebuilds her from. Her eyes follow the finger over
// the upper part of the screen. Once hair, a dress, shoes, a bag, a necklace and a bracelet or a
// crown have been put on, the done button pulses; the done button ends the dressing at any time
// with a celebration, and the next button then leads to the photo booth.
//
// Categories (the value of mainTag and the first index of thumb): 1 hair, 2 dress, 3 gloves,
// 4 earrings, 5 shoes, 6 bag, 7 bracelet, 8 crown, 9 necklace.
//
// The whole screen is built by init() (Dressup.cpp); the panels page by scaling their icons and
// thumbnails between 0 and 1 (DressupPanels.cpp); taps, the eyes, the slider and the completion
// are in DressupPlay.cpp.
//
// Ownership: the scene from createScene owns the layer; every node belongs to the layer's tree
// (the layer, the figure, a panel) and the pointers below never own.
//
// The state is public: the panels, the play handlers and the tests read the same fields.
class Dressup : public engine::Layer {
public:
    static constexpr int kCategories = 9;
    static constexpr int kMaxItems = 10;
    // Done flags: one each for hair, dress, gloves, earrings, shoes, bag, bracelet-or-crown and
    // necklace (doneIndex gives a category's flag).
    static constexpr int kDoneFlags = 8;

    // A new scene holding one new dress-up layer, built completely during the call.
    static engine::Scene* createScene();
    // Autoreleased; null only when the layer's own initialisation fails.
    static Dressup* create();
    bool init() override;

    // --- entry, exits, sounds (Dressup.cpp) ---
    void Start_Vocal(float dt = 0.f);
    void EnabledKeyBack(float dt = 0.f);
    void onKeyReleased(int keyCode, engine::Event* event) override;
    void Tap_Sound();
    void DressTap_Sound();
    // Nothing in the game calls these; Entry_Sound plays an effect with an empty file name.
    void Touch_Enable();
    void Touch_Disable();
    void Entry_Sound();

    // --- panels (DressupPanels.cpp) ---
    // Every thumbnail of every category to its slot on the sub panel; scale and opacity stay.
    void SetPositionSubItem();
    // Shows page subPage of category mainTag and sets the sub arrows; hides nothing. A page the
    // category does not have changes nothing.
    void ScrollPanel();
    // The number of thumbnails of a category (9 for hair, 10 for the others, 0 outside 1..9).
    static int itemsOf(int category);
    // The flag a category sets when one of its items goes on (the crown shares the bracelet's).
    static int doneIndex(int category);
    // Where thumbnail `item` of a category sits on the sub panel.
    static engine::Vec2 slotOf(int category, int item);

    // --- play (DressupPlay.cpp) ---
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void valueChanged(engine::Slider* sender, float value);
    void DoEyeRotation();
    void StopEyeRotation();
    // The compliment voice, at most one every 2.0 s (the figure's delay is the gate).
    void appriciation();
    void SparkleSound();

    // --- state ---
    ParticleSetup* particleLayer = nullptr;
    engine::Vec2 touchPoint;
    engine::Vec2 irisRestPosition;
    engine::Sprite* background = nullptr;
    StyledFigure figure;
    engine::Sprite* doneButton = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* mainPanel = nullptr;
    engine::Sprite* mainItem[kCategories + 1] = {};
    engine::Sprite* mainUpArrow = nullptr;
    engine::Sprite* mainDownArrow = nullptr;
    engine::Sprite* subPanel = nullptr;
    engine::Sprite* thumb[kCategories + 1][kMaxItems + 1] = {};
    engine::Sprite* subUpArrow = nullptr;
    engine::Sprite* subDownArrow = nullptr;
    // 0 while she is dressed, 1 once the look is complete (the done button pulses), 2 after the
    // done button.
    int phase = 0;
    int subPage = 0;
    int itemCount = 0;
    int doneFlag[kDoneFlags] = {};
    engine::Slider* hueSlider = nullptr;

protected:
    Dressup() = default;

private:
    // The wiggle that marks the chosen category and the item just put on, forever.
    static engine::Action* Wiggle();

    // Creation steps (Dressup.cpp, DressupPanels.cpp).
    void buildMainPanel();
    void buildSubPanel();
    void buildButtons();
    void buildSlider();

    // Play steps (DressupPlay.cpp).
    bool pressDone();
    bool pressHomeOrNext();
    // Each returns whether it acted.
    bool turnCategoryPage(engine::Vec2 mainPoint);
    bool turnThumbnailPage(engine::Vec2 subPoint);
    bool pickCategory(engine::Vec2 mainPoint);
    void hideAllThumbnails();
    void tapThumbnail(engine::Vec2 subPoint);
    // Shows item k of the category on its layer (the preparation of every thumbnail tap).
    void showItem(int category, int item);
    // The worn item comes off: the layer shows what she has without it.
    void takeOff(int category);
    void checkCompletion();
    // The layer a category dresses (the dress for category 2).
    SpriteWithHue* layerOf(int category) const;
};
