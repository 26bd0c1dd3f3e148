/*
 * Boots the demo scene in place of the game and passes background and foreground changes on to the
 * director and the audio engine, which hold the paused state.
 */
#include "app/DemoApplication.h"

#include "app/DemoLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

namespace lumetta {

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    director.setAnimationInterval(1.0 / 60.0);
    // DemoLayer places its nodes with its own 768 and 1024 constants, so a change here has to be
    // made there too.
    director.setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    director.runWithScene(DemoLayer::createScene());
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::Director::getInstance().pause();
    engine::AudioEngine::getInstance().pauseAllEffects();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::Director::getInstance().resume();
    engine::AudioEngine::getInstance().resumeAllEffects();
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
}

}  // namespace lumetta
