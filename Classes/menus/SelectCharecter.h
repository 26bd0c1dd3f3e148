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
class ParticleSetup;

// The character choice: three princesses; a first tap on one shows her name panel and makes her
// `WhichCharacter`, a second tap on her (with no tap on another in between) confirms her and
// opens the level map. The home button and the back key return to the main menu.
//
// Time line from entry: input off (its own gate) and the background busy until 3.0 s; 0.5 s the
// host's more-games button; 1.0 s back key bound, title landed. The iris that brings the scene in
// switches input on at its end, so characters answer from then on; the home button waits for the
// busy marker.
//
// Ownership: the scene from createScene owns the layer; the layer owns every node it builds
// (member pointers and the global select_particle do not own). select_particle is cleared when
// this scene's layer is released.
class SelectCharecter : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SelectCharecter* create();
    bool init() override;

    void onKeyReleased(int keyCode, engine::Event* event) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Timers.
    void ShowPopup(float dt = 0);
    // Opens the level map through a 0.5 s iris.
    void navigate(float dt = 0);
    void EnabledKeyBack(float dt = 0);
    void TouchOn(float dt = 0);
    void TouchOff();
    void SettouchEnableWithDuration(float seconds);

protected:
    SelectCharecter() = default;
    ~SelectCharecter() override;

private:
    // Where character n answers: a hidden, smaller copy for the middle one, the picture itself
    // for the two at the sides.
    engine::Sprite* tapArea(int character) const;

    engine::Sprite* background = nullptr;  // also the busy marker
    engine::Sprite* homeButton = nullptr;
    engine::Vec2 touchPoint;
    engine::Sprite* characterSprite[4] = {};  // 1..3
    engine::Sprite* shineSprite = nullptr;
    engine::Sprite* middleHitArea = nullptr;
    int tapCount[4] = {};               // 1..3
    engine::Sprite* namePanel[4] = {};  // 1 left, 2 middle, 3 right
    engine::Sprite* titleSprite = nullptr;
    engine::Label* nameLabel[4] = {};  // 1..3
};

// The character choice's celebration layer while its scene lives; null otherwise.
extern ParticleSetup* select_particle;
