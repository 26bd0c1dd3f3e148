#pragma once

#include <string>

namespace engine {
class JavaHost;
}

namespace lumetta {

// The Java host's static methods, with what a desktop can do for each (every class, method and
// signature of Classes/frame/HostClasses.h that the game calls):
//
// - SaveImageToGallery(name): copies the picture of that name from the writable directory into the
//   pictures folder, under the same name, or name-2, name-3, ... when the folder holds one already
//   (a gallery keeps every picture saved). The copy is written whole or not at all (a temporary
//   file renamed into place), so a failed copy leaves nothing in the gallery; it is put in place
//   only under a name still free at that moment, so copies of the program saving at once each
//   keep a picture of their own.
// - SaveImageAndroidJNI(name) (share), showInterstitialAd (ads), showMore / hideMore /
//   mainScreenTrue / mainScreenFalse (cross-promotion), multitouchon / multitouchoff,
//   call_multilang, getInstance, the resume notice and taskbarRemoveCallback: one log line each
//   (tag "DesktopHost") saying what the phone would do. Methods that hand back the activity
//   object return nothing here; the game drops it anyway.
// - setTrackerWithTrackingId(id) and sendScreen(name): one line each, "TIME METHOD VALUE",
//   appended to "analytics.log" in the writable directory.
//
// The writable directory is FileUtils' at the moment of each call, so --data applies. Failures
// (a missing picture, a folder that cannot be made) log one line naming the file and go on; an
// analytics line that cannot go into a data folder already said to be unusable is dropped quietly.
class DesktopHost {
public:
    static constexpr const char* kAnalyticsLogName = "analytics.log";

    // The gallery: a "Lumetta" folder in the pictures folder the desktop names ($XDG_PICTURES_DIR,
    // else XDG_PICTURES_DIR of user-dirs.dirs, read by GLib), else in ~/Pictures.
    static std::string defaultPicturesDir();

    explicit DesktopHost(std::string picturesDir = defaultPicturesDir());

    // Registers every method on the host (replacing methods of the same keys). The methods keep a
    // copy of this object's settings, so the object may go afterwards.
    void registerMethods(engine::JavaHost& host) const;

    // The desktop behaviours, as the methods run them.
    // The path of the copy, or "" when nothing was copied.
    std::string saveToGallery(const std::string& name) const;
    void appendAnalytics(const std::string& method, const std::string& value) const;
    static std::string analyticsLogPath();

    const std::string& picturesDir() const { return picturesDir_; }

private:
    std::string picturesDir_;
};

}  // namespace lumetta
