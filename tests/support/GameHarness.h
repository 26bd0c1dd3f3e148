#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/host/RecordingHost.h"
#include "engine/storage/StoreEvent.h"
#include "support/EngineHarness.h"

class GameApplication;

namespace engine {
class UserDefault;
}

namespace lumetta::test {

// Boots the game headless as a player's run does: the native start hook (once per process), the
// application object, launch. Every host method the game knows is offered by a recording host
// (remove one with host().remove(...) before launch to make it absent); sounds and store writes
// are recorded; the store lives in the harness's fresh writable directory; the game's globals are
// back at their load values.
class GameHarness : public EngineHarness {
public:
    GameHarness();
    ~GameHarness();

    // Runs the start-up sequence and the first frame (the splash is then running).
    void launch();
    GameApplication& app();

    engine::RecordingHost& host() { return *host_; }
    engine::UserDefault& store();
    const std::vector<engine::StoreEvent>& storeEvents() const { return storeEvents_; }
    // Effects and music asked for since the harness started (or since clearSounds()).
    const std::vector<engine::AudioEvent>& sounds() const;
    // The files of the effects played, in order.
    std::vector<std::string> effectsPlayed() const;
    void clearSounds();
    // Host calls made of the method, with their first argument's text ("" without one).
    std::vector<std::string> hostCallArgs(const std::string& method) const;

    // Host calls (and lookups that missed), store changes and flushes, and scene and transition
    // changes, in the order they happened, as the desktop trace prints them ("host CLASS METHOD
    // SIGNATURE [ARG]", "store set KEY TYPE VALUE", "store flush", "scene NAME",
    // "transition SECONDS NAME").
    const std::vector<std::string>& timeline() const { return timeline_; }
    // Forgets what was recorded so far (timeline, store events, host events, sounds): for tests
    // that seed the store before the part they look at.
    void forgetRecords();

private:
    std::unique_ptr<engine::RecordingHost> host_;
    std::vector<engine::StoreEvent> storeEvents_;
    std::vector<std::string> timeline_;
    int hostListener_ = 0;
};

// Puts every game global back to its value at load (the tables stay loaded).
void ResetGameGlobals();

class GameTest : public ::testing::Test {
protected:
    GameHarness game;
};

}  // namespace lumetta::test
