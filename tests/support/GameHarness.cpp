/*
 * Runs the game inside a test and gathers what it does into records the test can read. The
 * constructor resets the store, audio and globals and hooks callbacks into the store, the host,
 * and the director's scene and transition changes. These callbacks append to one shared timeline,
 * which therefore keeps the order of events across those sources. Sounds stay in the audio
 * engine's own record and are read from there.
 */
#include "support/GameHarness.h"

#include <cstdio>

#include "engine/audio/AudioEngine.h"
#include "engine/host/JavaHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "frame/GameApplication.h"
#include "frame/Globals.h"
#include "frame/HostClasses.h"

namespace lumetta::test {

// Globals outlive a test within one process, so one missing from this list would carry its last
// value into the next test. The values are repeated by hand and must follow the load values.
void ResetGameGlobals() {
    WhichCharacter = 1;
    whichLevel = 0;
    LanguageID = 10;
    isIphone5 = true;
    isIphone = false;
    I5_Height = 0;
    music = 1;
    effects = 1;
    ScalePixels = 100.0f;
    mainTag = 1;
    isMultiLanguagePopupOpen = false;
    isMainScreen = false;
    isLevelScreen = false;
    isLanguageByDevice = false;
    IsShare = false;
    CustomPopManage = false;
    ClearLookState();
}

GameHarness::GameHarness() : host_(new engine::RecordingHost()) {
    for (const host::Method& m : host::kAllMethods) host_->add(m.className, m.name, m.signature);
    engine::UserDefault& s = engine::UserDefault::getInstance();
    s.resetForTesting();
    s.setDirectory(writablePath());
    s.setObserver([this](const engine::StoreEvent& e) {
        storeEvents_.push_back(e);
        timeline_.push_back(engine::formatStoreEvent(e));
    });
    hostListener_ = engine::JavaHost::getInstance().addListener([this](const engine::HostEvent& e) {
        const std::string line = engine::formatHostEvent(e);
        // Events that format to an empty string are left out of the timeline.
        if (!line.empty()) timeline_.push_back(line);
    });
    director().setSceneObserver([this](engine::Scene* scene) {
        timeline_.push_back("scene " + (scene ? scene->getLayerClassName() : std::string("none")));
    });
    director().setTransitionObserver([this](float seconds, engine::Scene* incoming) {
        char duration[32];
        // %g drops trailing zeros, so 0.5f is written as "0.5" and 1.0f as "1".
        std::snprintf(duration, sizeof duration, "%g", seconds);
        timeline_.push_back(std::string("transition ") + duration + " " +
                            (incoming ? incoming->getLayerClassName() : std::string("none")));
    });
    engine::AudioEngine::getInstance().resetForTesting();
    ResetGameGlobals();
}

// The listener captures this, so it is removed while the timeline it writes to still exists.
GameHarness::~GameHarness() {
    engine::JavaHost::getInstance().removeListener(hostListener_);
    director().reset();
    engine::UserDefault::getInstance().resetForTesting();
    engine::AudioEngine::getInstance().resetForTesting();
}

void GameHarness::launch() {
    if (!engine::Application::getInstance()) nativeAppInit(nullptr);
    app().applicationDidFinishLaunching();
    frames(1);
}

// Usable before launch(): it creates the application if needed, but does not start it.
GameApplication& GameHarness::app() {
    if (!engine::Application::getInstance()) nativeAppInit(nullptr);
    return *GameApplication::getGameInstance();
}

engine::UserDefault& GameHarness::store() { return engine::UserDefault::getInstance(); }

const std::vector<engine::AudioEvent>& GameHarness::sounds() const {
    return engine::AudioEngine::getInstance().getRecordedEvents();
}

std::vector<std::string> GameHarness::effectsPlayed() const {
    std::vector<std::string> files;
    for (const auto& e : sounds())
        if (e.kind == engine::AudioEvent::Kind::EffectPlay) files.push_back(e.file);
    return files;
}

void GameHarness::forgetRecords() {
    timeline_.clear();
    storeEvents_.clear();
    host_->clear();
    clearSounds();
}

void GameHarness::clearSounds() { engine::AudioEngine::getInstance().clearRecordedEvents(); }

// Matches by method name alone, whatever the class. Each matching call adds one entry, so calls
// with "a" and then without arguments give {"a", ""}.
std::vector<std::string> GameHarness::hostCallArgs(const std::string& method) const {
    std::vector<std::string> args;
    for (const auto& e : host_->calls())
        if (e.methodName == method) args.push_back(e.args.empty() ? "" : e.args.front().traceText());
    return args;
}

}  // namespace lumetta::test
