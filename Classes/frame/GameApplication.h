#pragma once

#include "engine/platform/Application.h"

// The game's application object: created once by the native start hook, never deleted. Runs the
// start-up sequence when launching has finished and follows the app to the background and back.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
    // The splash's pictures, for the design window the launch sets.
    std::vector<std::string> getFirstFramePictures() const override;

    // The device language's index in the language table (13 when it is not listed).
    int getCurrentLanguageID() const;
    // Asks the host for an interstitial ad.
    void ShowFullScreenAd();

    static GameApplication* getGameInstance();
};

// One housekeeping pass over the start-up keys (run twice at launch).
void SpineHousekeepingPass();
