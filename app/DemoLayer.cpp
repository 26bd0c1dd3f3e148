/*
 * Builds a scene out of pictures computed pixel by pixel: the static painters fill images,
 * textureOf turns them into textures, and sprites show them. init adds the parts, writes the
 * particle file, fires the first burst and asks for updates. From then on two sources drive the
 * same pair of methods: the touch callbacks and update both call burst, which adds a particle
 * system, and paint, which stamps the one brush into the canvas. A part that could not be made
 * leaves its path empty or its pointer null, and burst and paint then return without drawing.
 */
#include "app/DemoLayer.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace lumetta {

namespace {

constexpr const char* kTag = "DemoLayer";
constexpr float kWidth = 768.f;
constexpr float kHeight = 1024.f;
constexpr int kPetals = 24;
constexpr int kCanvasSize = 320;
constexpr float kPi = 3.14159265f;

// The subtraction is done in int, so a falling channel works as well as a rising one. t must lie
// in 0 to 1 for the result to fit a byte: mix(40, 230, 0.5) is 40 + 190 * 0.5 = 135.
uint8_t mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

engine::Texture2D* textureOf(const engine::Image& image) { return engine::Texture2D::createWithImage(image); }

}  // namespace

engine::Image DemoLayer::gradient(int height, engine::Color4B top, engine::Color4B bottom) {
    engine::Image image(2, height);
    for (int y = 0; y < height; ++y) {
        // The last row has to reach t = 1 exactly, hence height - 1: of 256 rows, row 255 gets the
        // pure bottom colour. A single row would divide zero by zero, so it takes the top colour.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.f;
        const engine::Color4B c(mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t),
                                mix(top.a, bottom.a, t));
        image.setPixel(0, y, c);
        image.setPixel(1, y, c);
    }
    return image;
}

engine::Image DemoLayer::softDot(int size) {
    engine::Image image(size, size);
    const float r = static_cast<float>(size) / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres (the added 0.5), which keeps the dot
            // symmetric. The result is in radii, so pixels near the corners exceed 1 and the clamp
            // below makes them fully transparent.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = std::clamp(1.f - d, 0.f, 1.f);
            // Squaring makes the alpha fall quickly and meet the rim gently: halfway out, a is 0.5
            // and the alpha 255 * 0.25, rounded to 64. The colour stays white so that a sprite's
            // tint decides what is seen.
            image.setPixel(x, y, engine::Color4B(255, 255, 255, static_cast<uint8_t>(std::lround(255 * a * a))));
        }
    return image;
}

// A long, tapering leaf: wide in the middle, pointed at both ends, solid inside with a soft rim.
engine::Image DemoLayer::petal(int width, int height) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const float v = (y + 0.5f) / static_cast<float>(height);
        // The sine is near 0 at both ends and 1 in the middle, which gives the points. For a 30 by
        // 361 petal, row 180 has v = 0.5 and the full half width of 15 pixels.
        const float halfWidth = 0.5f * static_cast<float>(width) * std::sin(kPi * v);
        for (int x = 0; x < width; ++x) {
            const float off = std::fabs(x + 0.5f - width / 2.f);
            // The rim is a ramp 1.5 pixels wide inside the outline: a pixel 0.75 inside gets half
            // alpha, one 1.5 or more inside is solid, and one outside is clamped to 0.
            const float a = std::clamp(halfWidth - off, 0.f, 1.5f) / 1.5f;
            // v stays below 1, so the shade runs from 200 to under 255 and cannot overflow the
            // byte.
            const uint8_t shade = static_cast<uint8_t>(200 + 55 * v);
            image.setPixel(x, y, engine::Color4B(shade, shade, shade, static_cast<uint8_t>(std::lround(255 * a))));
        }
    }
    return image;
}

engine::Scene* DemoLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (DemoLayer* layer = create()) scene->addChild(layer);
    return scene;
}

