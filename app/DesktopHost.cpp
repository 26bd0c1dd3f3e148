#include "app/DesktopHost.h"

#include <glib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/host/JavaHost.h"
#include "engine/storage/FileUtils.h"
#include "frame/HostClasses.h"

namespace lumetta {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "DesktopHost";
constexpr const char* kGalleryFolder = "Lumetta";  // in the desktop's pictures folder

using Args = std::vector<engine::JavaValue>;

// A call without arguments yields "", which sends a gallery save into its no-name branch instead
// of reading past the end of the list.
std::string firstText(const Args& args) { return args.empty() ? "" : args[0].stringValue(); }

// A method that only says what the phone would do.
engine::JavaHost::Method logs(std::string text) {
    // The text is captured by value because the returned function outlives this call and its
    // parameter.
    return [text](const Args&) {
        engine::Log::write(engine::LogPriority::Info, kTag, text);
        return engine::JavaValue();
    };
}

// The same, with the method's text argument after the words.
engine::JavaHost::Method logsWithText(std::string text) {
    // The words are fixed at registration, the argument is read at each call: "fr" passed to
    // call_multilang logs "language reported to the host: fr".
    return [text](const Args& args) {
        engine::Log::write(engine::LogPriority::Info, kTag, text + firstText(args));
        return engine::JavaValue();
    };
}

// The gallery names of a picture: the name itself, then stem-2.ext, stem-3.ext, ...; "" past the
// last copy a gallery keeps of one name.
std::string copyName(const fs::path& folder, const std::string& name, int n) {
    constexpr int kMostCopies = 100000;
    if (n == 0) return (folder / name).string();
    if (n >= kMostCopies) return "";
    const fs::path plain(name);
    return (folder / (plain.stem().string() + "-" + std::to_string(n + 1) + plain.extension().string())).string();
}

// One spelling of a folder's path: no "." or "..", no separator at the end.
std::string plainFolder(const std::string& dir) {
    std::string plain = fs::path(dir).lexically_normal().string();
    while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
    return plain;
}

}  // namespace

std::string DesktopHost::defaultPicturesDir() {
    const char* home = std::getenv("HOME");
    const std::string homeDir = home && *home ? home : "/tmp";
    std::string pictures;
    if (const char* named = std::getenv("XDG_PICTURES_DIR"); named && *named) {
        pictures = named;
    } else if (const char* desktops = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES)) {
        // user-dirs.dirs names home itself for a folder the user switched off.
        if (plainFolder(desktops) != plainFolder(homeDir)) pictures = desktops;
    }
    if (pictures.empty()) pictures = homeDir + "/Pictures";
    return (fs::path(pictures) / kGalleryFolder).string();
}

DesktopHost::DesktopHost(std::string picturesDir) : picturesDir_(std::move(picturesDir)) {}

std::string DesktopHost::analyticsLogPath() {
    // Joined without a separator, so the writable path has to end in one.
    return engine::FileUtils::getInstance().getWritablePath() + kAnalyticsLogName;
}

std::string DesktopHost::saveToGallery(const std::string& name) const {
    if (name.empty()) {
        ENGINE_LOGE(kTag, "save to gallery: no picture name given; nothing saved");
        return "";
    }
    const fs::path source =
        name[0] == '/' ? fs::path(name) : fs::path(engine::FileUtils::getInstance().getWritablePath() + name);
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
        ENGINE_LOGE(kTag, "save to gallery: %s does not exist; nothing saved", source.c_str());
        return "";
    }
    const fs::path folder(picturesDir_);
    fs::create_directories(folder, error);
    if (error) {
        ENGINE_LOGE(kTag, "save to gallery: cannot make the folder %s (%s); %s not saved", folder.c_str(),
                    error.message().c_str(), source.c_str());
        return "";
    }
    std::string bytes;
    // By its absolute path: a relative name would be looked up among the resource folders.
    if (!engine::FileUtils::getInstance().getContents(fs::absolute(source, error).string(), bytes)) {
        ENGINE_LOGE(kTag, "save to gallery: cannot read %s; nothing saved", source.c_str());
        return "";
    }
    // Through a temporary file beside it, put in place under the first name still free at that
    // moment: a full disk or a kill during the copy leaves no part of a picture in the gallery,
    // and another copy of the game saving at once never has its picture replaced by this one.
    const std::string picture = source.filename().string();
    const std::string target =
        engine::FileUtils::writeNewFileAtomically([&](int n) { return copyName(folder, picture, n); }, bytes);
    if (target.empty()) {
        ENGINE_LOGE(kTag, "save to gallery: %s was not copied to %s", source.c_str(),
                    copyName(folder, picture, 0).c_str());
        return "";
    }
    ENGINE_LOGI(kTag, "saved %s to the gallery as %s", source.c_str(), target.c_str());
    return target;
}

