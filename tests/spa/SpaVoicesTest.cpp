// The spa's voice clips by name, each where the voice gate lets it through: every pick that
// speaks, and every step's completion that speaks. A misnamed clip, or one that can never pass
// its gate, fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "spa/SpaFaceLayout.h"
#include "spa/SpaTest.h"
#include "spa/Spaview.h"

using engine::Vec2;
using lumetta::test::SpaTest;

namespace {

const Vec2 kFace(400, 480);

}  // namespace

TEST_F(SpaTest, EachVoiceIsHeardByItsNameWhereItsGateIsOpen) {
    struct Case {
        const char* what;
        int page;
        const char* clip;
        // Plays up to the event that speaks; the gate is open at its end.
        std::function<void(Spaview*)> before;
        // The event that speaks.
        std::function<void(Spaview*)> speak;
    };
    auto nothing = [](Spaview*) {};
    auto pick = [this](int tool) { return [this, tool](Spaview* s) { downOn(s->tools[tool]); }; };
    auto readyTowel = [](int tool) { return [tool](Spaview* s) { s->tools[tool]->setOpacity(255); }; };
    // The held tools need a hundred events in a row over the face; the hundredth speaks.
    auto holdAlmostDone = [this](int tool) {
        return [this, tool](Spaview* s) {
            downOn(s->tools[tool]);
            for (int i = 0; i < 99; ++i) move(kFace);
            waitForVoiceGate();
        };
    };
    auto overFace = [this](Spaview*) { move(kFace); };

    const Case cases[] = {
        {"blue mask sponge", 1, "USE THE FACE MASK .mp3", nothing, pick(2)},
        {"pink mask brush", 2, "APPLY SOME MASK .mp3", nothing, pick(6)},
        {"green mask brush", 4, "APPLY SNOTHER MASK .mp3", nothing, pick(13)},
        {"page 1 towel", 1, "USE TOWEL .mp3", readyTowel(3), pick(3)},
        {"page 2 towel", 2, "USE TOWEL .mp3", readyTowel(7), pick(7)},
        {"page 4 towel", 4, "USE TOWEL .mp3", nothing, pick(21)},
        {"page 1 shower", 1, "WASH IT PROPERLY .mp3", nothing, pick(4)},
        {"page 2 shower", 2, "SHOWER AGAIN .mp3", nothing, pick(8)},
        {"page 4 shower", 4, "WASH IT PROPERLY .mp3", nothing, pick(22)},
        {"page 5 shower", 5, "SHOWER AGAIN .mp3", nothing, pick(15)},
        {"steamer", 3, "IT;S TIME FOR TAKING STEAM.mp3", nothing, pick(9)},
        {"left slice", 5, "WOW EYE MASK .mp3", nothing, [this](Spaview* s) { downOn(s->plateSliceLeft); }},
        {"right slice", 5, "WOW EYE MASK .mp3", nothing, [this](Spaview* s) { downOn(s->plateSliceRight); }},

        {"pink mask done", 2, "WOW NO MORE MARKS ON MY FACE .mp3",
         [this](Spaview* s) {
             downOn(s->tools[6]);
             rubAllDots(6, 34);
             waitForVoiceGate();
         },
         [this](Spaview*) { move(SpaFaceLayout::maskDots[35] - Vec2(-40, 150)); }},
        {"cream done", 5, "IT LOOK SO PRETY .mp3",
         [this](Spaview* s) {
             tapNode(s->tools[16]);
             down(kFace);
             rubAllDots(16, 54);
             waitForVoiceGate();
         },
         [this](Spaview*) { move(SpaFaceLayout::creamDots[55]); }},
        {"steamer done", 3, "AHA I AM FEELING SO GOOD .mp3", holdAlmostDone(9), overFace},
        {"glow sponge done", 6, "NICE FREGRENCE .mp3", holdAlmostDone(18), overFace},
        {"shine sponge done", 6, "WOW MY FACE IS GLOWING .mp3", holdAlmostDone(20), overFace},
        {"pimples done", 3, "ALL THE PIMPLES ARE GONE NOW .mp3",
         [this](Spaview* s) {
             downOn(s->tools[10]);
             for (int k = 1; k < 8; ++k) move(SpaFaceLayout::pimples[k] + Vec2(35, -185));
         },
         [this](Spaview*) { move(SpaFaceLayout::pimples[8] + Vec2(35, -185)); }},
        // All hairs but the last are plucked already; the last pluck completes the step.
        {"tweezer done", 3, "MY EYE BROWS ARE IN SHAPE .mp3",
         [this](Spaview* s) {
             for (int j = 0; j < Spaview::kBrowHairs - 1; ++j) s->eyebrowHairs[j]->setTag(10);
             s->hairsPlucked = Spaview::kBrowHairs - 1;
             downOn(s->tools[11]);
         },
         [this](Spaview*) { move(SpaFaceLayout::browHairs[Spaview::kBrowHairs - 1] - Vec2(30, 190)); }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(std::filesystem::exists(std::string(LUMETTA_DEFAULT_RESOURCES) + "/" + c.clip)) << c.clip;
        Spaview* s = enterSpa();
        turnTo(c.page);
        c.before(s);
        ASSERT_TRUE(s->VoiceGateFree());
        game.clearSounds();
        c.speak(s);
        EXPECT_EQ(countEffect(c.clip), 1u) << c.clip;
        up(kFace);
    }
}