DemoLayer* DemoLayer::create() {
    auto* layer = new DemoLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

DemoLayer::~DemoLayer() {
    if (!scratchDir_.empty()) {
        // With an error_code, remove_all reports a filesystem failure there instead of throwing;
        // an exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(scratchDir_, ignored);
    }
}

bool DemoLayer::init() {
    if (!engine::Layer::init()) return false;
    addBackground();
    addPetals();
    addCanvas();
    addTitle();
    addInput();
    // This must come before the first burst, which does nothing while particleFile_ is empty.
    particleFile_ = writeParticleFile();
    burst(kWidth / 2, kHeight / 2);
    scheduleUpdate();
    return true;
}

void DemoLayer::addBackground() {
    engine::Sprite* background =
        engine::Sprite::createWithTexture(textureOf(gradient(256, {40, 20, 90, 255}, {230, 110, 150, 255})));
    background->setAnchorPoint(engine::Vec2(0, 0));
    // The 2 by 256 texture is stretched 384 times across and 4 times up to cover 768 by 1024.
    background->setScale(kWidth / 2.f, kHeight / 256.f);
    addChild(background, -10);
}

void DemoLayer::addPetals() {
    engine::Texture2D* texture = textureOf(petal(30, 361));
    engine::Node* wheel = engine::Node::create();
    wheel->setPosition(kWidth / 2, kHeight * 0.6f);
    for (int i = 0; i < kPetals; ++i) {
        engine::Sprite* leaf = engine::Sprite::createWithTexture(texture);
        // The anchor at the middle of the base makes each leaf turn about the wheel's centre, so
        // the 24 leaves fan out 15 degrees apart.
        leaf->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        leaf->setRotation(360.f * static_cast<float>(i) / kPetals);
        leaf->setOpacity(static_cast<uint8_t>(150 + 100 * (i % 2)));
        // Three sines about a third of a turn apart give each leaf its own hue. 128 plus or minus
        // 127 stays within 1 to 255, so the casts below never wrap.
        const float hue = static_cast<float>(i) / kPetals;
        leaf->setColor(engine::Color3B(static_cast<uint8_t>(128 + 127 * std::sin(2 * kPi * hue)),
                                       static_cast<uint8_t>(128 + 127 * std::sin(2 * kPi * (hue + 0.33f))),
                                       static_cast<uint8_t>(128 + 127 * std::sin(2 * kPi * (hue + 0.66f)))));
        leaf->setScale(0.4f + 0.08f * static_cast<float>(i % 3));
        wheel->addChild(leaf);
    }
    // The two endless actions run side by side because one changes only the rotation and the other
    // only the scale.
    wheel->runAction(engine::RepeatForever::create(engine::RotateBy::create(12.f, 360.f)));
    wheel->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(1.5f, 1.1f), engine::ScaleTo::create(1.5f, 0.9f))));
    addChild(wheel);
}

void DemoLayer::addTitle() {
    engine::Label* title = engine::Label::createWithSystemFont("Lumetta", "DejaVu Sans", 72);
    title->setPosition(kWidth / 2, kHeight - 90);
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::TintTo::create(1.f, 255, 220, 120), engine::TintTo::create(1.f, 255, 255, 255))));
    // The labels take order 10, above the particles at 5, the canvas at 2 and its frame at 1.
    addChild(title, 10);
    engine::Label* note =
        engine::Label::createWithSystemFont("engine demo: touch to burst, drag to paint", "DejaVu Sans", 24);
    note->setPosition(kWidth / 2, kHeight - 150);
    note->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(note, 10);
}

void DemoLayer::addCanvas() {
    canvas_ = engine::RenderTarget::create(kCanvasSize, kCanvasSize);
    // brush_ stays null here as well; paint and update test for that, and the rest of the demo
    // runs on.
    if (!canvas_) return;
    // The brush is never added as a child, since paint visits it by hand. The RefPtr member is
    // what keeps it alive between strokes.
    brush_ = engine::Sprite::createWithTexture(textureOf(softDot(40)));
    brush_->setColor(engine::Color3B(120, 255, 200));
    engine::Sprite* shown = engine::Sprite::createWithTexture(canvas_->getTexture());
    shown->setFlippedY(true);  // a render target's rows are bottom first
    shown->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    // The lower left corner of the shown canvas, (224, 40). It must agree with the position and
    // anchor of the sprite, or strokes land beside the finger.
    canvasOrigin_ = engine::Vec2(kWidth / 2 - kCanvasSize / 2.f, 40.f);
    shown->setPosition(kWidth / 2, 40.f);
    engine::Sprite* frame = engine::Sprite::createWithTexture(textureOf(gradient(2, {0, 0, 0, 110}, {0, 0, 0, 110})));
    frame->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    frame->setPosition(kWidth / 2, 30.f);
    // 2 pixels scaled by 170 make a 340 square, which leaves a border of 10 on each side of the
    // 320 canvas.
    frame->setScale((kCanvasSize + 20) / 2.f, (kCanvasSize + 20) / 2.f);
    addChild(frame, 1);
    addChild(shown, 2);
}