void DesktopHost::appendAnalytics(const std::string& method, const std::string& value) const {
    const std::string path = analyticsLogPath();
    std::ofstream log(path, std::ios::app);
    if (!log) {
        // A data folder found unusable was said at start.
        if (!engine::FileUtils::getInstance().isInUnusableWritablePath(path))
            ENGINE_LOGE(kTag, "analytics: cannot append to %s; %s %s dropped", path.c_str(), method.c_str(),
                        value.c_str());
        return;
    }
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    log << stamp << ' ' << method << ' ' << value << '\n';
}

void DesktopHost::registerMethods(engine::JavaHost& host) const {
    const DesktopHost self = *this;
    auto add = [&host](const char* className, const char* method, const char* signature,
                       engine::JavaHost::Method body) {
        host.registerStaticMethod(className, method, signature, std::move(body));
    };

    // The host activity: cross-promotion, the language report and the activity itself.
    add(host::kHostActivity, "getInstance", host::kReturnsActivity,
        logs("getInstance: the host activity answers (a desktop has no activity object to hand back)"));
    add(host::kHostActivity, "showMore", host::kReturnsActivity,
        logs("cross-promotion: the more-games button would show"));
    add(host::kHostActivity, "hideMore", host::kReturnsActivity,
        logs("cross-promotion: the more-games button would hide"));
    add(host::kHostActivity, "mainScreenTrue", host::kReturnsActivity,
        logs("cross-promotion: the home-screen popup is allowed"));
    add(host::kHostActivity, "mainScreenFalse", host::kReturnsActivity,
        logs("cross-promotion: the home-screen popup is not allowed"));
    add(host::kHostActivity, "call_multilang", host::kTakesString, logsWithText("language reported to the host: "));

    // The host bridge: share, gallery, the resume notice, the banner's room.
    add(host::kHostBridge, "SaveImageAndroidJNI", host::kTakesString, [](const Args& args) {
        const std::string name = firstText(args);
        ENGINE_LOGI(kTag, "share sheet for %s (no share sheet on a desktop: the picture stays at %s%s)", name.c_str(),
                    engine::FileUtils::getInstance().getWritablePath().c_str(), name.c_str());
        return engine::JavaValue();
    });
    add(host::kHostBridge, "SaveImageToGallery", host::kTakesString, [self](const Args& args) {
        self.saveToGallery(firstText(args));
        return engine::JavaValue();
    });
    add(host::kHostBridge, host::kResumeMethod, host::kNoArguments,
        logs("resume notice: the game came back after a language change"));
    add(host::kHostBridge, "taskbarRemoveCallback", host::kNoArguments,
        logs("banner room released (a desktop shows no banner)"));

    // The engine's activity and GL view.
    add(host::kEngineActivity, "showInterstitialAd", host::kNoArguments,
        logs("interstitial ad asked for (a desktop shows no ads)"));
    add(host::kEngineGLView, "multitouchon", host::kNoArguments, logs("multi-touch on (the mouse is one finger)"));
    add(host::kEngineGLView, "multitouchoff", host::kNoArguments, logs("multi-touch off (the mouse is one finger)"));

    // Analytics.
    add(host::kAnalytics, "setTrackerWithTrackingId", host::kTakesString, [self](const Args& args) {
        self.appendAnalytics("setTrackerWithTrackingId", firstText(args));
        return engine::JavaValue();
    });
    add(host::kAnalytics, "sendScreen", host::kTakesString, [self](const Args& args) {
        self.appendAnalytics("sendScreen", firstText(args));
        return engine::JavaValue();
    });
}

}  // namespace lumetta
