/*
 * Reaches tools and thumbnails by tapping the scene's own arrows and icons, turning pages one step
 * at a time. Showing a thumbnail picks its category's tool unless mainTag already names it, then
 * turns to the page that holds it.
 */
#include "styling/MakeUpTest.h"

#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "styling/MakeUp.h"

namespace lumetta::test {

void MakeUpTest::turnToolPage(int page) {
    while (scene->toolPage != page) {
        tapOn(page > scene->toolPage ? scene->toolNextArrow : scene->toolPrevArrow);
        game.seconds(0.45);
    }
}

void MakeUpTest::pickTool(int tool) {
    // Indexed by tool from 1; entry 0 is filler.
    static const int kPage[13] = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
    turnToolPage(kPage[tool]);
    tapOn(scene->toolIcon[tool]);
}

void MakeUpTest::showThumb(int c, int k) {
    if (mainTag != c) pickTool(c);
    // Thumbnail 7 is on page (7 - 1) / 3 = 2 in category 1, but on page 6 / 5 = 1 in category 2.
    const int perPage = (c == 1 || c == 11) ? 3 : 5;
    turnSubPage((k - 1) / perPage);
}

void MakeUpTest::tapThumb(int c, int k) {
    showThumb(c, k);
    tapOn(scene->thumb[c][k]);
}

void MakeUpTest::waitOutVoiceGate() { game.seconds(2.05); }

}  // namespace lumetta::test
