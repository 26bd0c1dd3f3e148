#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/EngineHarness.h"
#include "support/GLPixelTest.h"

using namespace engine;
using lumetta::test::EngineTest;

namespace {

const std::string kDir = std::string(LUMETTA_TEST_FIXTURES) + "/skeleton/";
constexpr float kFrame = 1.f / 60.f;

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }

    static RefPtr<SkeletonAnimation> figure(const std::string& json = "figure.json",
                                            const std::string& atlas = "figure.atlas", float scale = 1.f) {
        return RefPtr<SkeletonAnimation>(SkeletonAnimation::createWithJsonFile(kDir + json, kDir + atlas, scale));
    }
    // Whole frames nearest to the seconds, as the director steps them.
    static void advance(SkeletonAnimation* node, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) node->update(kFrame);
    }
    static unsigned quadsDrawn(SkeletonAnimation* node) {
        Renderer renderer;  // no GL here: it counts and draws nothing
        renderer.beginFrame();
        node->visit(&renderer, AffineTransform::identity());
        renderer.endFrame();
        return renderer.getQuadCount();
    }
};

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), 1e-3f);
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

}  // namespace

TEST_F(SkeletonAnimationTest, ListsAnimationsInStoredOrderAndFindsDurationsByExactName) {
    for (const char* file : {"figure.json", "figure_skin_list.json"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        RefPtr<SkeletonAnimation> node = figure(file);
        std::vector<std::string> names;
        std::vector<float> durations;
        for (const auto& info : node->getAnimations()) {
            names.push_back(info.name);
            durations.push_back(info.duration);
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Tap", "Idle", "Wave", "Idle_EB"}));
        EXPECT_EQ(durations, (std::vector<float>{1.25f, 2.f, 1.f, 1.5f}));
        EXPECT_FLOAT_EQ(node->findAnimationDuration("Tap"), 1.25f);
        EXPECT_EQ(node->findAnimationDuration("tap"), 0.f);
        EXPECT_EQ(node->findAnimationDuration("Idle "), 0.f);
        EXPECT_EQ(node->findAnimationDuration(""), 0.f);
        EXPECT_EQ(node->getSlotNames(), (std::vector<std::string>{"back", "flag", "front"}));
        EXPECT_EQ(quadsDrawn(node.get()), 3u);  // both skin layouts give every part
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(SkeletonAnimationTest, BoundingBoxIsTheSetupPoseUnderTheNodeTransform) {
    struct Case {
        const char* what;
        float loadScale;
        Vec2 position;
        float scaleX, scaleY, rotation;
        Rect box;
    };
    // The setup pose spans (-120, -40) to (110, 40) in the figure's own space.
    const Case cases[] = {
        {"as it is", 1.f, {0, 0}, 1, 1, 0, Rect(-120, -40, 230, 80)},
        {"placed and scaled", 1.f, {300, 400}, 2, 2, 0, Rect(60, 320, 460, 160)},
        {"turned a quarter clockwise", 1.f, {300, 400}, 1, 1, 90, Rect(260, 290, 80, 230)},
        {"mirrored", 1.f, {0, 0}, -1, 1, 0, Rect(-110, -40, 230, 80)},
        {"read at half size", 0.5f, {100, 100}, 1, 1, 0, Rect(40, 80, 115, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<SkeletonAnimation> node = figure("figure.json", "figure.atlas", c.loadScale);
        node->setPosition(c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        expectRect(node->getBoundingBox(), c.box);
        // Playing does not move the box: the jump of "Tap" and the hidden front of "Wave".
        node->setAnimation(1, "Tap", false);
        advance(node.get(), 0.5);
        expectRect(node->getBoundingBox(), c.box);
    }
    RefPtr<SkeletonAnimation> node = figure();
    node->setPosition(Vec2(300, 400));
    EXPECT_TRUE(node->getBoundingBox().containsPoint(Vec2(300 + 109, 400 + 39)));
    EXPECT_FALSE(node->getBoundingBox().containsPoint(Vec2(300 + 111, 400)));
}

TEST_F(SkeletonAnimationTest, SettingReplacesAtOnceAndDropsWhatWaits) {
    RefPtr<SkeletonAnimation> node = figure();
    EXPECT_TRUE(node->addAnimation(1, "Idle", true));  // an empty track starts it at once
    EXPECT_EQ(node->getCurrentAnimationName(1), "Idle");
    EXPECT_TRUE(node->addAnimation(1, "Idle_EB", false));
    EXPECT_TRUE(node->addAnimation(1, "Wave", false));
    advance(node.get(), 0.5);

    EXPECT_TRUE(node->setAnimation(1, "Tap", false));
    EXPECT_EQ(node->getCurrentAnimationName(1), "Tap");
    advance(node.get(), 10);                             // long past every end: nothing was left waiting
    EXPECT_EQ(node->getCurrentAnimationName(1), "Tap");  // held at its last pose

    // Unknown names and negative tracks change nothing.
    EXPECT_FALSE(node->setAnimation(1, "tap", false));
    EXPECT_FALSE(node->addAnimation(1, "Nope", false));
    EXPECT_FALSE(node->setAnimation(-1, "Idle", true));
    EXPECT_EQ(node->getCurrentAnimationName(1), "Tap");
    EXPECT_EQ(node->getCurrentAnimationName(0), "");  // tracks are apart

    node->clearTrack(1);
    EXPECT_EQ(node->getCurrentAnimationName(1), "");
}

TEST_F(SkeletonAnimationTest, QueuedAnimationStartsWhenTheOneBeforeHasPlayedToItsEnd) {
    // Times are seconds from the start; each row says what plays just before and just after.
    RefPtr<SkeletonAnimation> node = figure();
    node->setAnimation(1, "Idle", true);  // 2 s a loop
    advance(node.get(), 2.5);             // into its second loop
    node->addAnimation(1, "Tap", false);  // waits for the end of that loop, at 4 s
    node->addAnimation(1, "Idle_EB", false);
    node->addAnimation(1, "Idle", true);
    struct Step {
        double until;  // seconds since the start
        const char* playing;
    };
    const Step steps[] = {
        {3.95, "Idle"},   {4.05, "Tap"},     // the loop ends at 4 s
        {5.2, "Tap"},     {5.3, "Idle_EB"},  // Tap lasts 1.25 s: to 5.25
        {6.7, "Idle_EB"}, {6.8, "Idle"},     // Idle_EB lasts 1.5 s: to 6.75
        {30.0, "Idle"},                      // loops for ever with nothing behind it
    };
    double now = 2.5;
    for (const Step& s : steps) {
        advance(node.get(), s.until - now);
        now = s.until;
        EXPECT_EQ(node->getCurrentAnimationName(1), s.playing) << "at " << now << " s";
    }

    // A one-shot that has played out starts what is added after it at once.
    node->setAnimation(1, "Wave", false);
    advance(node.get(), 2.0);
    node->addAnimation(1, "Tap", false);
    EXPECT_EQ(node->getCurrentAnimationName(1), "Tap");
    advance(node.get(), 1.2);
    EXPECT_EQ(node->getCurrentAnimationName(1), "Tap");  // from its start, not from Wave's end
}

TEST_F(EngineTest, SkeletonTracksAdvanceOnlyWhileTheNodeRuns) {
    SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile(kDir + "figure.json", kDir + "figure.atlas");
    node->setAnimation(1, "Tap", false);
    node->addAnimation(1, "Idle", true);
    Scene* scene = Scene::create();
    scene->addChild(node);
    engine.director().runWithScene(scene);
    engine.seconds(1.0);
    EXPECT_EQ(node->getCurrentAnimationName(1), "Tap");
    engine.seconds(0.5);
    EXPECT_EQ(node->getCurrentAnimationName(1), "Idle");

    node->setAnimation(1, "Tap", false);
    node->addAnimation(1, "Wave", false);
    node->retain();
    node->removeFromParentAndCleanup(true);
    engine.seconds(2.0);  // out of the tree: it stands still
    EXPECT_EQ(node->getCurrentAnimationName(1), "Tap");
    scene->addChild(node);  // entering again schedules its update again
    node->release();
    engine.seconds(1.5);
    EXPECT_EQ(node->getCurrentAnimationName(1), "Wave");
}

TEST_F(SkeletonAnimationTest, BadFilesLogOneLineNamingTheFileAndGiveAnEmptySkeleton) {
    struct Case {
        const char* json;
        const char* atlas;
        const char* named;
        const char* why;
    };
    const Case cases[] = {
        {"no_such.json", "figure.atlas", "no_such.json", "cannot find or read skeleton file"},
        {"broken.json", "figure.atlas", "broken.json", "is broken"},
        {"unknown_parent.json", "figure.atlas", "unknown_parent.json", "parent \"hips\""},
        {"figure.json", "no_such.atlas", "no_such.atlas", "cannot find or read atlas file"},
        {"figure.json", "broken.atlas", "broken.atlas", "expected a page name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        LogCapture log;
        RefPtr<SkeletonAnimation> node = figure(c.json, c.atlas);
        ASSERT_TRUE(node);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.named));
        EXPECT_TRUE(log.contains(c.why));
        EXPECT_TRUE(node->getAnimations().empty());
        EXPECT_TRUE(node->getSlotNames().empty());
        EXPECT_FALSE(node->setAnimation(0, "Idle", true));
        EXPECT_FALSE(node->addAnimation(0, "Idle", true));
        EXPECT_EQ(node->findAnimationDuration("Idle"), 0.f);
        node->setPosition(Vec2(10, 10));
        EXPECT_TRUE(node->getBoundingBox().isEmpty());
        EXPECT_FALSE(node->getBoundingBox().containsPoint(Vec2(10, 10)));
        advance(node.get(), 0.1);
        EXPECT_EQ(quadsDrawn(node.get()), 0u);
    }

    // A region the atlas lacks: named once, the rest of the figure still there.
    LogCapture log;
    RefPtr<SkeletonAnimation> node = figure("figure.json", "missing_region.atlas");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("missing_region.atlas has no region green"));
    EXPECT_EQ(node->getAnimations().size(), 4u);
    EXPECT_EQ(quadsDrawn(node.get()), 2u);
}

TEST_F(GLPixelTest, SkeletonDrawsItsRegionsInSlotOrderWithSlotAlpha) {
    RefPtr<SkeletonAnimation> node(SkeletonAnimation::createWithJsonFile(kDir + "figure.json", kDir + "figure.atlas"));
    node->setPosition(384, 512);
    Renderer renderer;
    auto frame = [&] {
        renderer.setClearColor(Color4F(0, 0, 0, 1));
        renderer.beginFrame();
        node->visit(&renderer, AffineTransform::identity());
        Image image = renderer.readPixels();
        renderer.endFrame();
        return image;
    };
    // Image rows run top first: design y maps to row 1023 - y.
    auto at = [](const Image& image, int x, int y) { return image.getPixel(x, 1023 - y); };

    Image setup = frame();
    EXPECT_TRUE(colorNear(at(setup, 384, 500), Color4B(255, 0, 0, 255)));  // back: red
    EXPECT_TRUE(colorNear(at(setup, 284, 540), Color4B(0, 0, 255, 255)));  // flag: turned picture, blue on top
    EXPECT_TRUE(colorNear(at(setup, 284, 484), Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(colorNear(at(setup, 484, 530), Color4B(0, 128, 0, 255), 2));  // front: green at alpha 0x80
    EXPECT_TRUE(colorNear(at(setup, 250, 512), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(at(setup, 465, 530), Color4B(0, 0, 0, 255)));

    // Wave at 0.5 s: the front shows red, half faded, on the arm turned a further 45 degrees.
    node->setAnimation(0, "Wave", false);
    node->setSlotAlpha("back", 0.f);
    node->update(0.5f);
    Image waving = frame();
    EXPECT_TRUE(colorNear(at(waving, 384, 500), Color4B(0, 0, 0, 255)));  // back hidden
    EXPECT_TRUE(colorNear(at(waving, 484, 530), Color4B(0, 0, 0, 255)));  // the arm has moved on
    // Its centre: body moved by (5, 10) and scaled (1.5, 2), arm at 135 degrees: (134, 38) from
    // the origin. Red at half colour and half alpha over black.
    EXPECT_TRUE(colorNear(at(waving, 384 + 134, 512 + 38), Color4B(64, 0, 0, 255), 3));
    AutoreleasePool::current().drain();
}
