#pragma once

namespace engine {

// The ways the renderer and its nodes avoid work that changes nothing on screen. All are on by
// default; each can be turned off alone, so a test can show that a frame drawn with it is the
// frame drawn without it.
struct DrawSavings {
    // Sprites leave out the fully transparent margins of their pictures.
    bool trimTransparentMargins = true;
    // A frame clears colour only: nothing draws with depth or stencil.
    bool clearColourOnly = true;
    // Fully opaque pictures drawn without scaling or tint replace what is there instead of
    // blending with it.
    bool skipBlendingWhenOpaque = true;
    // Particle systems build no quads for particles wholly outside the view.
    bool cullParticlesOutsideView = true;
    // Pictures loaded from files give up their CPU pixels once uploaded.
    bool releaseUploadedPixels = true;
    // Upright quads are shortened by what an opaque picture drawn later over them hides across
    // their whole width or height.
    bool leaveOutHiddenParts = true;
    // Pictures shown texel for pixel (upright, unscaled, at whole pixels) are sampled without
    // filtering: the same texels, for less work per pixel.
    bool sampleExactPicturesUnfiltered = true;
    // On a driver that draws on the CPU, the first half screen of a frame is handed to the driver
    // (glFlush) as soon as it is sent, so its threads fill those pixels while the rest of the
    // frame is still being sent, instead of all waiting for the frame's end. Once a frame: each
    // hand-off also makes the driver's threads wait for one another.
    bool handOffFirstPartEarly = true;
    // A render texture shows only the box drawn into since its last clear (with a texel of margin
    // for filtering), and nothing while it holds no paint: the rest of it is transparent.
    bool showOnlyPaintedPartsOfRenderTextures = true;
    // Quads that cannot change the picture are not drawn: fully transparent in colour (opacity
    // 0) under the default program, which multiplies the texel by that colour, with a blend
    // function that keeps the destination for a source of zero.
    bool leaveOutQuadsThatChangeNothing = true;
    // A subtree whose world transform has no area (a zero scale) is not drawn: it would fill no
    // pixel. Its children are still sorted as drawing sorts them.
    bool leaveOutSubtreesWithoutArea = true;

    static DrawSavings none() {
        return DrawSavings{false, false, false, false, false, false, false, false, false, false, false};
    }
};

}  // namespace engine
