#pragma once

#include "engine/platform/Application.h"

namespace lumetta {

// The application object of --demo: stands where the game's would, so the program boots the demo
// exactly as it boots the game. Launch sets the design space (768 x 1024, exact fit) and 1/60 s
// frames and runs the demo scene; going to the background pauses the director and the sound, and
// coming back resumes them. Created once with plain allocation and never deleted, like the game's.
class DemoApplication : public engine::Application {
public:
    DemoApplication() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace lumetta
