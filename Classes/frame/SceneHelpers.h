#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

namespace engine {
class Label;
class Layer;
class Node;
class ParticleSystem;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
class SpriteWithHue;

// The scenes' shared building blocks. Every node made here belongs to the parent it is added to;
// the returned pointer does not own and stays valid while the parent keeps the node. Scale
// factors are read from the director's window size at each call.

// A sprite from the picture, placed (unscaled position), scaled by POSX / POSY when the parent
// is a layer, added at depth z. A missing picture shows the engine's placeholder.
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, int z);
SpriteWithHue* createSpriteWithHue(engine::Node* parent, const std::string& file, engine::Vec2 position, int z);

// Plays the effect once, at pitch 1.0, pan 0 and gain 1.0, as every sound of the game is played;
// returns its id (for a looping or long clip that is stopped later).
unsigned PlayEffectOnce(const char* file);
// Plays "Other button.mp3" once.
void TapSound();
// The press bounce: to 1.1 x the average scale and back in 0.2 s each, eased back-out; the inner
// pair carries the action tag 555.
void TapEffect(engine::Node* node);

// A system-font label anchored at (0.5, 0.7), scaled by POSX / POSY whatever the parent, tagged,
// coloured and added at depth 1.
engine::Label* createLabelSystem(engine::Node* parent, const std::string& text, const std::string& font, float x,
                                 float y, float size, engine::Color3B colour, int tag);

engine::SkeletonAnimation* createSkeletonAnimation(engine::Node* parent, const char* jsonFile, const char* atlasFile,
                                                   float scale, engine::Vec2 position, int z);
engine::ParticleSystem* AddParticle(engine::Node* parent, const char* file, engine::Vec2 position, bool stopAtOnce,
                                    bool removeWhenFinished, int z);
// Seconds of the first animation with exactly this name; 0 when none.
float GetAnimationDuration(engine::SkeletonAnimation* skeleton, const char* name);

// Shrinks the label's system font so its text fits the width (only the width counts); never
// enlarges it. A label with no width (empty text) is left alone, and the font never drops below 1.
void wrapText(engine::Label* label, engine::Size size);

// Binds the keyboard to the layer's own onKeyReleased. The dispatcher keeps the listener until the
// layer is cleaned up or released, so a screen only says when its keys start to count.
void ListenForKeys(engine::Layer* layer);

// The back-key exit of the screens that leave for a fixed scene: the host's more-games button
// goes, the screen's own timers and the sound effects stop, and the next scene comes in through a
// 1.0 s iris. The next scene is made last, so its entry runs after this clean-up.
void LeaveByBackKey(engine::Node* screen, engine::Scene* (*makeNext)());

// One finger at a time to the screen's onTouchBegan / Moved / Ended; a cancelled touch ends like a
// lifted one, so no press outlives it. The dispatcher keeps the listener until the screen is
// cleaned up or released.
template <class Screen>
void ListenForTouches(Screen* screen) {
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [screen](engine::Touch* t, engine::Event* e) { return screen->onTouchBegan(t, e); };
    touches->onTouchMoved = [screen](engine::Touch* t, engine::Event* e) { screen->onTouchMoved(t, e); };
    touches->onTouchEnded = [screen](engine::Touch* t, engine::Event* e) { screen->onTouchEnded(t, e); };
    touches->onTouchCancelled = touches->onTouchEnded;
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, screen);
}
