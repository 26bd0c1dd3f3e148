#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "frame/Globals.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/SalonTest.h"
#include "menus/LevelScreen.h"

using engine::Sprite;
using engine::Vec2;
using lumetta::test::SalonTest;

namespace {

class RoadTest : public SalonTest {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        game.director().setSceneObserver(
            [this](engine::Scene* scene) { scenes.push_back(scene->getLayerClassName()); });
        game.director().setTransitionObserver([this](float seconds, engine::Scene* in) {
            transitions.push_back({seconds, in->getLayerClassName()});
        });
    }
    // The level map's hair salon icon: it acts 1.0 s after the tap and hands the salon to a
    // 1.0 s iris.
    void openFromLevelMap() {
        game.director().replaceScene(LevelScreen::createScene());
        game.frames(1);
        ASSERT_EQ(game.runningScene()->getLayerClassName(), "LevelScreen");
        game.seconds(3.1);   // the map's busy marker runs out
        game.tap(608, 321);  // the icon, on the map's layer squeezed to 0.85 about y 512
        EXPECT_EQ(whichLevel, 2);
        game.seconds(1.0);
        ASSERT_EQ(transitions.size(), 1u);
        EXPECT_EQ(transitions[0], (std::pair<float, std::string>{1.0f, "HairSalon"}));
    }
    std::vector<std::string> scenes;
    std::vector<std::pair<float, std::string>> transitions;
};

}  // namespace

// A cut with the scissors, from the level map to the next button.
TEST_F(RoadTest, ACutWithTheScissorsFromTheLevelMapToMakeUp) {
    openFromLevelMap();
    game.clearSounds();
    game.seconds(1.0);
    game.frames(2);  // the iris hands over on the frame after it ends
    ASSERT_EQ(game.runningScene()->getLayerClassName(), "HairSalon");
    // The salon's intro timer ran from the start of the iris.
    EXPECT_EQ(countEffect("IT'S TIME FOR THE HAIR TREATMENT.mp3"), 1u);
    salon = game.findFirst<HairSalon>();
    ASSERT_NE(salon, nullptr);

    // Three tools a page; the scissors are on the third.
    int shown = 0;
    for (int t = 1; t <= 12; ++t) shown += salon->Tool[t]->isVisible();
    EXPECT_EQ(shown, 3);
    turnTo(3);
    game.tap(390, 120);  // the trimmer first, so that the scissors are chosen by a tap
    ASSERT_TRUE(salon->isTrimmer);
    game.touchDown(200, 125);
    EXPECT_FALSE(salon->isScissor);
    game.touchUp(200, 125);
    ASSERT_TRUE(salon->isScissor);

    // The drag.
    Sprite* strand = salon->FrontHair[100];
    const float before = strand->getScaleY();
    const Vec2 on = alongStrand(strand, 0.5f);
    game.clearSounds();
    game.touchDown(on.x, on.y + 40);
    game.touchMove(on.x, on.y + 35);  // 5 units: ignored
    EXPECT_EQ(countEffect("scissor cut.mp3"), 0u);
    game.touchMove(on.x, on.y);
    EXPECT_LT(strand->getScaleY(), before);
    game.touchMove(on.x + 12, on.y - 12);
    game.touchMove(on.x + 24, on.y - 24);
    EXPECT_EQ(countEffect("THIS HAIR CUT LOOKS SO BEAUTIFUL .mp3"), 1u);
    EXPECT_EQ(countEffect("scissor cut.mp3"), 1u);
    const unsigned loop = salon->LoopEffectId;
    game.touchUp(on.x + 24, on.y - 24);
    const auto& last = game.sounds().back();
    EXPECT_EQ(last.kind, engine::AudioEvent::Kind::EffectStop);
    EXPECT_EQ(last.id, loop);

    // The next button, half a second later the iris to make-up.
    const long liveInSalon = engine::Node::getLiveNodeCount();
    const long strands = salon->FrontHairCount + salon->BackHairCount;
    game.tap(700, 956);
    game.seconds(0.5);
    bool stoppedAll = false;
    for (const auto& e : game.sounds()) stoppedAll |= e.kind == engine::AudioEvent::Kind::EffectStopAll;
    EXPECT_TRUE(stoppedAll);
    game.seconds(1.1);
    EXPECT_EQ(game.runningScene()->getLayerClassName(), "MakeUp");
    ASSERT_EQ(transitions.size(), 2u);
    EXPECT_EQ(transitions[1], (std::pair<float, std::string>{1.0f, "MakeUp"}));
    EXPECT_EQ(scenes, (std::vector<std::string>{"LevelScreen", "HairSalon", "MakeUp"}));
    // The salon and all it built are gone; what lives now beyond the make-up scene's own nodes is
    // less than the salon held without its strands.
    salon = nullptr;
    EXPECT_EQ(game.findFirst<HairSalon>(), nullptr);
    long inMakeUp = 0;
    game.forEachNode(game.runningScene(), [&inMakeUp](engine::Node*, int) { ++inMakeUp; });
    EXPECT_LT(engine::Node::getLiveNodeCount() - inMakeUp, liveInSalon - strands);
}
