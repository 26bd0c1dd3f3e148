#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "support/EngineHarness.h"
#include "support/TestPictures.h"

using engine::Color4B;
using engine::Event;
using engine::EventListenerTouchOneByOne;
using engine::Layer;
using engine::Scene;
using engine::Size;
using engine::Slider;
using engine::Touch;
using engine::Vec2;
using lumetta::test::EngineHarness;
using lumetta::test::writePicture;

namespace {

// A running scene: a layer at the back whose listener claims every touch without swallowing,
// and a slider in front on a layer of its own, with a 200 x 20 track and progress picture and a
// 20 x 40 thumb, values 0 to 10, reporting every change into `reported`.
struct SliderStage {
    std::vector<float> reported;
    int behind = 0;
    Layer* front = nullptr;
    Slider* slider = nullptr;

    void build(EngineHarness& engine) {
        auto* scene = Scene::create();
        auto* back = Layer::create();
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++behind;
            return true;
        };
        engine.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, back);
        front = Layer::create();
        slider = Slider::create(writePicture("track.png", 200, 20, Color4B(255, 255, 255, 255)),
                                writePicture("progress.png", 200, 20, Color4B(255, 0, 0, 255)),
                                writePicture("thumb.png", 20, 40, Color4B(0, 0, 255, 255)));
        slider->setMaximumValue(10.f);
        slider->setValueChangedCallback([this](Slider* sender, float value) {
            EXPECT_EQ(sender, slider);
            EXPECT_EQ(value, sender->getValue());
            reported.push_back(value);
        });
        front->addChild(slider);
        scene->addChild(back);
        scene->addChild(front);
        engine.director().runWithScene(scene);
        engine.frames(1);
    }
};

}  // namespace

TEST(SliderTest, TouchesAreMappedIntoTheSlidersOwnSpaceThroughAnchorRotationAndScale) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float rotation;
        float scaleX, scaleY;
        Vec2 position;
        Vec2 touch;
        float expected;
    };
    // Turned 90 degrees clockwise the track runs downwards from its minimum at the top; with the
    // anchor (0.5, 1.0) at (384, 600) its own point (x, y) lies at
    // (384 + scaleY * (y - 20), 600 - scaleX * (x - 100)).
    const Case cases[] = {
        {"plain", {0, 0}, 0, 1, 1, {100, 100}, {150, 110}, 2.5f},
        {"anchor at the top middle", {0.5f, 1.f}, 0, 1, 1, {384, 600}, {384, 590}, 5.f},
        {"stretched along the track", {0, 0}, 0, 2, 1, {100, 100}, {200, 105}, 2.5f},
        {"mirrored", {0, 0}, 0, -1, 1, {300, 100}, {250, 110}, 2.5f},
        {"upright, upper part", {0.5f, 1.f}, 90, 1, 1, {384, 600}, {374, 650}, 2.5f},
        {"upright, lower part", {0.5f, 1.f}, 90, 1, 1, {384, 600}, {374, 550}, 7.5f},
        {"upright and stretched along the track", {0.5f, 1.f}, 90, 2, 1, {384, 600}, {374, 450}, 8.75f},
        {"upright and widened across the track", {0.5f, 1.f}, 90, 1, 3, {384, 600}, {369, 550}, 7.5f},
        {"the top end", {0.5f, 1.f}, 90, 1, 1, {384, 600}, {374, 700}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineHarness engine;
        SliderStage stage;
        stage.build(engine);
        stage.slider->setAnchorPoint(c.anchor);
        stage.slider->setRotation(c.rotation);
        stage.slider->setScale(c.scaleX, c.scaleY);
        stage.slider->setPosition(c.position);
        stage.slider->setValue(3.f);
        stage.reported.clear();
        engine.touchDown(c.touch.x, c.touch.y);
        EXPECT_FLOAT_EQ(stage.slider->getValue(), c.expected);
        EXPECT_EQ(stage.behind, 0);  // claimed and swallowed
        engine.touchUp(c.touch.x, c.touch.y);
        ASSERT_EQ(stage.reported.size(), 1u);  // once: the end did not change it
        EXPECT_FLOAT_EQ(stage.reported[0], c.expected);
    }
}

