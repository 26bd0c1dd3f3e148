#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine
class LanguageSelection;
class ParticleSetup;
class SettingPanel;

// The home screen: backdrop, title in the current language, table, pulsing play button, two
// stars on a ring, two lights, the animated figure and the settings panel. Entering it clears the
// look state and restarts the menu music; the play button spins and opens the character choice.
//
// Time line from entry: input off (its own gate) until 3.5 s; 1.0 s back key bound, music and
// title voice, host told to show its more-games button; 1.5 s first idle of the figure; 3.0 s
// title taps count. Entered through an iris, the transition's end switches input on earlier.
//
// Ownership: the scene from createScene owns the layer; the layer owns every node it builds, and
// the member pointers (and the globals MainPanel and Language) do not own. MainPanel and Language
// are cleared when the node they point at is released.
class MainScreen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScreen* create();
    bool init() override;

    void onKeyReleased(int keyCode, engine::Event* event) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Timers (one-shot unless said otherwise).
    void EnabledKeyBack(float dt = 0);
    // Restarts "main screen.mp3" and plays the title voice.
    void Start_Vocal(float dt = 0);
    void ShowPopup(float dt = 0);
    void title_delay(float dt = 0);
    // Repeating: queues one idle animation on the figure's track 1.
    void RandomAimation(float dt = 0);
    void Touch_Enable(float dt = 0);
    void Touch_Disable();
    void SettouchEnableWithDuration(float seconds);
    // Opens the character choice through a 0.5 s iris; run when the play button's spin ends.
    void Navigate();

    // The settings panel's share hides these two while it draws the menu into the picture.
    engine::Sprite* getPlayButton() const { return playButton; }
    engine::Sprite* getLanguageButton() const { return languageButton; }

protected:
    MainScreen() = default;

private:
    // A button reacts while its box holds the point and it is not turned.
    bool tappable(engine::Sprite* button) const;
    void startStarMotion(engine::Sprite* star, const int* ringOrder);

    ParticleSetup* particleLayer = nullptr;
    bool titleTapReady = false;
    engine::SkeletonAnimation* figure = nullptr;
    engine::Sprite* star1 = nullptr;
    engine::Sprite* star2 = nullptr;
    engine::Sprite* light1 = nullptr;
    engine::Sprite* light2 = nullptr;
    engine::Sprite* background = nullptr;  // also the busy marker of the title and figure taps
    engine::Sprite* tableSprite = nullptr;
    engine::Vec2 touchPoint;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* languageButton = nullptr;
};

// The main menu's settings panel and its language chooser while open; null otherwise.
extern SettingPanel* MainPanel;
extern LanguageSelection* Language;
