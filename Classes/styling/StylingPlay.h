#pragma once

#include "engine/base/Vec2.h"

namespace engine {
class Action;
class Node;
class Scene;
class Sequence;
}  // namespace engine
class ParticleSetup;

// What the play of the styling scenes (make-up, dress-up, photo booth) has in common: their
// sounds, the compliment voice behind its gate, the bursts of a choice, the hit test and the
// buttons that leave the scene. Nothing here owns a node; every node passed in belongs to the
// calling scene's tree.

// The compliment voice with its gate: only while `gate` runs no action does one of the seven
// clips play, chosen by the random source modulo 7, and `gate` then runs a 2.0 s delay, which
// keeps the next compliment quiet until it ends.
void ComplimentBehindGate(engine::Node* gate, const char* const (&clips)[7]);

// One of "Sparkle 1.mp3" to "Sparkle 4.mp3", by the random source's two lowest bits.
void PlaySparkle();

// A small burst of the celebration layer at a point given in design units (x times POSX, y
// times POSY). A layer that could not be made lets off nothing.
void BurstAt(ParticleSetup* layer, engine::Vec2 design);

// Whether the node's box in its parent's space holds the point (a null node is never hit).
bool IsHit(const engine::Node* node, engine::Vec2 point);

// The wiggle that marks a chosen icon or thumbnail, forever: a rotate-to `first` degrees in
// 0.5 s, then a rotate-to `second` in 0.5 s.
engine::Action* WiggleForever(float first, float second);
// Stops whatever the node runs (a wiggle, a bounce) and stands it straight; a null node is left.
void StandStill(engine::Node* node);

// A leaving button's press: to 0.9 times the average scale and back, 0.5 s each.
engine::Sequence* LeavingPress();

// Leaves by a button: the running effects stop first when `silence` is set; then the tap sound,
// the button's press, input off until the next scene's iris has come in, and the scene made by
// `makeNext` replaces the running one through a 1.0 s iris. The next scene is made last, so its
// entry runs after all of this.
void LeaveByButton(engine::Node* button, bool silence, engine::Scene* (*makeNext)());