TEST(SliderTest, OnlyTouchesBeginningOnTheTrackOrTheThumbAreClaimed) {
    EngineHarness engine;
    SliderStage stage;
    stage.build(engine);
    // Upright like the game's hue slider: its own y runs across, from x 364 to 384 on screen.
    stage.slider->setAnchorPoint(Vec2(0.5f, 1.f));
    stage.slider->setRotation(90.f);
    stage.slider->setPosition(384, 600);
    stage.slider->setValue(5.f);  // the thumb at y 600, reaching 10 units out on both sides
    stage.reported.clear();

    engine.tap(350, 650);  // beside the track
    engine.tap(374, 720);  // beyond its top end
    EXPECT_EQ(stage.behind, 2);
    EXPECT_TRUE(stage.reported.empty());
    engine.tap(392, 600);  // on the thumb, outside the track
    EXPECT_EQ(stage.behind, 2);
    EXPECT_TRUE(stage.reported.empty());  // the thumb's centre: the value stays

    stage.slider->setEnabled(false);
    engine.tap(374, 650);
    stage.slider->setEnabled(true);
    stage.front->setVisible(false);
    engine.tap(374, 650);
    EXPECT_EQ(stage.behind, 4);
    EXPECT_TRUE(stage.reported.empty());
}

TEST(SliderTest, TheValueStaysInTheAllowedRangeAndEveryChangeIsReportedOnceWithThePicturesMoved) {
    EngineHarness engine;
    SliderStage stage;
    stage.build(engine);
    Slider* slider = stage.slider;
    // The game's order: the range, the value, then the allowed bounds; the callback comes last.
    slider->setValueChangedCallback(nullptr);
    slider->setMinimumValue(0.f);
    slider->setMaximumValue(6.8f);
    slider->setValue(0.2f);
    slider->setMaximumAllowedValue(6.5f);
    slider->setMinimumAllowedValue(0.2f);
    EXPECT_FLOAT_EQ(slider->getValue(), 0.2f);
    std::vector<float> reported;
    slider->setValueChangedCallback([&reported, slider](Slider*, float value) {
        // The pictures already show the value when it is reported.
        const float x = value / slider->getMaximumValue() * 200.f;
        EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), x);
        EXPECT_FLOAT_EQ(slider->getProgressSprite()->getContentSize().width, x);
        reported.push_back(value);
    });

    // A drag from before the minimum to past the maximum, with a pause where it stands still.
    slider->setPosition(100, 100);
    engine.touchDown(101, 110);
    engine.touchMove(95, 110);
    engine.touchMove(168, 110);
    engine.touchMove(168, 110);
    engine.touchMove(400, 110);
    engine.touchUp(420, 110);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FLOAT_EQ(reported[0], 0.34f * 6.8f);
    EXPECT_FLOAT_EQ(reported[1], 6.5f);
    EXPECT_EQ(stage.behind, 0);

    slider->setValue(6.5f);  // unchanged: nothing reported
    slider->setValue(-3.f);
    slider->setMaximumAllowedValue(9.f);  // clamped to the maximum
    slider->setValue(8.f);
    slider->setMaximumAllowedValue(0.1f);  // below the allowed minimum: the value goes to that minimum
    EXPECT_EQ(reported, std::vector<float>({reported[0], 6.5f, 0.2f, 6.8f, 0.2f}));
    EXPECT_FLOAT_EQ(slider->getMaximumAllowedValue(), 0.1f);
    slider->setMaximumValue(5.f);  // a new range resets its allowed end
    slider->setValue(4.f);
    EXPECT_FLOAT_EQ(slider->getValue(), 4.f);
    EXPECT_FLOAT_EQ(slider->getThumbSprite()->getPositionX(), 160.f);
}

TEST(SliderTest, TheCallbackMayRemoveTheSlider) {
    EngineHarness engine;
    SliderStage stage;
    stage.build(engine);
    stage.slider->setPosition(100, 100);
    stage.slider->setValueChangedCallback([&stage](Slider* sender, float value) {
        stage.reported.push_back(value);
        sender->removeFromParentAndCleanup(true);
    });
    engine.touchDown(150, 110);
    engine.touchMove(200, 110);
    engine.touchUp(250, 110);
    engine.frames(1);
    EXPECT_EQ(stage.reported, std::vector<float>({2.5f}));
    EXPECT_TRUE(stage.front->getChildren().empty());
}
