#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Node;
class ParticleSystem;
class Sprite;
class SpriteBatchNode;
class Touch;
}  // namespace engine

// The hair salon: the character's face, about two hundred separately drawn hair strands rooted at
// the points of the layout table, and a paged panel of twelve tools and twelve colour bottles that
// wash, dry, comb, cut, shave, regrow, restyle and colour the strands under the finger.
//
// The whole screen is built by init(). Every node is owned by this layer (or by a child of it);
// the pointers below never own. The scene has no completion: it is left by its home button (to
// the level map), its next button (to make-up) or the back key (to the level map).
//
// Points: the touch handlers store the touch in this layer's own space (TouchPoint) and every
// tool works on that point, so a banner squeeze of the scene moves neither cuts, nor foam, nor hit
// tests; with the scene unsqueezed this space is the world.
//
// The state is public: the tools, the panel, the face and the tests all read the same fields.
class HairSalon : public engine::Layer {
public:
    // A new scene holding one new hair salon, built completely during the call.
    static engine::Scene* createScene();
    // Autoreleased; null only when the layer's own initialisation fails.
    static HairSalon* create();
    bool init() override;

    // Capacity of the per-strand storage; the strand counts are clamped to kMaxStrands.
    static constexpr int kStrandSlots = 500;
    static constexpr int kMaxStrands = 300;
    static constexpr int kToolSlots = 25;

    // --- entry, exits, sounds (HairSalon.cpp) ---
    void Start_Vocal(float dt = 0.f);
    void Tap_Sound();
    void replaceScene(float dt = 0.f);
    void EnabledKeyBack(float dt = 0.f);
    void onKeyReleased(int keyCode, engine::Event* event) override;

