// What a player finds on entering the spa, what waits its first second, and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "spa/SpaTest.h"
#include "spa/Spaview.h"

using engine::Vec2;
using lumetta::test::SpaTest;

namespace {

// Lines are compared whole, so a caller must give the complete text, not a part of it.
bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST_F(SpaTest, EntryStartsFromACleanLookWithPageOneShowing) {
    // The globals outlive a scene, so they are set to nonzero values first; the zeros checked
    // below can then only come from entering the spa.
    SetHair = 4;
    SetDress = 2;
    SetLipsGlow = 10;
    HairColor = 1.5f;
    EyeShadowColor = 2.f;
    Spaview* s = enterSpa();
    EXPECT_EQ(SetHair, 0);
    EXPECT_EQ(SetDress, 0);
    EXPECT_EQ(SetLipsGlow, 0);
    EXPECT_EQ(HairColor, 0.f);
    EXPECT_EQ(EyeShadowColor, 0.f);
    // Calling back() on an empty list is undefined, so the test stops here if no screen name was
    // sent.
    ASSERT_FALSE(game.hostCallArgs("sendScreen").empty());
    EXPECT_EQ(game.hostCallArgs("sendScreen").back(), "Lumetta : Spaview");

    // The panel: page 1 in place, the previous arrow dimmed, the first two towels waiting.
    EXPECT_EQ(s->currentPage, 1);
    // The panel's x tells the page: page 1 sits at 0, and the tools of later pages lie further
    // right in the panel's own space.
    EXPECT_EQ(s->toolPanel->getPosition(), Vec2(0, -88));
    EXPECT_EQ(s->previousArrow->getOpacity(), 150);
    EXPECT_EQ(s->nextArrow->getOpacity(), 255);
    EXPECT_EQ(s->tools[3]->getOpacity(), 200);
    EXPECT_EQ(s->tools[7]->getOpacity(), 200);
    EXPECT_EQ(s->tools[21]->getOpacity(), 255);
    for (int id = 1; id <= 4; ++id) {
        // Tool positions are relative to the panel, so they are converted before being compared
        // with the window's width of 768. Tool 5, the first of the next page, must fall beyond the
        // right edge.
        const float x = s->toolPanel->convertToWorldSpace(s->tools[id]->getPosition()).x;
        EXPECT_TRUE(x > 0 && x < 768) << "tool " << id << " on page 1";
    }
    EXPECT_GT(s->toolPanel->convertToWorldSpace(s->tools[5]->getPosition()).x, 768);

    // The textures are the window's size, clear, and the squeeze comes after them.
    for (engine::RenderTexture* t : {s->maskTexture1, s->maskTexture2, s->maskTexture3, s->creamTexture}) {
        EXPECT_EQ(t->getPixelsWide(), 768);
        EXPECT_EQ(t->getPixelsHigh(), 1024);
        // A texture of 768 by 1024 centred on (384, 512) covers the window exactly, from (0, 0) to
        // (768, 1024).
        EXPECT_EQ(t->getPosition(), Vec2(384, 512));
        EXPECT_EQ(t->getTag(), 1);
    }
    EXPECT_FLOAT_EQ(s->dropLayer->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.85f);
    EXPECT_FLOAT_EQ(s->background->getScaleY(), 1.25f);
    for (int i = 1; i <= Spaview::kDrops; ++i) {
        EXPECT_FALSE(s->waterDrops[i]->isVisible());
        // Waiting drops are at 150; a finished wash shows them at 255, so the opacity also tells
        // whether a drop has been started.
        EXPECT_EQ(s->waterDrops[i]->getOpacity(), 150);
    }
    for (engine::Sprite* m : {s->faceMask1, s->faceMask2, s->faceMask3}) EXPECT_FALSE(m->isVisible());

    // The eye hints wait, hidden, on the irises where the slices will lie.
    EXPECT_EQ(s->eyeHintLeft->getPosition(), s->eyeColorLeft->getPosition());
    EXPECT_EQ(s->eyeHintRight->getPosition(), s->eyeColorRight->getPosition());
    EXPECT_FALSE(s->eyeHintLeft->isVisible());
    EXPECT_FALSE(s->eyeHintRight->isVisible());

    // Eyes open and blinking: closed for 0.2 s after 3.0 s.
    EXPECT_TRUE(s->eyeLashes->isVisible());
    EXPECT_FALSE(s->closedEyes->isVisible());
    // Both checks fall 0.1 s inside their interval: 3.1 s is halfway through the closure from 3.0
    // to 3.2 s, and 3.3 s is just after it. A frame more or less does not matter.
    game.seconds(3.1);
    EXPECT_TRUE(s->closedEyes->isVisible());
    EXPECT_FALSE(s->eyeLashes->isVisible());
    game.seconds(0.2);
    EXPECT_FALSE(s->closedEyes->isVisible());
}

// The first two characters share one lash position; the third's is 2 units further right and 5
// higher. The picture's name is checked as well, to prove that the wanted character was loaded.
TEST_F(SpaTest, TheThirdCharactersLashesSitHigher) {
    struct Case {
        int character;
        Vec2 lashes;
    };
    for (const Case& c : {Case{1, {399, 581}}, Case{2, {399, 581}}, Case{3, {401, 586}}}) {
        Spaview* s = enterSpa(c.character);
        EXPECT_EQ(s->eyeLashes->getPosition(), c.lashes) << "character " << c.character;
        EXPECT_EQ(s->character->getFileName(), "Spa_view_character_" + std::to_string(c.character) + ".png");
    }
}

TEST_F(SpaTest, TheIntroAndTheBackKeyWaitTheFirstSecond) {
    Spaview* s = enterSpa();
    game.clearSounds();
    game.seconds(0.5);
    game.keyRelease(engine::kKeyBack);
    // These frames give a wrongly accepted key time to take effect before the scene is looked up.
    game.frames(5);
    EXPECT_EQ(game.findFirst<Spaview>(), s) << "the back key does nothing in the first second";
    EXPECT_EQ(countEffect("IT'S TIME FOR THE SPA .mp3"), 0u);
    // Together with the 0.5 s and the five frames above, this passes the first second by a small
    // margin, so the intro must have played exactly once.
    game.seconds(0.55);
    EXPECT_EQ(countEffect("IT'S TIME FOR THE SPA .mp3"), 1u);

    // Later it leaves for the level map even while a tool is in the hand.
    downOn(s->tools[2]);
    // Records are dropped after the pick and just before the key, so the transition found below
    // can only come from this second press.
    game.forgetRecords();
    game.keyRelease(engine::kKeyBack);
    EXPECT_TRUE(hasLine(game.timeline(), "transition 1 LevelScreen")) << game.timeline().size();
    // The old scene stays until the transition has run out, so the spa is looked for only after
    // this wait.
    game.seconds(1.2);
    EXPECT_EQ(game.findFirst<Spaview>(), nullptr);
}

TEST_F(SpaTest, HomeStopsTheSoundsAndNextKeepsThem) {
    struct Case {
        bool home;
        const char* scene;
        bool stopsAll;
    };
    for (const Case& c : {Case{true, "transition 1 LevelScreen", true}, Case{false, "transition 1 HairSalon", false}}) {
        Spaview* s = enterSpa();
        // Dropping the records of the entry leaves only what the tap causes, which the sound count
        // and the search for a stop both depend on.
        game.forgetRecords();
        tapNode(c.home ? s->homeButton : s->nextButton);
        EXPECT_TRUE(hasLine(game.timeline(), c.scene)) << c.scene;
        const auto& sounds = game.sounds();
        // One stop-all event anywhere in the records is enough; its order relative to the button's
        // sound is not checked.
        const bool stopped = std::any_of(sounds.begin(), sounds.end(), [](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEvent::Kind::EffectStopAll;
        });
        EXPECT_EQ(stopped, c.stopsAll) << c.scene;
        // The count is taken from recorded plays, so the home button's click is still found
        // although that way out also stops all sounds.
        EXPECT_EQ(countEffect("Other button.mp3"), 1u) << c.scene;
        game.seconds(1.2);
        // The next run taps a button again and needs its touches delivered, so event dispatch is
        // switched on explicitly after leaving.
        game.director().getEventDispatcher().setEnabled(true);
    }
}
