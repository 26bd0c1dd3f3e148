#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Node;
class ParticleSystem;
class RenderTexture;
class Sprite;
class Touch;
}  // namespace engine

// The spa: seventeen scored care steps on the character's face. Three masks are rubbed on and the
// cream rubbed in through render textures, hidden coverage dots count how much a brush has
// covered, showers wash the masks off and leave drops for the towels, and the steamer, sponges,
// pimple remover, tweezer and cucumber slices work under the finger. When every step is done the
// character thanks the player and a burst plays at the top of the screen.
//
// The whole screen is built by init() (Spaview.cpp). The class spans a few files by concern:
// SpaviewPanel.cpp (touch began and ended, page arrows, picking), SpaviewShowers.cpp (the frame
// update, showers and drops), SpaviewPainting.cpp (the move handler, rubs, snapshots, the tool
// sound gate), SpaviewProbes.cpp (towels, steamer, sponges, pimples, brow hairs, slices).
//
// Ownership: every node is owned by its parent in the scene graph and lives as long as the scene;
// the pointers below never own. dragSprite is forgotten whenever it is removed.
//
// Points: the touch handlers store the touch in this layer's own space (touchPoint), so the tall
// screen's squeeze moves none of the hit tests.
//
// The state is public: the tools, the panel, the face and the tests all read the same fields.
class Spaview : public engine::Layer {
public:
    static engine::Scene* createScene();
    // Autoreleased; null only when the layer's own initialisation fails.
    static Spaview* create();
    bool init() override;
    // The frame update: the showers' washing, counted in frames (SpaviewShowers.cpp).
    void update(float dt) override;
    void onKeyReleased(int keyCode, engine::Event* event) override;

    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    static constexpr int kMaskDots = 35;
    static constexpr int kCreamDots = 55;
    static constexpr int kPimples = 8;
    static constexpr int kBrowHairs = 30;
    static constexpr int kDrops = 15;
    static constexpr int kToolSlots = 23;   // tool ids 1..22
    static constexpr int kStepSlots = 117;  // step flags by tool id, slices included
    static constexpr int kPages = 6;
    // The seventeen scored steps, by tool id.
    static const int kScoredSteps[17];

    // --- entry, exits, sounds ---
    void Start_Vocal(float dt = 0.f);
    void Tap_Sound();
    void EnabledKeyBack(float dt = 0.f);

    // --- the character (Spaview.cpp) ---
    void EyeClose();
    void EyeOpen();
    void eyeBlink();
    void ViewComplete();
    // A gated voice clip: played only while `background` runs no action, which then runs 5 s.
    bool PlayVoice(const char* file);
    bool VoiceGateFree() const;

    // --- painting (SpaviewPainting.cpp) ---
    void soundReset(float dt = 0.f);
    void reset();
    void reset2();
    void reset3();
    void reset4();
    void clear();
    void clear2();
    void clear3();
    void clear4();

    // --- showers and drops (SpaviewShowers.cpp) ---
    void Hide_Water_Drops();
    void Show_Water_Drops();

    // --- state: buttons, emitters, the dragged tool ---
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::ParticleSystem* showerSpray = nullptr;
    engine::ParticleSystem* steamParticle = nullptr;
    engine::ParticleSystem* sparkleParticle = nullptr;
    bool leftSlicePlaced = false;
    bool rightSlicePlaced = false;
    engine::Sprite* dragSprite = nullptr;
    engine::Sprite* showerMarker = nullptr;
    engine::Sprite* faceSliceLeft = nullptr;
    engine::Sprite* faceSliceRight = nullptr;
    engine::Vec2 touchPoint;

    // --- face, overlays and dots (index 0 of the 1-based arrays holds nothing) ---
    engine::Sprite* maskDots[kMaskDots + 1] = {};
    engine::Sprite* creamDots[kCreamDots + 1] = {};
    engine::Sprite* background = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* eyeBack = nullptr;
    engine::Sprite* eyeColorLeft = nullptr;
    engine::Sprite* eyeColorRight = nullptr;
    engine::Sprite* eyeLashes = nullptr;
    engine::Sprite* closedEyes = nullptr;
    engine::Sprite* hairTowel = nullptr;
    engine::Sprite* faceMask1 = nullptr;
    engine::Sprite* faceMask2 = nullptr;
    engine::Sprite* faceMask3 = nullptr;
    engine::Sprite* dirtOverlay = nullptr;
    engine::Sprite* spotsOverlay = nullptr;
    engine::Sprite* creamOverlay = nullptr;
    engine::Sprite* pimples[kPimples + 1] = {};
    engine::Sprite* pimpleMarks[kPimples + 1] = {};
    engine::Sprite* eyebrowHairs[kBrowHairs] = {};
    engine::RenderTexture* maskTexture1 = nullptr;
    engine::RenderTexture* maskTexture2 = nullptr;
    engine::RenderTexture* maskTexture3 = nullptr;
    engine::RenderTexture* creamTexture = nullptr;
    engine::Sprite* maskEraser = nullptr;
    engine::Sprite* creamEraser = nullptr;
    engine::Sprite* toolProbe = nullptr;