void DemoLayer::addInput() {
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 p = touch->getLocation();
        ENGINE_LOGI(kTag, "touch began at %g %g", static_cast<double>(p.x), static_cast<double>(p.y));
        burst(p.x, p.y);
        paint(p.x, p.y);
        return true;
    };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        paint(touch->getLocation().x, touch->getLocation().y);
    };
    touches->onTouchEnded = [](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 p = touch->getLocation();
        ENGINE_LOGI(kTag, "touch ended at %g %g", static_cast<double>(p.x), static_cast<double>(p.y));
    };
    touches->onTouchCancelled = [](engine::Touch*, engine::Event*) { ENGINE_LOGI(kTag, "touch cancelled"); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](int code, engine::Event*) {
        // In the desktop window Escape and Backspace both arrive as this code. Logging the release
        // alone gives one line per press.
        if (code == engine::kKeyBack) ENGINE_LOGI(kTag, "back key");
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

std::string DemoLayer::writeParticleFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumetta-demo-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own writable buffer.
    if (!::mkdtemp(pattern.data())) {
        ENGINE_LOGW(kTag, "cannot make a folder for the particle file (%s); the demo shows no particles",
                    pattern.c_str());
        return "";
    }
    // Recorded as soon as the folder exists, so the destructor removes it whatever happens to the
    // files.
    scratchDir_ = pattern;
    const std::string picture = scratchDir_ + "/spark.png";
    const std::string file = scratchDir_ + "/burst.plist";
    {
        // The inner block closes the picture before the particle file that names it is written.
        std::ofstream out(picture, std::ios::binary);
        out << softDot(32).encodePNG(true);
    }
    std::ofstream out(file);
    // Emission lasts 0.25 s and a particle lives at most 1.1 + 0.4 s, so a burst is over after
    // about 1.75 s, before the timed one that follows at 2 s.
    out << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>emitterType</key><integer>0</integer>
<key>maxParticles</key><integer>160</integer>
<key>duration</key><real>0.25</real>
<key>particleLifespan</key><real>1.1</real>
<key>particleLifespanVariance</key><real>0.4</real>
<key>angle</key><real>90</real>
<key>angleVariance</key><real>180</real>
<key>speed</key><real>280</real>
<key>speedVariance</key><real>90</real>
<key>gravityx</key><real>0</real>
<key>gravityy</key><real>-320</real>
<key>radialAcceleration</key><real>0</real>
<key>tangentialAcceleration</key><real>0</real>
<key>startParticleSize</key><real>30</real>
<key>startParticleSizeVariance</key><real>12</real>
<key>finishParticleSize</key><real>6</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.85</real>
<key>startColorBlue</key><real>0.4</real><key>startColorAlpha</key><real>1</real>
<key>startColorVarianceRed</key><real>0</real><key>startColorVarianceGreen</key><real>0.15</real>
<key>startColorVarianceBlue</key><real>0.4</real><key>startColorVarianceAlpha</key><real>0</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.3</real>
<key>finishColorBlue</key><real>0.6</real><key>finishColorAlpha</key><real>0</real>
<key>sourcePositionVariancex</key><real>8</real>
<key>sourcePositionVariancey</key><real>8</real>
<key>blendFuncSource</key><integer>770</integer>
<key>blendFuncDestination</key><integer>1</integer>
<key>textureFileName</key><string>)"
        << picture << R"(</string>
</dict></plist>
)";
    return out ? file : "";
}

void DemoLayer::burst(float x, float y) {
    if (particleFile_.empty()) return;
    engine::ParticleSystem* particles = engine::ParticleSystem::create(particleFile_);
    if (!particles) return;
    particles->setPosition(x, y);
    // Without this, finished systems would pile up as children, one more for each burst.
    particles->setAutoRemoveOnFinish(true);
    addChild(particles, 5);
    // A touch's burst restarts the wait too, so the timed one comes two seconds after the latest
    // of either kind.
    sinceBurst_ = 0.f;
}

// Draws the brush into the canvas at a point in design units (outside the canvas: nothing shows).
void DemoLayer::paint(float x, float y) {
    engine::Renderer* renderer = engine::Director::getInstance().getRenderer();
    if (!canvas_ || !brush_ || !renderer) return;
    // From design units to the canvas's own: a touch at (384, 200) becomes (160, 160), its centre.
    brush_->setPosition(x - canvasOrigin_.x, y - canvasOrigin_.y);
    canvas_->begin(*renderer);
    // Visited between begin and end, the brush draws into the canvas and not the window. Nothing
    // is wiped here, so stamps add up to a trail until update clears it.
    brush_->visit(renderer, engine::AffineTransform::identity());
    canvas_->end(*renderer);
}

void DemoLayer::update(float dt) {
    time_ += dt;
    sinceBurst_ += dt;
    sinceClear_ += dt;
    if (sinceBurst_ >= 2.f) burst(kWidth / 2, kHeight * 0.6f);
    engine::Renderer* renderer = engine::Director::getInstance().getRenderer();
    // The timer restarts only after a real clear, so a wipe that falls due without a renderer
    // waits for the first frame that has one.
    if (canvas_ && renderer && sinceClear_ >= 6.f) {
        canvas_->clear(*renderer, engine::Color4F(0, 0, 0, 0));
        sinceClear_ = 0.f;
    }
    // A looping figure across the canvas, its colour drifting.
    const float r = kCanvasSize * 0.38f;
    if (brush_) {
        // Finger strokes use this same brush, so they take the drifting colour too.
        brush_->setColor(engine::Color3B(static_cast<uint8_t>(128 + 127 * std::sin(time_)),
                                         static_cast<uint8_t>(128 + 127 * std::sin(time_ * 1.3f + 2.f)), 230));
    }
    // r is 121.6 and the brush's radius 20, so the trail stays within 141.6 of the centre and
    // clear of the edge at 160. The unequal rates, 1.7 and 2.3, make it a weaving curve instead of
    // a single line.
    paint(canvasOrigin_.x + kCanvasSize / 2.f + r * std::sin(time_ * 1.7f),
          canvasOrigin_.y + kCanvasSize / 2.f + r * std::sin(time_ * 2.3f));
}

}  // namespace lumetta
