#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationFrameTarget.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "support/ActionTestFixture.h"

using namespace engine;
using enginetest::ActionTest;
using enginetest::kExactStep;

namespace {

int gStep = 0;  // the step being run, for frame logs

// Stands in for a sprite: records every picture it is given, with the step it came at.
class PictureNode : public Node, public AnimationFrameTarget {
public:
    static PictureNode* create() {
        auto* n = new PictureNode();
        n->init();
        return autoreleased(n);
    }
    void applyAnimationFrame(const std::string& file) override {
        picture = file;
        shown.push_back(file + "@" + std::to_string(gStep));
    }
    std::string getAnimationFrame() const override { return picture; }

    std::string picture = "original.png";
    std::vector<std::string> shown;
};

// Swaps the picture once its duration is over, through an animation the target runs as an
// action of its own: the way game code builds picture steps out of a delay and a one-frame
// animation.
class SwapPictureAfter : public ActionInterval {
public:
    static SwapPictureAfter* create(const std::string& file, float duration) {
        auto* a = new SwapPictureAfter();
        a->initWithDuration(duration);
        a->file_ = file;
        return autoreleased(a);
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        Animation* oneFrame = Animation::create();
        oneFrame->setDelayPerUnit(0.1f);
        oneFrame->addFrameWithFile(file_);
        target->runAction(Sequence::create(DelayTime::create(getDuration()), Animate::create(oneFrame)));
    }
    SwapPictureAfter* clone() const override { return create(file_, getDuration()); }

private:
    std::string file_;
};

}  // namespace

class AnimateTest : public ActionTest {
protected:
    AnimateTest() : sprite_(PictureNode::create()) {
        sprite_->onEnter();
        gStep = 0;
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            ++gStep;
            manager().update(kExactStep);
        }
    }
    RefPtr<PictureNode> sprite_;
};

TEST_F(AnimateTest, FramesShowInTurnForEachLoopAndTheLastOneStaysOrTheOriginalReturns) {
    Animation* anim = Animation::create({"1.png", "2.png", "3.png", "4.png"}, 0.125f, 2);
    sprite_->runAction(Animate::create(anim));
    steps(64);  // 4 frames x 0.125 s x 2 loops = 1 s
    EXPECT_EQ(sprite_->shown, (std::vector<std::string>{"1.png@1", "2.png@8", "3.png@16", "4.png@24", "1.png@32",
                                                        "2.png@40", "3.png@48", "4.png@56"}));
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite_->picture, "4.png");

    // Restoring: at the end, and when stopped early.
    Animation* restoring = Animation::create({"a.png", "b.png"}, 0.125f);
    restoring->setRestoreOriginalFrame(true);
    sprite_->picture = "original.png";
    sprite_->runAction(Animate::create(restoring));
    steps(16);
    EXPECT_EQ(sprite_->picture, "original.png");
    sprite_->runAction(Animate::create(restoring));
    steps(9);
    ASSERT_EQ(sprite_->picture, "b.png");
    sprite_->stopAllActions();
    EXPECT_EQ(sprite_->picture, "original.png");

    // The reverse plays the frames backwards.
    sprite_->shown.clear();
    gStep = 0;
    sprite_->runAction(Animate::create(Animation::create({"1.png", "2.png", "3.png", "4.png"}, 0.125f))->reverse());
    steps(32);
    EXPECT_EQ(sprite_->shown, (std::vector<std::string>{"4.png@1", "3.png@8", "2.png@16", "1.png@24"}));
}

TEST_F(AnimateTest, ANodeWithoutPicturesIsLoggedOncePerAnimateAndLeftAlone) {
    LogCapture log;
    Animation* anim = Animation::create({"1.png", "2.png"}, 0.0625f);
    node_->runAction(RepeatForever::create(Animate::create(anim)));
    steps(64);  // eight cycles
    EXPECT_EQ(log.count("not a sprite"), 1u);
    node_->runAction(Animate::create(anim));
    EXPECT_EQ(log.count("not a sprite"), 2u);
}

// Picture steps A, B, A of 0.125 s each, repeated: the target changes picture every 0.125 s
// (8 steps), the first 0.125 s after the start: A, B, A, A, B, A.
TEST_F(AnimateTest, CustomActionRunningAnAnimationOnItsTargetKeepsTheRhythm) {
    sprite_->runAction(RepeatForever::create(Sequence::create(SwapPictureAfter::create("A.png", 0.125f),
                                                              SwapPictureAfter::create("B.png", 0.125f),
                                                              SwapPictureAfter::create("A.png", 0.125f))));
    steps(48);
    EXPECT_EQ(sprite_->shown,
              (std::vector<std::string>{"A.png@8", "B.png@16", "A.png@24", "A.png@32", "B.png@40", "A.png@48"}));
    sprite_->stopAllActions();  // cancels the pending swaps too: they are the target's own actions
    steps(20);
    EXPECT_EQ(sprite_->shown.size(), 6u);
}
