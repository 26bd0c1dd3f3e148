#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine
class LanguageSelection;
class ParticleSetup;

// The level map: the hub between the character choice and the five activities. A tap on an
// activity icon sets `whichLevel` (1 spa, 2 hair salon, 3 make-up, 4 dress-up, 5 photo booth) and
// opens that activity 1.0 s later through a 1.0 s iris; home and any key lead to the main menu,
// previous to the character choice. It restarts "level screen.mp3", which plays on through the
// activities.
//
// Time line from entry: 0.5 s cloud timer (a cloud every 5 s, removed when its 30 s journey ends
// off screen); 0.8 s more-games button and interstitial; 1.0 s key listener; 2.0 s first trees
// sway; 3.0 s busy marker over and input on (the entering iris switches input on at its end).
//
// Ownership: the scene from createScene owns the layer; the layer owns every node it builds
// (member pointers and the global Language1 do not own; Language1 is cleared when the chooser is
// released).
class LevelScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LevelScreen* create();
    bool init() override;

    // Any key: closes the language chooser when open, else back to the main menu.
    void onKeyReleased(int keyCode, engine::Event* event) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Timers.
    void showAds(float dt = 0);
    void Start_Vocal(float dt = 0);
    void EnabledKeyBack(float dt = 0);
    void Touch_Enable(float dt = 0);
    void Touch_Disable();
    void SettouchEnableWithDuration(float seconds);
    void Cloud_Animation(float dt = 0);
    void tree_effect_1(float dt = 0);
    // Opens the activity `whichLevel` names; any other value does nothing.
    void Navigation(float dt = 0);

protected:
    LevelScreen() = default;

private:
    // A forever sway with its pause and angles drawn now for the tree's group (1..3).
    void startSway(engine::Sprite* tree, int group);
    // Home and previous: spin once, then the scene the button leads to.
    void leaveBySpin(engine::Sprite* button, engine::Scene* (*makeNext)());

    int cloudTick = 0;
    ParticleSetup* particleLayer = nullptr;
    engine::Sprite* backgroundTrees = nullptr;
    engine::Sprite* shineSprite = nullptr;
    engine::Sprite* lastCloud = nullptr;   // the newest cloud still crossing, or null
    engine::Sprite* background = nullptr;  // also the busy marker
    engine::Vec2 touchPoint;
    engine::Sprite* tree1[4] = {};          // 1..3
    engine::Sprite* tree2[3] = {};          // 1..2
    engine::Sprite* tree3[5] = {};          // 1..4
    engine::Sprite* activityIcon[6] = {};   // 1..5
    engine::Sprite* activityBoard[6] = {};  // 1..5
    engine::Vec2 activityPosition[6];       // 1..5, already scaled
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* languageButton = nullptr;
    engine::Sprite* previousButton = nullptr;
    engine::Label* activityLabel[6] = {};  // 1..5
};

// The level map's language chooser while open; null otherwise.
extern LanguageSelection* Language1;
