/*
 * Carries calls in both directions between the game and the Java host. Most outgoing wrappers pick
 * a class, method and signature and end in CallStatic. Incoming natives queue their work on the
 * engine's thread, where it touches ScalePixels, the running scene and the stored settings.
 * RegisterNatives offers the same natives by name, with their arguments as strings.
 */
#include "frame/demoClass.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "engine/actions/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/host/JavaHost.h"
#include "engine/host/NativeRegistry.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "frame/GameApplication.h"
#include "frame/Globals.h"
#include "frame/HostClasses.h"

// The result tells whether the method was found, not how the call went. The signature must fit the
// argument: one string when text is given, none otherwise.
bool demoClass::CallStatic(const char* className, const char* method, const char* signature, const std::string* text) {
    engine::JavaHost& host = engine::JavaHost::getInstance();
    engine::JavaMethod found = host.findStaticMethod(className, method, signature);
    if (!found) return false;
    if (text) {
        // The host string is made only after the lookup succeeded, so the early return has nothing
        // to release.
        engine::JavaString argument = host.newString(*text);
        host.callStaticMethod(found, {engine::JavaValue(argument)});
        host.releaseString(argument);
    } else {
        host.callStaticMethod(found);
    }
    return true;
}

void demoClass::QIROPromotion_ShowMoreButton() { CallStatic(host::kHostActivity, "showMore", host::kReturnsActivity); }

void demoClass::QIROPromotion_HideMoreButton() { CallStatic(host::kHostActivity, "hideMore", host::kReturnsActivity); }

void demoClass::QIROPromotion_ShowHomeScreenPopup(bool allow) {
    // The flag selects one of two host methods instead of travelling as an argument.
    CallStatic(host::kHostActivity, allow ? "mainScreenTrue" : "mainScreenFalse", host::kReturnsActivity);
}

void demoClass::getInstance() { CallStatic(host::kHostActivity, "getInstance", host::kReturnsActivity); }

void demoClass::My_LanguageCodeIs(int index) {
    char text[16];
    // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes suffice.
    std::snprintf(text, sizeof text, "%d", index);
    const std::string argument(text);
    CallStatic(host::kHostActivity, "call_multilang", host::kTakesString, &argument);
}

void demoClass::ShowFullScreenAd() {
    if (auto* app = GameApplication::getGameInstance()) app->ShowFullScreenAd();
}

void demoClass::setMultiTouchOn(bool on) {
    CallStatic(host::kEngineGLView, on ? "multitouchon" : "multitouchoff", host::kNoArguments);
}

void demoClass::Open_Share_Sheet() {
    const std::string name("Image_Save.png");
    CallStatic(host::kHostBridge, "SaveImageAndroidJNI", host::kTakesString, &name);
}

void demoClass::saveToGallry(std::string name) {
    // name is this function's own copy, so the pointer holds for the whole call.
    CallStatic(host::kHostBridge, "SaveImageToGallery", host::kTakesString, &name);
}

void demoClass::hostResumeCallback() { CallStatic(host::kHostBridge, host::kResumeMethod, host::kNoArguments); }

void demoClass::ScaleMyView_Global() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    engine::UserDefault& store = engine::UserDefault::getInstance();
    // The banner sits at the bottom unless the host says otherwise; the top stays put.
    const bool bottom = store.getBoolForKey("Ad_Gravity_Bottom", false);
    scene->setAnchorPoint(bottom ? engine::Vec2(0.5f, 1.0f) : engine::Vec2(0.5f, 0.0f));
    // ScalePixels is a percentage: 90 gives a scale of 0.9.
    const float s = ScalePixels / 100.f;
    ENGINE_LOGD("demoClass", "Scale : %f", s);
    // A repeated notice for a scale already reached starts no action and writes nothing. One that
    // arrives while the scale is still moving starts the squeeze again.
    if (scene->getScaleY() != s) {
        // The animation starts from full height each time, so going from 0.9 to 0.8 jumps to 1
        // first.
        scene->setScaleY(1.0f);
        scene->runAction(engine::ScaleTo::create(0.5f, 1.0f, s));
        store.setFloatForKey("Scale_Ratio", s);
        store.flush();
    }
}