    // --- touch dispatch (HairSalonPanel.cpp) ---
    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);
    void RandomEnable(float dt = 0.f);
    void RandomAppriciation();

    // --- panel (HairSalonPanel.cpp) ---
    void ResetAllFlag();
    void Check_Shadow();

    // --- washing (HairSalonWashing.cpp) ---
    void Shampoo_Method(engine::Vec2 point);
    void Towel_Method(engine::Vec2 point);
    void Shower_Method(engine::Vec2 point);
    void RemoveChildBubble(engine::Node* bubble);
    void RemoveChildDrop(engine::Node* drop);
    void SetPreviousRotation();

    // --- cutting (HairSalonCutting.cpp) ---
    void SccisorMethod(engine::Vec2 point);
    void TrimmerMethod(engine::Vec2 point);
    void RazorMethod(engine::Vec2 point);
    void HairOilMethod(engine::Vec2 point);
    void ParticleGenerator(engine::Sprite* strand, engine::Vec2 point, float cutFraction);
    void RemoveChildSeq(engine::Node* node);

    // --- styling (HairSalonStyling.cpp) ---
    void BlowerMethod(engine::Vec2 point);
    void CombMethod(engine::Vec2 point);
    void StraightMethod(engine::Vec2 point);
    void CurlMethod(engine::Vec2 point);
    void SoftCurlMethod(engine::Vec2 point);
    void ColorMethod(engine::Vec2 point);
    float changingAngleAccordingToCoordinateSystem(engine::Vec2 from, engine::Vec2 to, float angle);

    // --- default hair (HairSalon.cpp) ---
    void SetDefaultHait();

    // --- face and hint (HairSalonFace.cpp) ---
    void Random_Animation(float dt = 0.f);
    void Happy_Animation();
    void Angry_Animation();
    void Sad_Animation();
    void Normal_Animation();
    void funhappySoundON(float dt = 0.f);
    void EyeAnimation(float dt = 0.f);
    void closeEyes(float dt = 0.f);
    void openEyes();
    void ShowHint(float dt = 0.f);
    void ParticleOnHint();

    // --- state ---
    engine::Sprite* HomeButton = nullptr;
    engine::Sprite* NextButton = nullptr;
    engine::Sprite* Background = nullptr;
    engine::Vec2 TouchPoint;
    bool isSoftCurlUsed = false;
    engine::Layer* CharacterLayer = nullptr;
    bool isHappySoundCooldown = false;
    engine::Vec2 DragStartPoint;
    engine::Vec2 LastMovePoint;
    int FrontHairCount = 0;
    int BackHairCount = 0;
    engine::SpriteBatchNode* BubbleBatch = nullptr;
    engine::SpriteBatchNode* WaterBatch = nullptr;
    engine::Sprite* Body = nullptr;
    engine::Sprite* EyeWhite = nullptr;
    engine::Sprite* EyeBrow = nullptr;
    engine::Sprite* EyeLash = nullptr;
    engine::Sprite* EyeLid = nullptr;
    engine::Sprite* EyeLens1 = nullptr;
    engine::Sprite* EyeLens2 = nullptr;
    engine::Sprite* Lips = nullptr;
    engine::Sprite* ShampooHand = nullptr;
    engine::Sprite* TowelOnFace = nullptr;
    engine::Sprite* ShowerHead = nullptr;
    engine::ParticleSystem* ShowerParticle = nullptr;
    engine::ParticleSystem* DryerParticle = nullptr;
    engine::ParticleSystem* MagicParticle = nullptr;
    engine::Sprite* FrontHair[kStrandSlots] = {};
    engine::Sprite* BackHair[kStrandSlots] = {};
    engine::Sprite* ToolPanel = nullptr;
    engine::Sprite* Tool[kToolSlots] = {};
    engine::Sprite* ToolShadow[kToolSlots] = {};
    engine::Sprite* BottleShadow[kToolSlots] = {};
    int SelectedColorR = 0;
    int SelectedColorG = 0;
    int SelectedColorB = 0;
    bool isDragged = false;
    engine::Sprite* ColorBottle[kToolSlots] = {};
    engine::Sprite* ColorBottleBase[kToolSlots] = {};
    int isFrontHairStraight[kStrandSlots] = {};
    int isBackHairStraight[kStrandSlots] = {};
    int BubbleTag = 0;
    int DropTag = 0;
    bool isShampoo = false, isTowel = false, isShower = false, isHairOil = false, isScissor = false, isDryer = false,
         isComb = false, isStraight = false, isCurl = false, isSoftCurl = false, isTrimmer = false, isColor = false,
         isRazor = false;
    bool isLoopSoundReady = false;
    engine::Sprite* TouchProbe = nullptr;
    float FrontPreviousRotation[kMaxStrands] = {};
    float FrontDragRotation[kMaxStrands] = {};
    float BackPreviousRotation[kMaxStrands] = {};
    float BackDragRotation[kMaxStrands] = {};
    engine::Sprite* NextArrow = nullptr;
    engine::Sprite* PrevArrow = nullptr;
    int Page = 0;
    bool isHintEnabled = false;
    engine::Sprite* HintHand = nullptr;
    unsigned LoopEffectId = 0;
    bool isVoiceCooldown = false;
    bool isCombUsed = false, isTrimmerUsed = false, isCurlUsed = false, isColorUsed = false, isShampooUsed = false,
         isTowelUsed = false, isShowerUsed = false, isScissorUsed = false, isStraightUsed = false, isRazorUsed = false,
         isDryerUsed = false, isHairOilUsed = false;

protected:
    HairSalon() = default;

private:
    // Panel helpers: the flag a tool icon selects, and what a page shows.
    bool* ToolFlag(int tool);
    void SelectPageDefault();
    void ShowPage(int page, bool visible);
    void TurnPage(int step);
    void SelectTool(int tool);
    void SelectBottle(int bottle);
    void ParkFollowSprites();
    // Tool-step helpers of the touch-moved dispatcher.
    void FirstUse(bool& used, const char* voice);
    void StartLoopSound(const char* file);
    void StartDryerEffects();
    // The towel's and the comb's turn of a hit strand along the drag.
    void DragRotate(engine::Sprite* strand, float& dragRotation, float previousRotation, engine::Vec2 point);
    // Every live strand under the point, front before back, turns along the drag.
    void DragStrandsUnder(engine::Vec2 point);
    void MakeDrop(engine::Sprite* strand, bool drips);
    void StylePicture(engine::Vec2 point, int style);
    void ShowExpression(const char* eyebrow, const char* lips);
    // The scene's touch point: the touch in this layer's space.
    engine::Vec2 LayerPoint(engine::Touch* touch) const;
};
