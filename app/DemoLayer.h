#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"

namespace engine {
class ParticleSystem;
class RenderTarget;
class Scene;
class Sprite;
class Texture2D;
}  // namespace engine

namespace lumetta {

// The --demo scene: exercises the engine without the game. Everything it shows is made in memory,
// so it needs no resources: a full-window gradient, a wheel of rotated, tinted, half-transparent
// petals, a title label, a particle burst at the centre every two seconds and wherever the finger
// goes down, and a render texture in which a brush paints a looping trail (and which the finger's
// moves paint too). It logs each touch's beginning and end and the back key (tag "DemoLayer"),
// so that a trace shows input arriving.
//
// The particle file and its picture are written to a temporary folder of the layer's own, which
// goes with the layer.
class DemoLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DemoLayer* create();
    bool init() override;
    void update(float dt) override;

    // The pictures the demo is made of, for its sprites (straight alpha).
    static engine::Image gradient(int height, engine::Color4B top, engine::Color4B bottom);
    static engine::Image softDot(int size);
    static engine::Image petal(int width, int height);

protected:
    DemoLayer() = default;
    ~DemoLayer() override;

private:
    void addBackground();
    void addPetals();
    void addTitle();
    void addCanvas();
    void addInput();
    void burst(float x, float y);
    void paint(float x, float y);
    std::string writeParticleFile();

    std::string scratchDir_;
    std::string particleFile_;
    engine::RefPtr<engine::RenderTarget> canvas_;
    engine::RefPtr<engine::Sprite> brush_;
    engine::Vec2 canvasOrigin_;
    float time_ = 0.f;
    float sinceBurst_ = 0.f;
    float sinceClear_ = 0.f;
};

}  // namespace lumetta
