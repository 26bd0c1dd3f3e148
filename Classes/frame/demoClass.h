#pragma once

#include <string>

#include "frame/HostClasses.h"

// The bridge to the Java host: static calls only. Each looks its host method up by class, name
// and signature and is skipped silently when the host has no such method.
class demoClass {
public:
    demoClass() = delete;

    static void QIROPromotion_ShowMoreButton();
    static void QIROPromotion_HideMoreButton();
    static void QIROPromotion_ShowHomeScreenPopup(bool allow);
    static void getInstance();
    static void My_LanguageCodeIs(int index);
    static void ShowFullScreenAd();
    static void setMultiTouchOn(bool on);
    static void Open_Share_Sheet();
    static void saveToGallry(std::string name);
    static void hostResumeCallback();
    // The banner squeeze of the running scene to ScalePixels percent, towards its top edge.
    static void ScaleMyView_Global();

    // Registers the natives the host calls (the banner room, the camera's return, the end of
    // sharing, the video-ad notices) with the engine's native registry.
    static void RegisterNatives();

    // Calls a static host method with optional text argument; skipped when absent. Shared with
    // the analytics bridge and the application object.
    static bool CallStatic(const char* className, const char* method, const char* signature,
                           const std::string* text = nullptr);
};

// Parses the banner notice's number: leading blanks and one sign, then digits up to the first
// other character; 0 without digits. Saturates at the int range instead of overflowing.
int ParseBannerNumber(const std::string& text);

// The host bridge's natives, under their JNI export names. The host calls them on its own
// thread; each hands its work to the engine's thread.
extern "C" {
void LUMETTA_HOST_BRIDGE_NATIVE(ScaleMyView)(void* env, void* clazz, const char* n);
void LUMETTA_HOST_BRIDGE_NATIVE(CamaraCallback)(void* env, void* clazz);
void LUMETTA_HOST_BRIDGE_NATIVE(saveShareCallback)(void* env, void* clazz);
void LUMETTA_HOST_BRIDGE_NATIVE(isAdColonyAdAvailable)(void* env, void* clazz);
void LUMETTA_HOST_BRIDGE_NATIVE(AdColonyVideoShown)(void* env, void* clazz);
}
