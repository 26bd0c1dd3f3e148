/*
 * Checks the global variables and small helper functions that the screens share: window scale
 * factors, the chosen look, start values and lash colours. The look is held in plain globals that
 * helpers such as TintedLashStyle read directly, so tests that change it clear it again before
 * they end.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "support/GameHarness.h"

using lumetta::test::GameTest;

TEST_F(GameTest, ScaleFactorsFollowTheWindowAtEachCall) {
    struct Case {
        float width, height;
        float posx, posy;
    };
    // The shorter side is divided by 768 and the longer by 1024, so 384 x 1024 gives 384 / 768 =
    // 0.5 and 1024 / 1024 = 1. In a square both sides count as the longer: 512 / 1024 = 0.5.
    for (const Case& c : {Case{768, 1024, 1.0f, 1.0f}, Case{1536, 2048, 2.0f, 2.0f}, Case{512, 512, 0.5f, 0.5f},
                          Case{1024, 768, 1.0f, 1.0f}, Case{384, 1024, 0.5f, 1.0f}, Case{2048, 768, 2.0f, 1.0f}}) {
        game.director().setDesignResolutionSize(c.width, c.height, engine::ResolutionPolicy::ExactFit);
        EXPECT_EQ(POSX(), c.posx) << c.width << " x " << c.height;
        EXPECT_EQ(POSY(), c.posy) << c.width << " x " << c.height;
        EXPECT_EQ(AverageScale(), (c.posx + c.posy) / 2) << c.width << " x " << c.height;
    }
}

TEST_F(GameTest, LookStateClearingZeroesAllThirtyFourValuesAndLeavesTheCategory) {
    int* items[] = {&SetHair,     &SetEyeColor,     &SetEyeBrow,       &SetEyeLiner, &SetEyeShadow,
                    &SetEyeLash,  &SetEyeLashColor, &SetEyeLashShader, &SetBlush,    &SetLips,
                    &SetLipsGlow, &SetEarRing,      &SetCrown,         &SetDress,    &SetGlowes,
                    &SetShoes,    &SetBag,          &SetBraclet,       &SetNeckles};
    float* hues[] = {&HairColor,    &EarRingColor,  &CrownColor,   &DressColor,    &GlowesColor,
                     &ShoesColor,   &BagColor,      &BracletColor, &NecklesColor,  &BlushColor,
                     &EyeBrowColor, &EyeColorColor, &EyeLashColor, &EyeLinerColor, &EyeShadowColor};
    // Guards the two lists above: 19 chosen items and 15 hues. A look variable dropped from a list
    // by mistake stops the test here.
    ASSERT_EQ(sizeof items / sizeof items[0] + sizeof hues / sizeof hues[0], 34u);
    for (int* item : items) EXPECT_EQ(*item, 0);
    for (float* hue : hues) EXPECT_EQ(*hue, 0.f);

    // n runs on through both loops, so items get 1 to 19 and hues 0.2 * 20 = 4 up to 0.2 * 34 =
    // 6.8. None is zero, so a zero afterwards can only come from the clearing.
    int n = 1;
    for (int* item : items) *item = n++;
    for (float* hue : hues) *hue = 0.2f * n++;
    mainTag = 7;
    ClearLookState();
    for (int* item : items) EXPECT_EQ(*item, 0);
    for (float* hue : hues) EXPECT_EQ(*hue, 0.f);
    EXPECT_EQ(mainTag, 7);
}

TEST_F(GameTest, GlobalsStartWithTheirLoadValuesAndTheDeviceFlagsStayPutThroughLaunch) {
    EXPECT_EQ(WhichCharacter, 1);
    EXPECT_EQ(whichLevel, 0);
    // Read before launch, because launching sets LanguageID to 13.
    EXPECT_EQ(LanguageID, 10);
    EXPECT_EQ(I5_Height, 0);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(ScalePixels, 100.0f);
    EXPECT_EQ(mainTag, 1);
    EXPECT_FALSE(isMultiLanguagePopupOpen || isMainScreen || IsShare);
    game.launch();
    game.seconds(1.0);
    EXPECT_TRUE(isIphone5);
    EXPECT_FALSE(isIphone);
    EXPECT_NE(towerPositions, nullptr);
}

TEST_F(GameTest, LashTintRowsAndTheStyleDrawnUnderAColour) {
    struct Row {
        int row;
        engine::Color3B colour;
    };
    // Rows 0, 11 and -1 have no tint of their own and give white, which leaves a picture's colours
    // unchanged.
    for (const Row& r : {Row{1, {53, 123, 250}}, Row{2, {254, 192, 73}}, Row{5, {255, 108, 0}}, Row{10, {235, 18, 144}},
                         Row{0, {255, 255, 255}}, Row{11, {255, 255, 255}}, Row{-1, {255, 255, 255}}}) {
        const engine::Color3B c = EyeLashTint(r.row);
        EXPECT_EQ(c, r.colour) << "row " << r.row;
    }

    // A colour chosen before any style names no lash picture: callers fall back to the "up" lash.
    for (const auto& [shader, style] : {std::pair{0, 0}, std::pair{3, 3}, std::pair{10, 10}, std::pair{11, 0}}) {
        // TintedLashStyle takes no argument and reads this global. 3 and 10 come back unchanged,
        // while 11 is past the last style and gives 0, the same as no choice.
        SetEyeLashShader = shader;
        EXPECT_EQ(TintedLashStyle(), style) << "shader " << shader;
    }
    // The loop leaves SetEyeLashShader at 11, which must not reach code that runs later.
    ClearLookState();
}
