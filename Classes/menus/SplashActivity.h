#pragma once

#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// The first screen: the maker's splash picture with a play button that opens the main menu
// directly (no transition). It starts no timer, plays no music and sends no screen name; input
// is on from the start, and the back key only asks the host for its activity instance.
//
// Ownership: the scene from createScene owns the layer; the layer owns its pictures (the member
// pointers do not own). A square window builds no pictures: playButton stays null and no touch
// acts.
class SplashActivity : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SplashActivity* create();
    // The pictures the splash shows in a window of that size (none in a square one).
    static std::vector<std::string> picturesFor(engine::Size window);
    bool init() override;

    // Binds the back-key handler; called by init, so the key works from the start.
    void EnabledKeyBack();
    void onKeyReleased(int keyCode, engine::Event* event) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

protected:
    SplashActivity() = default;

private:
    engine::Size windowSize;
    engine::Sprite* splashArt = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Vec2 touchPoint;
    float artScaleX = 0.f;
    float artScaleY = 0.f;
};
