#pragma once

// The host application's Java classes and the method names that are ours to choose, named once.
namespace host {

constexpr const char* kHostActivity = "com/lumetta/game/AppActivity";
constexpr const char* kHostBridge = "com/lumetta/game/AndroidJNI";
constexpr const char* kEngineActivity = "org/lumetta/engine/EngineActivity";
constexpr const char* kEngineGLView = "org/lumetta/engine/EngineGLSurfaceView";
constexpr const char* kAnalytics = "org/lumetta/engine/GoogleAnalyticsBridge";

// The host bridge's natives are exported under the JNI name of kHostBridge: "Java_", the class
// path with '/' as '_', '_' and the method name. Kept beside kHostBridge and checked against it.
#define LUMETTA_HOST_BRIDGE_NATIVE(method) Java_com_lumetta_game_AndroidJNI_##method

// The host activity's promotion calls hand back the activity object, which the game drops.
constexpr const char* kReturnsActivity = "()Lcom/lumetta/game/AppActivity;";
constexpr const char* kTakesString = "(Ljava/lang/String;)V";
constexpr const char* kNoArguments = "()V";

// The resume notice after a language change.
constexpr const char* kResumeMethod = "hostResumeCallback";

// Every static host method the game may call, for hosts that offer them all.
struct Method {
    const char* className;
    const char* name;
    const char* signature;
};
constexpr Method kAllMethods[] = {
    {kHostActivity, "showMore", kReturnsActivity},
    {kHostActivity, "hideMore", kReturnsActivity},
    {kHostActivity, "mainScreenTrue", kReturnsActivity},
    {kHostActivity, "mainScreenFalse", kReturnsActivity},
    {kHostActivity, "getInstance", kReturnsActivity},
    {kHostActivity, "call_multilang", kTakesString},
    {kHostBridge, "SaveImageAndroidJNI", kTakesString},
    {kHostBridge, "SaveImageToGallery", kTakesString},
    {kHostBridge, kResumeMethod, kNoArguments},
    {kHostBridge, "taskbarRemoveCallback", kNoArguments},
    {kEngineActivity, "showInterstitialAd", kNoArguments},
    {kEngineGLView, "multitouchon", kNoArguments},
    {kEngineGLView, "multitouchoff", kNoArguments},
    {kAnalytics, "setTrackerWithTrackingId", kTakesString},
    {kAnalytics, "sendScreen", kTakesString},
};

namespace detail {
#define LUMETTA_HOST_STRINGIFY2(x) #x
#define LUMETTA_HOST_STRINGIFY(x) LUMETTA_HOST_STRINGIFY2(x)
// Whether `exported` is "Java_" + the class path mangled by the JNI rule + "_" + "probe".
constexpr bool isJniExportOf(const char* classPath, const char* exported) {
    const char* prefix = "Java_";
    for (; *prefix; ++prefix, ++exported)
        if (*exported != *prefix) return false;
    for (; *classPath; ++classPath) {
        if (*classPath == '/') {
            if (*exported++ != '_') return false;
        } else if (*classPath == '_') {
            if (*exported++ != '_' || *exported++ != '1') return false;
        } else if (*exported++ != *classPath) {
            return false;
        }
    }
    const char* tail = "_probe";
    for (; *tail; ++tail, ++exported)
        if (*exported != *tail) return false;
    return *exported == '\0';
}
static_assert(isJniExportOf(kHostBridge, LUMETTA_HOST_STRINGIFY(LUMETTA_HOST_BRIDGE_NATIVE(probe))),
              "LUMETTA_HOST_BRIDGE_NATIVE must spell the JNI export prefix of kHostBridge");
}  // namespace detail

}  // namespace host
