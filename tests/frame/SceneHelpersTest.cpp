/*
 * Checks the free functions that build and animate scene nodes: sprites, labels, particles,
 * skeletons, the tap bounce and sound, font shrinking, animation lengths and key binding. A shared
 * fixture supplies a layer with one sprite on it, so a helper can be tried under a layer and under
 * another kind of node. The scale factors follow the director's design size, so a test that needs
 * other factors sets that size before it calls the helper. Where time has to pass, the layer first
 * goes into a running scene and the game is then stepped by frames or seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frame/SceneHelpers.h"
#include "frame/SpriteWithHue.h"
#include "support/GameHarness.h"

using lumetta::test::GameTest;

namespace {

class HelpersTest : public GameTest {
protected:
    void SetUp() override {
        layer_ = engine::Layer::create();
        holder_ = engine::Sprite::create("CS_home.png");
        // A scale that is neither 1 nor 2, so a helper that copied its parent's scale would not
        // pass by chance.
        holder_->setScale(0.5f);
        layer_->addChild(holder_);
    }
    // A window twice the design size in both directions: POSX = POSY = 2.
    void doubleWindow() { game.director().setDesignResolutionSize(1536, 2048, engine::ResolutionPolicy::ExactFit); }

    // Owning reference: several tests never put the layer in a scene, so nothing else there would
    // hold it through the test.
    engine::RefPtr<engine::Layer> layer_;
    // Not owned here; it stays valid as a child of layer_.
    engine::Sprite* holder_ = nullptr;
};

}  // namespace

// Under a layer a sprite takes the factors; under any other node it keeps scale 1 and inherits.
TEST_F(HelpersTest, SpritesAreScaledByTheFactorsOnlyUnderALayer) {
    // Must come before the helpers run: the scales are read straight after creation, with no frame
    // in between that could update them.
    doubleWindow();
    struct Case {
        const char* name;
        engine::Node* parent;
        float scale;
    };
    for (const Case& c : {Case{"layer", layer_.get(), 2.0f}, Case{"sprite", holder_, 1.0f}}) {
        engine::Sprite* plain = createSprite(c.parent, "CS_home.png", engine::Vec2(30, 40), 7);
        SpriteWithHue* hued = createSpriteWithHue(c.parent, "CS_home.png", engine::Vec2(30, 40), -2);
        // The cast gives both list elements one type, which the braced list needs to be deduced.
        for (engine::Sprite* s : {plain, static_cast<engine::Sprite*>(hued)}) {
            ASSERT_NE(s, nullptr) << c.name;
            EXPECT_EQ(s->getParent(), c.parent) << c.name;
            // With factors of 2, a scaled position would read (60, 80).
            EXPECT_EQ(s->getPosition(), engine::Vec2(30, 40)) << c.name << ": positions are not scaled";
            EXPECT_EQ(s->getScaleX(), c.scale) << c.name;
            EXPECT_EQ(s->getScaleY(), c.scale) << c.name;
            EXPECT_EQ(s->getTag(), engine::kInvalidTag) << c.name;
            // The content size is that of the picture before scaling, so it is the same for both
            // parents.
            EXPECT_EQ(s->getContentSize(), engine::Size(90, 106)) << c.name;
        }
        EXPECT_EQ(plain->getLocalZOrder(), 7);
        EXPECT_EQ(hued->getLocalZOrder(), -2);
        EXPECT_EQ(hued->getHue(), 0.f);
    }
}

// Both factories must hand back a usable sprite rather than null, so callers can go on placing it.
// The two passes use different file names because the log is not cleared between them, and one
// line per name is expected.
TEST_F(HelpersTest, AMissingPictureGivesAPlaceholderSpriteAndOneLineNamingIt) {
    for (bool hued : {false, true}) {
        const std::string file = hued ? "No such hue picture.png" : "No such picture.png";
        engine::Sprite* s = hued ? createSpriteWithHue(layer_.get(), file, engine::Vec2(1, 2), 0)
                                 : createSprite(layer_.get(), file, engine::Vec2(1, 2), 0);
        ASSERT_NE(s, nullptr) << file;
        EXPECT_EQ(s->getTexture(), engine::TextureCache::getInstance().getPlaceholder()) << file;
        EXPECT_EQ(s->getParent(), layer_.get()) << file;
        EXPECT_EQ(game.log().count(file), 1u) << file;
    }
}

// Labels take the factors whatever their parent, and always sit at depth 1.
TEST_F(HelpersTest, SystemLabelsAreAnchoredScaledTaggedAndColouredAtDepthOne) {
    doubleWindow();
    for (engine::Node* parent : {static_cast<engine::Node*>(layer_.get()), static_cast<engine::Node*>(holder_)}) {
        engine::Label* label =
            createLabelSystem(parent, "Dozu", "Arial", 120, 300, 40, engine::Color3B(10, 20, 30), 77);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getParent(), parent);
        EXPECT_EQ(label->getLocalZOrder(), 1);
        // Centred across, but seven tenths of the way along the height, so the given position is
        // not the middle of the text.
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.7f));
        EXPECT_EQ(label->getPosition(), engine::Vec2(120, 300));
        EXPECT_EQ(label->getScaleX(), 2.0f);
        EXPECT_EQ(label->getScaleY(), 2.0f);
        EXPECT_EQ(label->getTag(), 77);
        EXPECT_EQ(label->getColor(), engine::Color3B(10, 20, 30));
        EXPECT_EQ(label->getString(), "Dozu");
        // The font size stays as passed; the enlargement for the window comes from the node's
        // scale of 2 alone.
        EXPECT_EQ(label->getSystemFontSize(), 40.f);
        EXPECT_EQ(label->getDimensions(), engine::Size());
    }
}

// The bounce ends at the average scale whatever the node's scale was, after 0.4 s, with its
// inner pair tagged 555; the node counts as busy meanwhile.
TEST_F(HelpersTest, TapEffectBouncesAndSettlesOnTheAverageScale) {
    engine::Scene* scene = engine::Scene::create();
    // The bounce is played by the frames stepped below, so the node has to belong to the running
    // scene before the effect starts.
    scene->addChild(layer_.get());
    game.director().runWithScene(scene);
    game.frames(1);

    struct Case {
        float window;  // design width x 4/3 height; factors window / 768
        float expected;
    };
    for (const Case& c : {Case{768, 1.0f}, Case{1536, 2.0f}}) {
        // 1536 gives a height of 1536 * 4 / 3 = 2048, so both factors are 2 and so is their
        // average; 768 gives 1024 and factors of 1.
        game.director().setDesignResolutionSize(c.window, c.window * 4 / 3, engine::ResolutionPolicy::ExactFit);
        // Set again on each pass, as the pass before leaves the node at its own end value. 0.8
        // equals neither expected result, so an effect that returned to the starting scale would
        // fail.
        holder_->setScale(0.8f);
        TapEffect(holder_);
        EXPECT_EQ(holder_->getNumberOfRunningActions(), 1u);
        float peak = 0.f;
        // 24 frames at 60 a second make the 0.4 s of the bounce. The scale is sampled after each
        // frame because the overshoot is gone by the end.
        for (int i = 0; i < 24; ++i) {
            game.frames(1);
            peak = std::max(peak, holder_->getScaleX());
        }
        // The limit lies below the full 1.1 since a sampled frame need not fall on the very top:
        // for factor 2 the peak must pass 2.1 on its way towards 2.2.
        EXPECT_GT(peak, c.expected * 1.05f) << "the bounce overshoots towards 1.1 x the average scale";
        EXPECT_EQ(holder_->getNumberOfRunningActions(), 0u);
        EXPECT_FLOAT_EQ(holder_->getScaleX(), c.expected);
        EXPECT_FLOAT_EQ(holder_->getScaleY(), c.expected);
    }
}

TEST_F(HelpersTest, TapSoundPlaysTheCommonTapOnceAtUnitPitchAndGain) {
    // Drops what was recorded before, so the count below covers this call alone.
    game.clearSounds();
    TapSound();
    // Stops the test here if nothing was played, because the next line reads element 0.
    ASSERT_EQ(game.sounds().size(), 1u);
    const engine::AudioEvent& e = game.sounds()[0];
    EXPECT_EQ(e.kind, engine::AudioEvent::Kind::EffectPlay);
    EXPECT_EQ(e.file, "Other button.mp3");
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(e.pitch, 1.0f);
    EXPECT_EQ(e.pan, 0.0f);
    EXPECT_EQ(e.gain, 1.0f);
}

// One correction by the ratio of widths, cut toward zero; never larger; never below 1; nothing
// for a label without width.
TEST_F(HelpersTest, WrapTextShrinksTheFontToTheWidthOnce) {
    struct Case {
        float contentWidth;
        float room;
        float fontSize;
        float expected;
    };
    // The new size is fontSize * room / contentWidth without its fraction: 20 * 90 / 100 = 18, and
    // 20 * 90 / 91 = 19.78 gives 19. Widths of 80 and 90 already fit into 90 and keep 20. A room
    // of 1 gives 0.2, which is raised to 1, while 7.5 * 90 / 400 = 1.69 reaches 1 by the cut
    // itself.
    for (const Case& c : {Case{100, 90, 20, 18}, Case{80, 90, 20, 20}, Case{91, 90, 20, 19}, Case{90, 90, 20, 20},
                          Case{100, 0, 20, 1}, Case{100, 1, 20, 1}, Case{400, 90, 7.5f, 1}}) {
        engine::Label* label =
            createLabelSystem(layer_.get(), "Hair Salon", "Arial", 0, 0, c.fontSize, engine::Color3B::white(), 1);
        // Fixed dimensions make the measured width exact, so the expected sizes do not depend on
        // the font's metrics.
        label->setDimensions(engine::Size(c.contentWidth, 30));
        ASSERT_EQ(label->getContentSize().width, c.contentWidth);
        // The height of 5000 is far more than the label's 30, which leaves the width as the one
        // reason to shrink.
        wrapText(label, engine::Size(c.room, 5000));
        EXPECT_EQ(label->getSystemFontSize(), c.expected) << c.contentWidth << " into " << c.room;
    }
    // An empty text measures no width: the label is left as it is.
    engine::Label* empty = createLabelSystem(layer_.get(), "", "Arial", 0, 0, 20, engine::Color3B::white(), 1);
    ASSERT_EQ(empty->getContentSize().width, 0.f);
    wrapText(empty, engine::Size(90, 10));
    EXPECT_EQ(empty->getSystemFontSize(), 20.f);
}

TEST_F(HelpersTest, ParticlesArePlacedUnscaledWithTheirTwoFlags) {
    doubleWindow();
    struct Case {
        bool stopAtOnce;
        bool removeWhenFinished;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        engine::ParticleSystem* p = AddParticle(layer_.get(), "eventPartical1.plist", engine::Vec2(300, 500),
                                                c.stopAtOnce, c.removeWhenFinished, 12);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getParent(), layer_.get());
        EXPECT_EQ(p->getLocalZOrder(), 12);
        EXPECT_EQ(p->getPosition(), engine::Vec2(300, 500));
        // Unlike a sprite under the same layer, the system keeps scale 1 although the factors are
        // 2.
        EXPECT_EQ(p->getScaleX(), 1.0f);
        EXPECT_EQ(p->isAutoRemoveOnFinish(), c.removeWhenFinished);
        // The running state is checked just for systems stopped at once; the test of emission over
        // time covers one left running.
        if (c.stopAtOnce) {
            EXPECT_FALSE(p->isActive());
        }
    }
}

TEST_F(HelpersTest, SkeletonsAreScaledPlacedAndAddedAtTheirDepth) {
    engine::SkeletonAnimation* figure =
        createSkeletonAnimation(layer_.get(), "Lumetta.json", "Lumetta.atlas", 0.6f, engine::Vec2(384, 200), 4);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getParent(), layer_.get());
    EXPECT_EQ(figure->getLocalZOrder(), 4);
    EXPECT_EQ(figure->getScaleX(), 0.6f);
    EXPECT_EQ(figure->getScaleY(), 0.6f);
    EXPECT_EQ(figure->getPosition(), engine::Vec2(384, 200));
    EXPECT_EQ(figure->getReferenceCount(), 2u);  // the parent's reference and this frame's autorelease
}

// Durations of the figure's animations by exact name; letter case counts and unknown names give 0.
TEST_F(HelpersTest, AnimationDurationIsLookedUpByExactName) {
    engine::SkeletonAnimation* figure =
        createSkeletonAnimation(layer_.get(), "Lumetta.json", "Lumetta.atlas", 1.0f, engine::Vec2(), 0);
    ASSERT_NE(figure, nullptr);
    const auto& animations = figure->getAnimations();
    ASSERT_FALSE(animations.empty()) << "the packaged figure has animations";
    for (const auto& a : animations) {
        // 0 is also the answer for an unknown name, so a real animation must be longer than that
        // for the lookup to tell them apart.
        EXPECT_GT(a.duration, 0.f) << a.name;
        EXPECT_EQ(GetAnimationDuration(figure, a.name.c_str()), a.duration) << a.name;
    }
    // Proves that both names exist before their near misses are tried; otherwise a 0 for "idle"
    // would say nothing about letter case.
    ASSERT_GT(GetAnimationDuration(figure, "Idle"), 0.f);
    ASSERT_GT(GetAnimationDuration(figure, "Tap"), 0.f);
    for (const char* other : {"idle", "IDLE", "tap", "Idle ", "Idl", "Missing", ""})
        EXPECT_EQ(GetAnimationDuration(figure, other), 0.f) << '"' << other << '"';
    EXPECT_EQ(GetAnimationDuration(figure, nullptr), 0.f);
    EXPECT_EQ(GetAnimationDuration(nullptr, "Idle"), 0.f);
}

// A system that is not removed when finished stays in its parent after its emission ends; one
// that is removed goes once its last particle has died.
TEST_F(HelpersTest, ParticlesStayOrGoAfterTheirEmissionAsTheirFlagSays) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer_.get());
    game.director().runWithScene(scene);
    game.frames(1);
    engine::ParticleSystem* stays =
        AddParticle(layer_.get(), "eventPartical1.plist", engine::Vec2(300, 500), false, false, 1);
    engine::ParticleSystem* goes =
        AddParticle(layer_.get(), "eventPartical1.plist", engine::Vec2(300, 500), false, true, 1);
    // Keeps the system alive after its parent lets it go, so that its parent can still be asked
    // for at the end.
    engine::RefPtr<engine::ParticleSystem> watch(goes);
    EXPECT_TRUE(stays->isActive());
    game.frames(2);
    EXPECT_GT(stays->getParticleCount(), 0u);
    // The last particle is dead after at most 0.15 + 1.3 = 1.45 s, so 3 s leaves ample room for
    // the removal.
    game.seconds(3.0);  // emission of 0.15 s, particles of at most 1.3 s
    EXPECT_FALSE(stays->isActive());
    EXPECT_EQ(stays->getParent(), layer_.get());
    EXPECT_EQ(goes->getParent(), nullptr);
}

namespace {

// A layer that keeps the keys it is told about.
class KeyRecorder : public engine::Layer {
public:
    static KeyRecorder* create() {
        auto* layer = new KeyRecorder();
        layer->init();
        // The caller gets no reference of its own: the layer has to be added to a parent, or held,
        // before the pool releases it.
        return engine::autoreleased(layer);
    }
    void onKeyReleased(int keyCode, engine::Event*) override { keys.push_back(keyCode); }
    std::vector<int> keys;
};

}  // namespace

// The keys reach the most derived onKeyReleased from the binding on, and stop once the layer is
// cleaned up, so a screen that has left answers no key.
TEST_F(HelpersTest, BoundKeysReachTheLayerUntilItIsCleanedUp) {
    engine::Scene* scene = engine::Scene::create();
    KeyRecorder* recorder = KeyRecorder::create();
    scene->addChild(recorder);
    game.director().runWithScene(scene);
    game.frames(1);
    game.keyRelease(engine::kKeyBack);
    // Being in the running scene is not enough to receive keys; the layer hears them from
    // ListenForKeys on.
    EXPECT_TRUE(recorder->keys.empty());
    ListenForKeys(recorder);
    game.keyRelease(engine::kKeyBack);
    game.keyRelease(7);
    EXPECT_EQ(recorder->keys, (std::vector<int>{engine::kKeyBack, 7}));
    // Holds the recorder through its removal, since its key list is read afterwards.
    engine::RefPtr<KeyRecorder> keep(recorder);
    recorder->removeFromParentAndCleanup(true);
    game.keyRelease(engine::kKeyBack);
    // Still the two keys from before: the release after the clean-up was not delivered.
    EXPECT_EQ(recorder->keys.size(), 2u);
    ListenForKeys(nullptr);  // nothing to bind: no listener, no crash
}
