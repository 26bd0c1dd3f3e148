/*
 * Logs each message box at Info priority, null texts as empty strings, then hands the same two
 * strings to the presenter if one is installed.
 */
#include "engine/platform/MessageBox.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
MessageBoxPresenter& presenter() {
    static MessageBoxPresenter p;
    return p;
}
}  // namespace

void MessageBox(const char* message, const char* title) {
    const std::string m = message ? message : "";
    const std::string t = title ? title : "";
    Log::write(LogPriority::Info, "MessageBox", t + ": " + m);
    if (presenter()) presenter()(m, t);
}

void setMessageBoxPresenter(MessageBoxPresenter p) { presenter() = std::move(p); }

}  // namespace engine
