#include "support/GameHarness.h"

#include "engine/audio/AudioEngine.h"
#include "engine/host/JavaHost.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"
#include "frame/GameApplication.h"
#include "frame/Globals.h"
#include "frame/HostClasses.h"

namespace lumetta::test {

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
    s.setObserver([this](const engine::StoreEvent& e) { storeEvents_.push_back(e); });
    engine::AudioEngine::getInstance().resetForTesting();
    ResetGameGlobals();
}

GameHarness::~GameHarness() {
    director().reset();
    engine::UserDefault::getInstance().resetForTesting();
    engine::AudioEngine::getInstance().resetForTesting();
}

void GameHarness::launch() {
    if (!engine::Application::getInstance()) nativeAppInit(nullptr);
    app().applicationDidFinishLaunching();
    frames(1);
}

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

void GameHarness::clearSounds() { engine::AudioEngine::getInstance().clearRecordedEvents(); }

std::vector<std::string> GameHarness::hostCallArgs(const std::string& method) const {
    std::vector<std::string> args;
    for (const auto& e : host_->calls())
        if (e.methodName == method) args.push_back(e.args.empty() ? "" : e.args.front().traceText());
    return args;
}

}  // namespace lumetta::test
