/*
 * Runs three salon tools, each with the scene at full height and with it squeezed to 81 %, and
 * checks that they act at the touched spot. Each test picks a layer point on a strand, turns it
 * into a whole screen point with screenOf, and touches there. The expected results are worked out
 * from that screen point taken back into the layer, so the rounding does not count as an error.
 * SetUp has to enter the salon before squeezing, because the scale is applied to the running
 * scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/scene/Scene.h"
#include "frame/Globals.h"
#include "frame/demoClass.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/HairStrand.h"
#include "hairsalon/SalonTest.h"

using engine::Sprite;
using engine::Vec2;
using lumetta::test::SalonTest;

namespace {

// With and without the host's banner squeeze (the scene keeps 81 % of its height, held at its
// top edge), a finger on a strand as drawn works on that strand where the finger is.
class SqueezeTest : public SalonTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SalonTest::SetUp();
        enterSalon();
        if (GetParam()) {
            ScalePixels = 81.f;
            demoClass::ScaleMyView_Global();
            // The 0.6 s lets the scaling finish, and the assertion stops the test early if the
            // scene is not at 0.81, since the squeezed cases would otherwise prove nothing.
            game.seconds(0.6);
            ASSERT_FLOAT_EQ(game.runningScene()->getScaleY(), 0.81f);
        }
    }
    // Where the layer point shows on the screen, in whole units, and that screen point taken
    // back into the layer.
    Vec2 screenOf(Vec2 layerPoint, Vec2* backInLayer) {
        // Rounding moves the point by up to half a screen unit, which in the squeezed scene is
        // about 0.6 layer units (0.5 / 0.81). That is more than the 1e-3 the tests allow, so they
        // compare with backInLayer and not with layerPoint.
        const Vec2 world = salon->convertToWorldSpace(layerPoint);
        const Vec2 screen(std::round(world.x), std::round(world.y));
        *backInLayer = salon->convertToNodeSpace(screen);
        return screen;
    }
};

}  // namespace

TEST_P(SqueezeTest, ScissorsCutTheStrandWhereTheFingerIsOnIt) {
    pickTool(7);
    Sprite* strand = salon->FrontHair[100];
    Vec2 at;
    const Vec2 finger = screenOf(alongStrand(strand, 0.5f), &at);
    ASSERT_TRUE(HairStrand::Hits(strand, at));
    // Worked out before the touch, in layer units: the whole-number distance from root to finger
    // over the picture's height. A cut measured in screen units would give a different fraction
    // when squeezed.
    const float keep = std::trunc(strand->getPosition().distance(at)) / strand->getContentSize().height;
    // Starting 30 screen units away makes the following move long enough to act; moves under 10
    // units are ignored.
    game.touchDown(finger.x, finger.y + 30);
    game.touchMove(finger.x, finger.y);
    EXPECT_NEAR(salon->TouchPoint.x, at.x, 1e-3);
    EXPECT_NEAR(salon->TouchPoint.y, at.y, 1e-3);
    EXPECT_FLOAT_EQ(strand->getScaleY(), keep);
    EXPECT_NEAR(salon->TouchProbe->getPositionY(), at.y, 1e-3);
    game.touchUp(finger.x, finger.y);
}

TEST_P(SqueezeTest, ShampooFoamsWhereTheFingerIs) {
    Vec2 at;
    const Vec2 finger = screenOf(alongStrand(salon->FrontHair[100], 0.5f), &at);
    game.touchDown(finger.x, finger.y + 30);
    game.touchMove(finger.x, finger.y);
    // No tool is picked here, so the test relies on shampoo being in hand on entering. One acting
    // move leaves one bubble.
    ASSERT_EQ(salon->BubbleBatch->getChildrenCount(), 1u);
    const Vec2 bubble = salon->BubbleBatch->getChildren().front()->getPosition();
    EXPECT_NEAR(bubble.x, at.x, 1e-3);
    EXPECT_NEAR(bubble.y, at.y, 1e-3);
    EXPECT_NEAR(salon->ShampooHand->getPositionY(), at.y, 1e-3);
    game.touchUp(finger.x, finger.y);
}

TEST_P(SqueezeTest, HairOilRegrowsTheStrandUnderTheFinger) {
    pickTool(4);
    Sprite* strand = salon->FrontHair[100];
    // The strand is shortened before the finger point is measured, so the point fits its present
    // length. One stroke then shows it again and adds a tenth: 0.5 becomes 0.6.
    strand->setScaleY(0.5f);
    strand->setVisible(false);
    Vec2 at;
    const Vec2 finger = screenOf(alongStrand(strand, 0.8f), &at);
    game.touchDown(finger.x, finger.y + 30);
    game.touchMove(finger.x, finger.y);
    EXPECT_TRUE(strand->isVisible());
    EXPECT_NEAR(strand->getScaleY(), 0.6f, 1e-5);
    game.touchUp(finger.x, finger.y);
}

INSTANTIATE_TEST_SUITE_P(Banner, SqueezeTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("Squeezed") : std::string("Unsqueezed");
});
