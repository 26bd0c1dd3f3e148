#include "frame/GameApplication.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "frame/Globals.h"
#include "frame/GoogleAnalytics.h"
#include "frame/HostClasses.h"
#include "frame/LanguageTable.h"
#include "frame/demoClass.h"
#include "hairsalon/HairSalonViewConfig.h"
#include "menus/SplashActivity.h"

namespace {

// The decimal keys in [1000, bound] that the store holds, in increasing order.
std::vector<long long> storedDecimalKeys(engine::UserDefault& store, long long bound) {
    std::vector<long long> keys;
    for (const std::string& key : store.getKeys()) {
        if (key.empty() || key.size() > 10 || key[0] == '0') continue;
        if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        long long n = std::strtoll(key.c_str(), nullptr, 10);
        if (n >= 1000 && n <= bound) keys.push_back(n);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void clearFlag(engine::UserDefault& store, const std::string& name) {
    // Built by concatenation: stored text never becomes a format string.
    store.setBoolForKey("SpineDataFlag_" + name, false);
    store.flush();
}

}  // namespace

void SpineHousekeepingPass() {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    // The bound cannot change during the pass (only "SpineDataFlag_" keys are written), so it is
    // read once. The counter is 64-bit: a bound of INT_MAX ends instead of wrapping round.
    const long long bound = store.getIntegerForKey("SpineResetData", 0);
    // Every absent number reads as "" and clears the same "SpineDataFlag_" key, so a run of absent
    // numbers is one write: the store ends exactly as a visit of each number would leave it,
    // without a store with a huge bound stalling the launch.
    const std::vector<long long> present = storedDecimalKeys(store, bound);
    std::size_t next = 0;
    for (long long i = 1000; i <= bound;) {
        if (next < present.size() && present[next] == i) {
            clearFlag(store, store.getStringForKey(std::to_string(i), ""));
            ++next;
            ++i;
        } else {
            clearFlag(store, "");
            i = next < present.size() ? present[next] : bound + 1;
        }
    }
    store.setIntegerForKey("SpineIndex", 1);
    store.flush();
    store.setBoolForKey("IsAppOpenFirsTime_Spine", false);
    store.flush();
    store.setIntegerForKey("SpineResetData", 1000);
    store.flush();
}

GameApplication* GameApplication::getGameInstance() {
    return dynamic_cast<GameApplication*>(engine::Application::getInstance());
}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttributes attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    if (!director.getOpenGLView()) director.setOpenGLView(engine::GLView::create("AndroidSampleProject"));

    LanguageID = kEnglishLanguageID;
    demoClass::My_LanguageCodeIs(kEnglishLanguageID);

    SpineHousekeepingPass();
    LoadLanguageTable();
    SpineHousekeepingPass();

    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setFloatForKey("AdScaleRatio", 1.0f);
    store.flush();
    store.setFloatForKey("Scale_Ratio", 1.0f);
    store.flush();
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    store.flush();

    GoogleAnalytics::setTrackerWithTrackingId(AnalyticsPropertyId());

    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60);
    director.getOpenGLView()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);

    HairSalonViewConfig::Initialize();
    engine::FileUtils::getInstance().addSearchPath("Resources");

    director.runWithScene(SplashActivity::createScene());
    return true;
}

std::vector<std::string> GameApplication::getFirstFramePictures() const {
    return SplashActivity::picturesFor(engine::Size(768, 1024));
}

void GameApplication::applicationDidEnterBackground() {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setBoolForKey("isResumeOnLangChange", false);
    store.flush();
    engine::Director::getInstance().pause();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    if (!store.getBoolForKey("isResumeOnLangChange", false)) {
        store.setBoolForKey("isResumeOnLangChange", true);
        store.flush();
    } else {
        store.setBoolForKey("isResumeOnLangChange", false);
        store.flush();
        demoClass::hostResumeCallback();
    }
    ENGINE_LOGD("GameApplication", "applicationWillEnterForeground: back in the foreground");
    engine::Director::getInstance().resume();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
}

int GameApplication::getCurrentLanguageID() const { return LanguageIndexOfCode(getCurrentLanguageCode()); }

void GameApplication::ShowFullScreenAd() {
    demoClass::CallStatic(host::kEngineActivity, "showInterstitialAd", host::kNoArguments);
}

// The native start hook: the platform layer's way into the game.
extern "C" void nativeAppInit(void* /*hostEnv*/) {
    ENGINE_LOGD("main", "nativeAppInit");
    demoClass::RegisterNatives();
    new GameApplication();  // held by the engine as the running application, never deleted
}
