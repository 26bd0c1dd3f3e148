#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// The base of scene transitions: a scene that runs while one scene hands over to another, draws
// both and ends by having the director put the incoming scene in its place. Subclasses animate
// the hand-over (with actions or timers on their own children) and call hideOutShowIn() at the
// swap and finish() at the end.
//
// Life cycle (the director knows a transition and does not enter or exit these scenes itself):
// - initWithDuration takes the director's running scene as the outgoing scene.
// - onEnter: enters the transition itself, switches the whole event dispatcher off, tells the
//   outgoing scene that its exit starts, and enters the incoming scene, whose timers and
//   actions start counting at once. The outgoing scene keeps running (timers, actions) until
//   the end.
// - finish: puts both scenes back to rest (incoming visible, outgoing invisible, both at (0, 0),
//   scale 1, rotation 0) and, through a zero-delay timer on the transition, has the director
//   replace the transition with the incoming scene: at the next frame when called from an
//   action or a timer.
// - onExit: exits the transition's own subtree, switches the event dispatcher on (whatever the
//   incoming scene did to it while it was built), exits the outgoing scene, tells the incoming
//   one that its transition finished, then cleans up and releases the outgoing scene.
//
// Ownership: retains the incoming scene until the transition is destroyed and the outgoing one
// until onExit. Getters return non-owning pointers.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* incoming);
    // False (with an error line) when the incoming scene is null or is the running scene; the
    // transition then still runs to its end without crashing: with no incoming scene it ends
    // nowhere, with the running scene as incoming it keeps that scene running.
    virtual bool initWithDuration(float duration, Scene* incoming);

    bool isTransition() const override { return true; }

    void onEnter() override;
    void onExit() override;
    // Draws the outgoing scene, the incoming scene, then the transition's own children.
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

    // The swap: incoming visible, outgoing invisible.
    void hideOutShowIn();
    void finish();

    float getDuration() const { return duration_; }
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }

protected:
    TransitionScene() = default;

private:
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.f;
};

}  // namespace engine