    // --- panel and hints ---
    engine::Layer* toolPanel = nullptr;
    engine::Sprite* panelPicture = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::Sprite* previousArrow = nullptr;
    engine::Sprite* tools[kToolSlots] = {};
    engine::Sprite* plateSliceLeft = nullptr;
    engine::Sprite* plateSliceRight = nullptr;
    engine::Sprite* creamTube = nullptr;
    engine::Sprite* creamFace = nullptr;
    engine::Sprite* creamTubeHint = nullptr;
    engine::Sprite* hintHand = nullptr;
    engine::Sprite* eyeHintLeft = nullptr;
    engine::Sprite* eyeHintRight = nullptr;
    engine::Sprite* pimpleHints[kPimples + 1] = {};
    engine::Layer* dropLayer = nullptr;
    engine::Sprite* waterDrops[kDrops + 1] = {};
    engine::Vec2 dropStart[kDrops + 1];

    // --- scalars ---
    engine::Vec2 strokeStart;
    engine::Vec2 strokeEnd;
    unsigned toolSoundId = 0;
    int SelectedTool = 0;
    int toolSoundPlaying = 0;
    int currentPage = 0;
    int hairsPlucked = 0;
    // Coverage dots wiped: one count for the masks, one for the cream, so a half-rubbed cream
    // cannot shorten a mask (and the other way round). Both return to 0 at the same resets.
    int cntHiddenDots = 0;
    int cntHiddenCreamDots = 0;
    int dropsLeft = 0;
    bool stepDone[kStepSlots] = {};
    int steamerCount = 0;
    int glowCount = 0;
    int shineCount = 0;
    bool creamRubbing = false;
    int completionShown = 0;
    // The one touch the scene follows; a touch that begins while it lasts is refused.
    bool touchActive = false;
    int activeTouchId = 0;

protected:
    Spaview() = default;

private:
    // Where nodes wait while they are not in use: far outside the window.
    static constexpr engine::Vec2 kFarAway{100000, 100000};

    // --- shared steps ---
    // A design point in this layer's units.
    static engine::Vec2 Scaled(float x, float y);
    // Removes the dragged tool's picture from the scene and forgets it; nothing without one.
    void RemoveDragSprite();
    // "particle 1.mp3" and the step burst at the node's position.
    void StepBurst(engine::Node* at);
    // Puts the tool in hand back on the panel and forgets the drag picture.
    void ToolDrop();
    // Starts the tool sound unless one is still within its time.
    void StartToolSound(const char* file, float seconds);
    // Stops the tool sound and frees its gate.
    void StopToolSound();
    void HoldVoiceGate(float seconds);
    void ResetMaskDots();
    void ResetCreamDots();
    void ResetDotCounts();
    bool AllStepsDone() const;

    // --- panel (SpaviewPanel.cpp) ---
    void PressButtons();
    bool TurnPageByArrows();
    void PageChangeReset(bool hideDropsInside);
    void PickTool(const engine::Vec2& panelPoint);
    void SelectTool(int id);
    void StartDrag(const char* picture, engine::Vec2 offset);
    void PlaceProbe(engine::Vec2 offset, float scale);
    void PickPainting(int id, const char* picture, engine::Sprite* mask, const char* voice,
                      void (Spaview::*snapshot)());
    void PickTowel(int id);
    void PickSlice(int id, engine::Sprite* plate, engine::Sprite* slice, engine::Sprite* other);
    void ReturnSlicesToPlate();
    void FinishTouch();

    // --- showers (SpaviewShowers.cpp) ---
    void PickShower(int id);
    // The shower's picture, spray and hit box at their places from the finger.
    void PlaceShower();
    void WashMask(int shower, engine::Sprite* mask, int maskStep, int towel);
    void WashCucumbers();

    // --- painting (SpaviewPainting.cpp) ---
    void Snapshot(engine::RenderTexture* texture, engine::Sprite* picture, bool cream);
    void ClearTexture(engine::RenderTexture* texture);
    // Every texture back to clear and every mask hidden, as a page change or a finished wash leaves them.
    void ClearPaintings();
    void Rub(int tool);
    void CompletePainting(int tool);

    // --- probing tools (SpaviewProbes.cpp) ---
    void MoveTowel(int towel);
    void MoveShower();
    void MoveHeldTool(int tool);
    void MovePimpleRemover();
    void MoveTweezer();
    void MoveSlice(int id, engine::Sprite* slice);

    engine::Vec2 LayerPoint(engine::Touch* touch) const;
};
