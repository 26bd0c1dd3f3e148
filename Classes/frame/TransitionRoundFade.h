#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

// The iris transition used for every scene change but the splash's hand-over and the language
// chooser's return. Over the outgoing scene the picture "TransitionRoundFade.png", centred in the
// window at 17 times its size, shrinks to its own size in the first half of the duration; then
// the outgoing scene is hidden and the incoming one shown; in the second half the picture grows
// back to 17 times, and the incoming scene then takes the transition's place.
//
// Input: the transition base switches the whole event dispatcher off when it starts and on when
// it ends, so the incoming scene starts with input on whatever it did while it was built. Its
// timers and actions run from the start of the transition.
//
// Ownership: create() returns an autoreleased transition to hand to Director::replaceScene; the
// base retains both scenes (see TransitionScene). The picture is a child of the transition and
// is removed when it exits.
class TransitionRoundFade : public engine::TransitionScene {
public:
    // Tag of the picture among the transition's children (0xFADEFADE as a signed 32-bit tag).
    static constexpr int kPictureTag = static_cast<int>(0xFADEFADEu - 0x100000000ll);
    static constexpr int kPictureDepth = 2;
    static constexpr float kOpenScale = 17.0f;
    static constexpr float kClosedScale = 1.0f;
    static constexpr const char* kPictureFile = "TransitionRoundFade.png";

    // A black transition; never null. `scene` must be a newly built scene (the base logs a null
    // one or the running one, and the transition still runs to its end).
    static TransitionRoundFade* create(float duration, engine::Scene* scene);
    static TransitionRoundFade* create(float duration, engine::Scene* scene, const engine::Color3B& colour);

    // The base's initialisation with the duration and the incoming scene, then the colour (its
    // fourth byte 0). Returns true in every case.
    virtual bool initWithDuration(float duration, engine::Scene* scene, const engine::Color3B& colour);
    bool initWithDuration(float duration, engine::Scene* scene) override;

    void onEnter() override;
    void onExit() override;

    // Kept as given; nothing draws it.
    const engine::Color4B& getColor() const { return color_; }

protected:
    TransitionRoundFade() = default;

private:
    engine::Color4B color_ = engine::Color4B(0, 0, 0, 0);
};
