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

}  // namespace host
