#pragma once

// The host application's Java classes and the method names that are ours to choose, named once.
namespace host {

constexpr const char* kHostActivity = "com/lumetta/game/AppActivity";
constexpr const char* kHostBridge = "com/lumetta/game/AndroidJNI";
constexpr const char* kEngineActivity = "org/lumetta/engine/EngineActivity";
constexpr const char* kEngineGLView = "org/lumetta/engine/EngineGLSurfaceView";
constexpr const char* kAnalytics = "org/lumetta/engine/GoogleAnalyticsBridge";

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

}  // namespace host
