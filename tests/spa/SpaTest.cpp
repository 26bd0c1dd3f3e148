/*
 * Turns spa-layer points and panel pictures into touches on the game harness, and builds from them
 * the steps of a whole spa session. start() has to run first, because it stores the harness, and
 * enterSpa() next, because it sets the spa pointer that the touch and tool helpers read. A typical
 * step is a touch down on a panel picture, moves over the face and a lift. Progress is read back
 * from the Spaview's own fields, and loops waiting on it are bounded.
 */
#include "spa/SpaTest.h"

#include <algorithm>

#include "engine/audio/AudioEvent.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "frame/Globals.h"
#include "spa/SpaFaceLayout.h"
#include "spa/Spaview.h"

using engine::Vec2;

namespace lumetta::test {

void SpaPlayer::start(GameHarness& game) {
    harness_ = &game;
    harness().launch();
    I5_Height = 44;
    engine::seedRandom(20261227);
}

// The character is set before the scene is created, and a frame runs before the tree is searched.
// A failed search is recorded but does not stop the test, so the result can be null.
Spaview* SpaPlayer::enterSpa(int character) {
    WhichCharacter = character;
    harness().director().replaceScene(Spaview::createScene());
    harness().frames(1);
    spa = harness().findFirst<Spaview>();
    EXPECT_NE(spa, nullptr) << harness().dumpTree();
    return spa;
}

Vec2 SpaPlayer::onScreen(Vec2 layerPoint) const { return spa->convertToWorldSpace(layerPoint); }

// Carries the middle of the node's own space, such as (50, 30) for a size of 100 by 60, through
// its whole transform. The result is already a window point, so tapNode() and downOn() must not
// pass it through onScreen() again.
Vec2 SpaPlayer::centreOf(const engine::Node* node) const {
    const engine::Size size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(Vec2(size.width / 2, size.height / 2));
}

void SpaPlayer::down(Vec2 p) {
    const Vec2 s = onScreen(p);
    harness().touchDown(s.x, s.y);
}

void SpaPlayer::move(Vec2 p) {
    const Vec2 s = onScreen(p);
    harness().touchMove(s.x, s.y);
}

void SpaPlayer::up(Vec2 p) {
    const Vec2 s = onScreen(p);
    harness().touchUp(s.x, s.y);
}

void SpaPlayer::tapAt(Vec2 p) {
    down(p);
    up(p);
}

void SpaPlayer::tapNode(const engine::Node* node) {
    const Vec2 s = centreOf(node);
    harness().tap(s.x, s.y);
}

void SpaPlayer::downOn(const engine::Node* node) {
    const Vec2 s = centreOf(node);
    harness().touchDown(s.x, s.y);
}

void SpaPlayer::turnTo(int page) {
    if (spa->currentPage == page) return;
    for (int taps = 0; taps < 12 && spa->currentPage != page; ++taps)
        tapNode(spa->currentPage < page ? spa->nextArrow : spa->previousArrow);
    EXPECT_EQ(spa->currentPage, page) << "the arrows did not turn (is a touch still down?)";
    // The slices take 0.3 s to slide home after a page change.
    harness().seconds(0.35);
}

// The finger goes to the dot minus the tool's offset: for tool 6, a dot at (300, 500) puts it at
// (340, 350). Dots count from 1, a negative count means the tool's whole table, and 0 moves
// nothing.
void SpaPlayer::rubAllDots(int tool, int count) {
    const bool cream = tool == 16;
    const int dots = count >= 0 ? count : cream ? SpaFaceLayout::kCreamDots : SpaFaceLayout::kMaskDots;
    const Vec2 offset = tool == 2    ? Vec2(0, 100)
                        : tool == 6  ? Vec2(-40, 150)
                        : tool == 13 ? Vec2(-40, 100)
                                     : Vec2(0, 0);
    for (int i = 1; i <= dots; ++i) {
        const Vec2 dot = cream ? SpaFaceLayout::creamDots[i] : SpaFaceLayout::maskDots[i];
        move(dot - offset);
    }
}

void SpaPlayer::rubOn(int tool, int count) {
    downOn(spa->tools[tool]);
    rubAllDots(tool, count);
    up(Vec2(400, 480));
}

void SpaPlayer::laySlice(const engine::Node* plate, Vec2 p) {
    downOn(plate);
    move(p);
    up(p);
}

void SpaPlayer::holdOverFace(Vec2 p, int frames) {
    move(p);
    harness().frames(frames);
}

void SpaPlayer::wipeAllDrops() {
    const Vec2 sweep[] = {{240, 220}, {390, 220}, {240, 370}, {390, 370}, {240, 520}, {390, 520}};
    // SelectedTool falling to 0 is taken as the end of the wiping, so with no tool in hand nothing
    // moves.
    for (int round = 0; round < 400 && spa->SelectedTool != 0; ++round) move(sweep[round % 6]);
}

void SpaPlayer::pluckAllHairs() {
    // In index order each visit plucks the hair it aims at: every lower one is gone already.
    for (int pass = 0; pass < 3 && spa->hairsPlucked < Spaview::kBrowHairs; ++pass) {
        for (int j = 0; j < Spaview::kBrowHairs && spa->SelectedTool == 11; ++j) {
            // Tag 10 marks a plucked hair; skipping it lets a later pass spend its frames on hairs
            // that were missed.
            if (spa->eyebrowHairs[j]->getTag() == 10) continue;
            move(SpaFaceLayout::browHairs[j] - Vec2(30, 190));
            harness().frames(31);
        }
    }
}

void SpaPlayer::waitForVoiceGate() {
    for (int i = 0; i < 400 && !spa->VoiceGateFree(); ++i) harness().frames(1);
}

unsigned SpaPlayer::countEffect(const std::string& file) const {
    const std::vector<std::string> played = harness().effectsPlayed();
    return static_cast<unsigned>(std::count(played.begin(), played.end(), file));
}

bool SpaPlayer::effectStopped(unsigned id) const {
    for (const engine::AudioEvent& e : harness().sounds())
        if (e.kind == engine::AudioEvent::Kind::EffectStop && e.id == id) return true;
    return false;
}

void SpaPlayer::playMaskSteps(int brush, int shower, int towel) {
    const Vec2 face(400, 480);
    rubOn(brush);
    downOn(spa->tools[shower]);
    holdOverFace(Vec2(520, 520), 55);
    up(face);
    downOn(spa->tools[towel]);
    wipeAllDrops();
    up(face);
}

void SpaPlayer::playAllSteps() {
    const Vec2 face(400, 480);
    // Page 1: blue mask, its shower, the towel; page 2: the pink ones.
    playMaskSteps(2, 4, 3);
    turnTo(2);
    playMaskSteps(6, 8, 7);
    // Page 3: steamer, pimples, brows.
    turnTo(3);
    downOn(spa->tools[9]);
    // The steamer needs a hundred move events in a row over the face, so the same point is sent
    // again and again.
    for (int i = 0; i < 100; ++i) move(face);
    up(face);
    downOn(spa->tools[10]);
    for (int k = 1; k <= 8; ++k) move(SpaFaceLayout::pimples[k] + Vec2(35, -185));
    up(face);
    waitForVoiceGate();
    downOn(spa->tools[11]);
    pluckAllHairs();
    up(face);
    // Page 4: green mask, shower, towel.
    turnTo(4);
    playMaskSteps(13, 22, 21);
    // Page 5: both slices on the eyes, their shower, the cream.
    turnTo(5);
    laySlice(spa->plateSliceLeft, Vec2(311, 475));
    laySlice(spa->plateSliceRight, Vec2(485, 475));
    downOn(spa->tools[15]);
    holdOverFace(Vec2(533, 545), 3);
    up(face);
    // The cream is not dragged from the panel: taps pick it, and a separate touch on the face does
    // the rubbing.
    tapNode(spa->tools[16]);
    tapNode(spa->creamTube);
    down(face);
    rubAllDots(16);
    up(face);
    // Page 6: the glow and shine sponges.
    turnTo(6);
    downOn(spa->tools[18]);
    for (int i = 0; i < 100; ++i) move(face);
    up(face);
    downOn(spa->tools[20]);
    for (int i = 0; i < 100; ++i) move(face);
}

}  // namespace lumetta::test
