#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/storage/FileUtils.h"

using namespace engine;

namespace {

std::shared_ptr<const SkeletonData> figureData() {
    std::string text;
    EXPECT_TRUE(
        FileUtils::getInstance().getContents(std::string(LUMETTA_TEST_FIXTURES) + "/skeleton/figure.json", text));
    std::string why;
    auto data = SkeletonData::parse(text, 1.f, &why);
    EXPECT_TRUE(data) << why;
    return data;
}

}  // namespace

TEST(SkeletonTest, TimelinesPoseBonesAndSlotsAtAnyTime) {
    auto data = figureData();
    ASSERT_TRUE(data);
    const int root = data->findBone("root"), body = data->findBone("body"), arm = data->findBone("arm");
    const int front = data->findSlot("front");
    const SkeletonData::Animation* wave = data->findAnimation("Wave");
    ASSERT_TRUE(wave);
    struct Case {
        double time;
        bool loop;
        float armRotation, bodyX, bodyY, bodyScaleX, bodyScaleY, rootRotation, frontAlpha;
        const char* frontAttachment;  // "" when hidden
    };
    // Wave over 1 s: arm 0 -> 90 on its setup 90; body +(2, 4) at 0.2 s to +(10, 20), and x(2, 3);
    // root stepped 0 -> 30; front from white to clear; front shows "red" from 0.25 s and nothing
    // from 0.75 s.
    const Case cases[] = {
        // Before its first key the translation holds that key; the attachment keeps its setup.
        {0.0, false, 90, 2, 4, 1, 1, 0, 1, "green"},       {0.5, false, 135, 5, 10, 1.5f, 2, 0, 0.5f, "red"},
        {0.8, false, 162, 8, 16, 1.8f, 2.6f, 0, 0.2f, ""}, {1.0, false, 180, 10, 20, 2, 3, 30, 0, ""},
        {3.0, false, 180, 10, 20, 2, 3, 30, 0, ""},        // held at its end
        {2.5, true, 135, 5, 10, 1.5f, 2, 0, 0.5f, "red"},  // looped back to 0.5 s
    };
    Skeleton skeleton(data);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.time << (c.loop ? " s looping" : " s"));
        skeleton.resetPose();
        skeleton.apply(*wave, c.time, c.loop);
        skeleton.updateWorldTransforms();
        const auto& bones = skeleton.getBones();
        EXPECT_NEAR(bones[arm].rotation, c.armRotation, 1e-3f);
        EXPECT_NEAR(bones[body].x, c.bodyX, 1e-4f);
        EXPECT_NEAR(bones[body].y, c.bodyY, 1e-4f);
        EXPECT_NEAR(bones[body].scaleX, c.bodyScaleX, 1e-4f);
        EXPECT_NEAR(bones[body].scaleY, c.bodyScaleY, 1e-4f);
        EXPECT_NEAR(bones[root].rotation, c.rootRotation, 1e-4f);
        EXPECT_NEAR(skeleton.getSlots()[front].color.a, c.frontAlpha, 1e-3f);
        const auto* shown = skeleton.getSlots()[front].attachment;
        EXPECT_EQ(shown ? shown->name : std::string(), c.frontAttachment);
        // The arm hangs from the body: its origin is (100, 0) under the body's transform, under
        // the root's turn.
        const float turn = c.rootRotation * 3.14159265f / 180.f;
        const float ox = c.bodyX + 100.f * c.bodyScaleX;
        EXPECT_NEAR(bones[arm].world.tx, std::cos(turn) * ox - std::sin(turn) * c.bodyY, 1e-3f);
        EXPECT_NEAR(bones[arm].world.ty, std::sin(turn) * ox + std::cos(turn) * c.bodyY, 1e-3f);
    }

    // A slot's base alpha survives a new pose until the setup pose is put back.
    skeleton.setSlotBaseAlpha(data->findSlot("back"), 0.25f);
    skeleton.resetPose();
    EXPECT_FLOAT_EQ(skeleton.getSlots()[data->findSlot("back")].color.a, 0.25f);
    skeleton.setToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.getSlots()[data->findSlot("back")].color.a, 1.f);
}

TEST(SkeletonTest, HandOverCarriesLeftoverTimeAndHigherTracksWin) {
    auto data = figureData();
    ASSERT_TRUE(data);
    AnimationState state(data);
    state.setAnimation(0, "Idle", true);
    state.update(1.5f);
    state.addAnimation(0, "Tap", false, 0.25f);
    state.update(0.75f);  // Idle's loop ends at 2 s, then 0.25 s of delay: Tap is at 0
    EXPECT_EQ(state.getCurrent(0)->name, "Tap");
    EXPECT_NEAR(state.getTrackTime(0), 0.0, 1e-6);
    state.update(0.1f);
    EXPECT_NEAR(state.getTrackTime(0), 0.1, 1e-6);

    // One long step crosses several ends at once.
    state.setAnimation(0, "Wave", false);
    state.addAnimation(0, "Tap", false);
    state.addAnimation(0, "Idle_EB", false);
    EXPECT_EQ(state.getQueueLength(0), 2u);
    state.update(2.5f);  // Wave 1 s, Tap 1.25 s, then 0.25 s into Idle_EB
    EXPECT_EQ(state.getCurrent(0)->name, "Idle_EB");
    EXPECT_NEAR(state.getTrackTime(0), 0.25, 1e-5);
    EXPECT_EQ(state.getQueueLength(0), 0u);

    // Track 1 sets the body's rotation over track 0's.
    state.setAnimation(0, "Idle", true);
    state.setAnimation(1, "Idle_EB", false);
    state.update(1.0f);  // Idle: +10; Idle_EB: -10 x 1/1.5
    Skeleton skeleton(data);
    skeleton.resetPose();
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.getBones()[data->findBone("body")].rotation, -10.f / 1.5f, 1e-4f);
}
