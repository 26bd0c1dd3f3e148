/*
 * Runs the three custom actions, which change a sprite's picture, tag and drawing depth, on nodes
 * of a small running scene and checks their effect frame by frame. The shared fixture builds the
 * scene with two sprites, and the tests then move time on through the harness, where 0.1 s is 6
 * frames. The picture step is timed and swaps at its end, while the tag and depth steps act the
 * moment they start. Further tests cover stopping a step early, nodes without a picture, and
 * copies that run beside their originals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "frame/ImageChange.h"
#include "frame/TagChange.h"
#include "frame/ZorderLocal.h"
#include "support/GameHarness.h"

using lumetta::test::GameTest;

namespace {

constexpr const char* kA = "Blow_11.png";
constexpr const char* kB = "Blow_21.png";
constexpr const char* kStart = "CS_home.png";

class CustomActionTest : public GameTest {
protected:
    void SetUp() override {
        engine::Scene* scene = engine::Scene::create();
        sprite_ = engine::Sprite::create(kStart);
        other_ = engine::Sprite::create(kStart);
        // Depths 0 and 10 put other_ in front of sprite_ until a test raises sprite_ above 10.
        scene->addChild(sprite_, 0);
        scene->addChild(other_, 10);
        game.director().runWithScene(scene);
        // This frame is spent before a test begins, so frame numbers in the tests count from the
        // one after it.
        game.frames(1);
    }
    // The picture the sprite shows after each of `count` frames.
    std::vector<std::string> picturesOver(int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            // The picture is read after the frame has run, so shown[0] is the state at the end of
            // frame 1.
            game.frames(1);
            shown.push_back(sprite_->getFileName());
        }
        return shown;
    }
    // Frame numbers (1-based) at which the picture changed, with the new picture.
    static std::vector<std::pair<int, std::string>> changes(const std::vector<std::string>& shown,
                                                            const std::string& before) {
        std::vector<std::pair<int, std::string>> out;
        std::string last = before;
        // `last` moves in the same expression that records a change, so a picture that stays for
        // many frames gives one entry. With before S and shown S, S, A, A, B the result is {3, A},
        // {5, B}.
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] != last) out.emplace_back(static_cast<int>(i) + 1, last = shown[i]);
        return out;
    }

    // Plain pointers to children of the running scene; no test deletes them.
    engine::Sprite* sprite_ = nullptr;
    engine::Sprite* other_ = nullptr;
};

}  // namespace

// Three steps of 0.1 s (6 frames) repeating: A at 0.1 s, B at 0.2 s, A at 0.3 s (the same picture,
// no change), then B again at 0.5 s: after the first pass B shows for 0.1 s and A for 0.2 s.
TEST_F(CustomActionTest, RepeatingPictureStepsChangeThePictureAsEachStepEnds) {
    // The nullptr ends the argument list of Sequence::create. One pass lasts 18 frames: the second
    // pass swaps at 24, 30 and 36, the third at 42 and 48. Frames 24 and 42 put A over A and so
    // leave no entry.
    sprite_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        ImageChange::create(kA, 0.1f), ImageChange::create(kB, 0.1f), ImageChange::create(kA, 0.1f), nullptr)));
    const auto shown = picturesOver(48);
    EXPECT_EQ(changes(shown, kStart),
              (std::vector<std::pair<int, std::string>>{{6, kA}, {12, kB}, {18, kA}, {30, kB}, {36, kA}, {48, kB}}));
}

TEST_F(CustomActionTest, StoppingThePictureStepEarlyLeavesTheSwapButStoppingAllCancelsIt) {
    struct Case {
        const char* name;
        bool stopAll;
        std::string after;
    };
    for (const Case& c : {Case{"stop the step", false, kA}, Case{"stop all of the target's", true, kStart}}) {
        // The first case ends with A on the sprite. Without this reset the second case could not
        // tell a cancelled swap from one that took place.
        sprite_->setSpriteFrame(kStart);
        engine::Action* step = sprite_->runAction(engine::Sequence::create(ImageChange::create(kA, 0.2f), nullptr));
        // 3 frames are 0.05 s of the 0.2 s step, so it is stopped well before its swap is due at
        // frame 12.
        game.frames(3);
        if (c.stopAll) {
            sprite_->stopAllActions();
        } else {
            sprite_->stopAction(step);
        }
        // 30 frames lie far beyond frame 12, so a swap that outlives its step has shown itself by
        // now.
        game.seconds(0.5);
        EXPECT_EQ(sprite_->getFileName(), c.after) << c.name;
    }
}

TEST_F(CustomActionTest, PictureStepOnANodeThatShowsNoPictureLeavesItAlone) {
    engine::Node* plain = engine::Node::create();
    game.runningScene()->addChild(plain);
    // A plain Node has no picture to set. The step must still run out after its 6 frames and be
    // removed like any other action.
    plain->runAction(ImageChange::create(kA, 0.1f));
    game.seconds(0.3);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

// Tag 1 when the sequence starts, depth 25 when the 0.3 s move ends.
TEST_F(CustomActionTest, TagAndDepthStepsFrameAMove) {
    sprite_->setTag(0);
    sprite_->runAction(engine::Sequence::create(
        TagChange::create(1u), engine::MoveBy::create(0.3f, engine::Vec2(30, 0)), ZorderLocal::create(25u), nullptr));
    // No frame has passed yet: the tag step does its work while runAction starts the sequence.
    EXPECT_EQ(sprite_->getTag(), 1);
    EXPECT_EQ(sprite_->getLocalZOrder(), 0);
    // The move takes 18 frames. After 17 it is still under way, and frame 18 both finishes it and
    // runs the depth step, with no frame lost between the two.
    game.frames(17);
    EXPECT_EQ(sprite_->getLocalZOrder(), 0);
    game.frames(1);
    EXPECT_EQ(sprite_->getPositionX(), 30.f);
    EXPECT_EQ(sprite_->getLocalZOrder(), 25);
    // The sibling at depth 10 now draws first.
    game.runningScene()->sortAllChildren();
    // After sorting, the child drawn last, in front of the others, is at the back of the list.
    EXPECT_EQ(game.runningScene()->getChildren().back(), sprite_);
}

TEST_F(CustomActionTest, TagAndDepthRunDirectlyActAtOnceAndAreDoneAtTheirFirstStep) {
    struct Case {
        const char* name;
        engine::Action* (*make)();
    };
    // The casts give both lambdas the exact return type of `make`; a lambda without captures
    // converts to a function pointer only if the types match.
    for (const Case& c : {Case{"tag", [] { return static_cast<engine::Action*>(TagChange::create(4000000000u)); }},
                          Case{"depth", [] { return static_cast<engine::Action*>(ZorderLocal::create(7u)); }}}) {
        sprite_->runAction(c.make());
        // The change itself is made at once, but the action stays in the running list until the
        // next frame steps it and finds it done.
        EXPECT_EQ(sprite_->getNumberOfRunningActions(), 1u) << c.name;
        game.frames(1);
        EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u) << c.name;
    }
    // 4000000000 does not fit a 32-bit int, so the node's tag is the converted value, -294967296.
    EXPECT_EQ(sprite_->getTag(), static_cast<int>(4000000000u));
    EXPECT_EQ(sprite_->getLocalZOrder(), 7);
}

// Copies and reverses are new, unstarted actions with the same parameters (the copy keeps the
// tag), and run on their own on another node.
TEST_F(CustomActionTest, CopiesAndReversesCarryTheirParametersAndRunOnTheirOwn) {
    ImageChange* picture = ImageChange::create(kB, 0.25f);
    picture->setTag(41);
    TagChange* tag = TagChange::create(9u);
    tag->setTag(42);
    ZorderLocal* depth = ZorderLocal::create(31u);
    depth->setTag(43);

    ImageChange* pictureCopy = picture->clone();
    ASSERT_NE(pictureCopy, nullptr);
    EXPECT_NE(pictureCopy, picture);
    EXPECT_EQ(pictureCopy->getFileName(), kB);
    EXPECT_EQ(pictureCopy->getDuration(), 0.25f);
    EXPECT_EQ(pictureCopy->getTag(), 41);
    // A copy has no target until it is run, even if its original is already attached to a node.
    EXPECT_EQ(pictureCopy->getTarget(), nullptr);
    ImageChange* pictureReverse = picture->reverse();
    ASSERT_NE(pictureReverse, nullptr);
    // A swap has no opposite to play, so the reverse shows the same picture after the same time.
    EXPECT_EQ(pictureReverse->getFileName(), kB);
    EXPECT_EQ(pictureReverse->getDuration(), 0.25f);

    TagChange* tagCopy = tag->clone();
    ZorderLocal* depthCopy = depth->clone();
    ASSERT_NE(tagCopy, nullptr);
    ASSERT_NE(depthCopy, nullptr);
    // On the tag and depth steps getFileName returns the number they will set, not a text.
    EXPECT_EQ(tagCopy->getFileName(), 9u);
    EXPECT_EQ(tagCopy->getTag(), 42);
    EXPECT_EQ(depthCopy->getFileName(), 31u);
    EXPECT_EQ(depthCopy->getTag(), 43);
    ASSERT_NE(tag->reverse(), nullptr);
    EXPECT_EQ(tag->reverse()->getFileName(), 9u);
    ASSERT_NE(depth->reverse(), nullptr);
    EXPECT_EQ(depth->reverse()->getFileName(), 31u);

    // The originals run on one node, the copies on another, at the same time.
    auto* seq = engine::Sequence::create(picture, tag, depth, nullptr);
    sprite_->runAction(seq);
    // The sequence is cloned after it has started on sprite_, so the copy must begin afresh
    // without taking over the progress or the target.
    other_->runAction(seq->clone());
    game.seconds(0.5);
    for (engine::Sprite* s : {sprite_, other_}) {
        EXPECT_EQ(s->getFileName(), kB);
        EXPECT_EQ(s->getTag(), 9);
        EXPECT_EQ(s->getLocalZOrder(), 31);
    }
}

TEST_F(CustomActionTest, PictureStepWithoutADurationSwapsAtTheNextStep) {
    // Leaving out the duration means 0 s, which must still give a valid action that swaps within
    // the next frames.
    ImageChange* instant = ImageChange::create(kA);
    ASSERT_NE(instant, nullptr);
    EXPECT_EQ(instant->getDuration(), 0.f);
    sprite_->runAction(instant);
    game.frames(2);
    EXPECT_EQ(sprite_->getFileName(), kA);
}
