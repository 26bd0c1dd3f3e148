// The salon's face and hint: the expressions the face shows by chance, the blink, the eyes
// the shampoo shuts, and the hint: a hand that shows how a tool is dragged over the hair.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "frame/Globals.h"
#include "hairsalon/HairSalon.h"
#include "hairsalon/HairSalonShared.h"

using engine::Node;
using engine::Vec2;
using namespace HairSalonShared;

// ------------------------------------------------------------------------------------------------
// Face and hint

void HairSalon::Random_Animation(float) {
    switch (engine::random32() % 10) {
        case 0: Happy_Animation(); break;
        case 1: Angry_Animation(); break;
        case 2: Sad_Animation(); break;
        default: EyeAnimation(); break;
    }
}

void HairSalon::ShowExpression(const char* eyebrow, const char* lips) {
    EyeBrow->setTexture(CharacterPicture(eyebrow));
    Lips->setTexture(CharacterPicture(lips));
}

void HairSalon::Happy_Animation() {
    ShowExpression("HV_Eyebrow_Happy%d.png", "HV_Lips_Happy%d.png");
    // A giggle one time in three, never twice within 3 s.
    if (engine::random32() % 3 == 1 && !isHappySoundCooldown) {
        isHappySoundCooldown = true;
        scheduleOnce(&HairSalon::funhappySoundON, 3.0f);
        PlayEffect("GIRL EXPRESSION.mp3");
    }
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { Normal_Animation(); }), nullptr));
}

void HairSalon::Angry_Animation() {
    ShowExpression("HV_Eyebrow_Angry%d.png", "HV_Lips_Angry%d.png");
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { Normal_Animation(); }), nullptr));
}

void HairSalon::Sad_Animation() {
    // There is no sad mouth: the sad face borrows the angry lips.
    ShowExpression("HV_Eyebrow_Sad%d.png", "HV_Lips_Angry%d.png");
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { Normal_Animation(); }), nullptr));
}

void HairSalon::Normal_Animation() { ShowExpression("HV_Eyebrow_Normal%d.png", "HV_Lips_Normal%d.png"); }

void HairSalon::funhappySoundON(float) { isHappySoundCooldown = false; }

void HairSalon::EyeAnimation(float) {
    EyeLash->runAction(engine::Sequence::create(engine::DelayTime::create(0.15f), engine::Hide::create(),
                                                engine::DelayTime::create(0.15f), engine::Show::create(), nullptr));
    const std::string open = CharacterPicture("HV_Character_openEye%d.png");
    const std::string closed = CharacterPicture("HV_Character_closeEye%d.png");
    EyeLid->runAction(engine::Animate::create(engine::Animation::create({open, closed, open}, 0.15f)));
}

void HairSalon::closeEyes(float) {
    EyeLash->setVisible(false);
    EyeLid->setTexture(CharacterPicture("HV_Character_closeEye%d.png"));
}

void HairSalon::openEyes() {
    schedule(&HairSalon::Random_Animation, 3.0f);
    EyeLash->setVisible(true);
    EyeLid->setTexture(CharacterPicture("HV_Character_openEye%d.png"));
}

void HairSalon::ShowHint(float) {
    if (!isHintEnabled) return;
    const float posx = POSX(), posy = POSY();
    HintHand->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.001f, Vec2(152 * posx, 499 * posy)),
                                 engine::CallFunc::create([this] { HintHand->setOpacity(255); }),
                                 engine::Blink::create(0.8f, 3), engine::CallFunc::create([this] { ParticleOnHint(); }),
                                 engine::MoveTo::create(1.0f, Vec2(639 * posx, 672 * posy)),
                                 engine::CallFunc::create([this] { ParticleOnHint(); }),
                                 engine::CallFunc::create([this] { HintHand->setOpacity(0); }), nullptr));
}

void HairSalon::ParticleOnHint() {
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create("TapPartical.plist");
    sparkle->setPosition(HintHand->getPosition() + Vec2(0, 50 * POSY()));
    sparkle->setScale(POSX(), POSY());
    addChild(sparkle, 6011);
    // A sparkle is a burst: it removes itself once its last particle has died, and one whose
    // file never stops emitting is stopped after a short burst.
    sparkle->setAutoRemoveOnFinish(true);
    if (sparkle->getDuration() < 0.f) {
        sparkle->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::CallFuncN::create([](Node* n) { static_cast<engine::ParticleSystem*>(n)->stopSystem(); }),
            nullptr));
    }
}
