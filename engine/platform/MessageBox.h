#pragma once

#include <functional>
#include <string>

namespace engine {

// Shows a message box to the player. Every box is logged (tag "MessageBox"); the desktop program
// may install a presenter that really shows it. Headless runs only log.
void MessageBox(const char* message, const char* title);

using MessageBoxPresenter = std::function<void(const std::string& message, const std::string& title)>;
void setMessageBoxPresenter(MessageBoxPresenter presenter);

}  // namespace engine