// For example, " -12px" gives -12, and "px" gives 0.
int ParseBannerNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // Reads the sign and steps past it in one go; a second sign ends the number, so "--5" gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    // The cast matters because isdigit is undefined for negative char values other than EOF.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at each digit keeps the next multiplication far inside long long. The cap is
        // 2147483648, one above INT_MAX, so that -2147483648 still comes out exactly.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    // Catches the positive cap: "2147483648" becomes 2147483647.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

namespace {

void onEngineThread(std::function<void()> work) {
    engine::Director::getInstance().performInEngineThread(std::move(work));
}

}  // namespace

extern "C" void LUMETTA_HOST_BRIDGE_NATIVE(ScaleMyView)(void*, void*, const char* n) {
    // Copied before queueing, because the work may run after the caller's buffer is gone. Null
    // becomes empty text, which parses as 0.
    const std::string text = n ? n : "";
    onEngineThread([text] {
        const int v = ParseBannerNumber(text);
        // Computed in floating point: v + 1 cannot overflow there.
        ScalePixels = static_cast<float>(static_cast<double>(v) + 1.0);
        // ScalePixels is already stored at this point, so the value is kept even when there is no
        // scene to squeeze and the host is called instead.
        if (engine::Director::getInstance().getRunningScene()) {
            demoClass::ScaleMyView_Global();
        } else {
            demoClass::CallStatic(host::kHostBridge, "taskbarRemoveCallback", host::kNoArguments);
        }
        ENGINE_LOGD("demoClass", "%d View Scale", v);
    });
}

extern "C" void LUMETTA_HOST_BRIDGE_NATIVE(CamaraCallback)(void*, void*) {
    onEngineThread([] {
        engine::Director::getInstance().resume();
        ENGINE_LOGD("demoClass", "camara final redirect");
        ENGINE_LOGD("demoClass", "IMAGE CAPTURED");
    });
}

extern "C" void LUMETTA_HOST_BRIDGE_NATIVE(saveShareCallback)(void*, void*) {
    onEngineThread([] { ENGINE_LOGD("demoClass", "Sharing Done"); });
}

extern "C" void LUMETTA_HOST_BRIDGE_NATIVE(isAdColonyAdAvailable)(void*, void*) {
    onEngineThread([] {
        engine::MessageBox("AdColony ad Available", "AdColony ad Available");
        // Stays set across runs until AdColonyVideoShown clears it; both write the same key and
        // flush at once.
        engine::UserDefault::getInstance().setBoolForKey("isAdColonyAdAvailable", true);
        engine::UserDefault::getInstance().flush();
    });
}

extern "C" void LUMETTA_HOST_BRIDGE_NATIVE(AdColonyVideoShown)(void*, void*) {
    onEngineThread([] {
        engine::MessageBox("AdColony Video Compelte", "AdColony Video Compelte");
        engine::UserDefault::getInstance().setBoolForKey("isAdColonyAdAvailable", false);
        engine::UserDefault::getInstance().flush();
    });
}

void demoClass::RegisterNatives() {
    engine::NativeRegistry& natives = engine::NativeRegistry::getInstance();
    natives.registerNative(host::kHostBridge, "ScaleMyView", [](const std::vector<std::string>& args) {
        // The c_str pointer lives only as long as args, which is enough since the native copies
        // the text before it returns. A call without arguments passes "".
        LUMETTA_HOST_BRIDGE_NATIVE(ScaleMyView)(nullptr, nullptr, args.empty() ? "" : args[0].c_str());
    });
    natives.registerNative(host::kHostBridge, "CamaraCallback", [](const std::vector<std::string>&) {
        // The natives leave both JNI parameters unnamed and unused, so null will do for them.
        LUMETTA_HOST_BRIDGE_NATIVE(CamaraCallback)(nullptr, nullptr);
    });
    natives.registerNative(host::kHostBridge, "saveShareCallback", [](const std::vector<std::string>&) {
        LUMETTA_HOST_BRIDGE_NATIVE(saveShareCallback)(nullptr, nullptr);
    });
    natives.registerNative(host::kHostBridge, "isAdColonyAdAvailable", [](const std::vector<std::string>&) {
        LUMETTA_HOST_BRIDGE_NATIVE(isAdColonyAdAvailable)(nullptr, nullptr);
    });
    natives.registerNative(host::kHostBridge, "AdColonyVideoShown", [](const std::vector<std::string>&) {
        LUMETTA_HOST_BRIDGE_NATIVE(AdColonyVideoShown)(nullptr, nullptr);
    });
}
