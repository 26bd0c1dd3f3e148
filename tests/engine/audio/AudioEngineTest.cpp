/*
 * Plays sounds by name through the shared AudioEngine on a silent backend and checks the outcome
 * from two sides: the events the engine records and the state the backend holds. Each test begins
 * with a reset engine and a scratch resource root, so ids restart at 1 and file names resolve to
 * the little files written in SetUp. The engine and FileUtils are process-wide, which is why the
 * fixture resets the one and restores the search paths of the other after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "support/ScratchDir.h"

using engine::AudioEngine;
using engine::AudioEvent;
using engine::SilentAudioBackend;

namespace {

// Sound files in a scratch resource root; the silent backend never decodes them.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the root changes; afterwards the list would already name the scratch
        // directory and TearDown would restore that.
        saved_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setResourceRoot(dir.path());
        dir.write("Other button.mp3", "not really mp3, but not empty");
        dir.write("scissor.mp3", "x");
        dir.write("IT'S TIME FOR THE HAIR TREATMENT.mp3", "x");
        dir.write("main screen.mp3", "x");
        // Zero bytes long: the file exists, yet a request for it must count as not found. The
        // one-byte files above do count as found.
        dir.write("silence.mp3", "");
        audio.resetForTesting();
        // The cast relies on the reset leaving a SilentAudioBackend in place. The pointer does not
        // own it, so a test that swaps the backend has to stop using `silent` afterwards.
        silent = &static_cast<SilentAudioBackend&>(audio.getBackend());
    }
    void TearDown() override {
        audio.resetForTesting();
        auto& files = engine::FileUtils::getInstance();
        // The first search path is the resource root and goes back through its own setter; the
        // rest follow from index 1 in their old order. front() needs at least one saved path.
        files.setResourceRoot(saved_.front());
        for (std::size_t i = 1; i < saved_.size(); ++i) files.addSearchPath(saved_[i]);
    }

    std::vector<std::string> recordedLines() const {
        std::vector<std::string> lines;
        for (const auto& e : audio.getRecordedEvents()) lines.push_back(engine::formatAudioEvent(e));
        return lines;
    }

    // Destroyed only after TearDown has run, so the scratch files outlast the time the resource
    // root points at them.
    testsupport::ScratchDir dir;
    AudioEngine& audio = AudioEngine::getInstance();
    SilentAudioBackend* silent = nullptr;

private:
    std::vector<std::string> saved_;
};

}  // namespace

TEST_F(AudioEngineTest, IdsStartAtOneAndAreNeverReusedWhateverHappens) {
    std::vector<unsigned> ids;
    ids.push_back(audio.playEffect("Other button.mp3"));
    ids.push_back(audio.playEffect("scissor.mp3", true));
    audio.stopEffect(ids.back());
    // A name with no file and, below, an empty name each use up an id, so these are 3 and 4
    // although nothing plays.
    ids.push_back(audio.playEffect("no such sound.mp3"));
    audio.stopAllEffects();
    ids.push_back(audio.playEffect(""));
    // Swapping the backend must not restart the count, because the engine hands out the ids: the
    // next one is 5.
    audio.setBackend(std::make_unique<SilentAudioBackend>());
    ids.push_back(audio.playEffect("scissor.mp3", true));
    EXPECT_EQ(ids, (std::vector<unsigned>{1, 2, 3, 4, 5}));
}

TEST_F(AudioEngineTest, StoppingAnUnknownOrFinishedIdTouchesNoOtherEffect) {
    unsigned cutting = audio.playEffect("scissor.mp3", true);
    unsigned second = audio.playEffect("scissor.mp3", true);
    unsigned tap = audio.playEffect("Other button.mp3");
    audio.stopEffect(second);
    // Four ids with nothing left to stop: 0 comes before the first id, 999 was not handed out,
    // `second` is already stopped and `tap` is a one-shot. The loop in `cutting` has to survive
    // them all.
    for (unsigned id : {0u, 999u, second, tap}) audio.stopEffect(id);
    EXPECT_TRUE(silent->isEffectPlaying(cutting));
    EXPECT_FALSE(silent->isEffectPlaying(second));
    audio.stopEffect(cutting);
    EXPECT_FALSE(silent->isEffectPlaying(cutting));
}

TEST_F(AudioEngineTest, AMissingOrEmptyFileLogsOncePerNamePlaysNothingAndStillTakesAnId) {
    engine::LogCapture log;
    unsigned a = audio.playEffect("no such sound.mp3", true);
    unsigned b = audio.playEffect("no such sound.mp3", true);
    audio.playBackgroundMusic("no such sound.mp3", true);
    audio.playEffect("silence.mp3", true);
    audio.playEffect("silence.mp3");
    audio.playEffect("", true);
    audio.playEffect("");
    EXPECT_NE(a, b);
    EXPECT_FALSE(silent->isEffectPlaying(a));
    EXPECT_FALSE(silent->isEffectPlaying(b));
    EXPECT_FALSE(silent->isMusicPlaying());
    // Seven requests give three lines: one for the missing name, shared by two effects and the
    // music, one for the empty file and one for the empty name.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.count("no such sound.mp3"), 1u);
    EXPECT_EQ(log.count("silence.mp3"), 1u);
    EXPECT_EQ(log.count("empty sound file name"), 1u);
    const auto& events = audio.getRecordedEvents();
    ASSERT_EQ(events.size(), 7u);  // asked for, so recorded
    for (const auto& e : events) EXPECT_FALSE(e.found);
}

TEST_F(AudioEngineTest, EveryRequestIsRecordedAndTracedInTheTraceFormat) {
    std::vector<std::string> observed;
    // The observer formats each event as it arrives, so its list can be compared with the recorded
    // one, including the order.
    audio.setObserver([&observed](const AudioEvent& e) { observed.push_back(engine::formatAudioEvent(e)); });
    audio.playBackgroundMusic("main screen.mp3", true);
    unsigned voice = audio.playEffect("IT'S TIME FOR THE HAIR TREATMENT.mp3");
    unsigned loop = audio.playEffect("scissor.mp3", true, 1.f, 0.f, 1.f);
    audio.stopEffect(loop);
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(0.f);
    audio.setEffectsVolume(1.f);  // unchanged, still asked
    // Shows the number format: a third is written as 0.333333, while 0 and 1 appear without
    // decimals.
    audio.setEffectsVolume(1.f / 3.f);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    const std::vector<std::string> expected = {
        "music play main screen.mp3 loop=1",
        "effect play " + std::to_string(voice) + " IT'S TIME FOR THE HAIR TREATMENT.mp3 loop=0",
        "effect play " + std::to_string(loop) + " scissor.mp3 loop=1",
        "effect stop " + std::to_string(loop),
        "effect pauseall",
        "music pause",
        "effect resumeall",
        "music resume",
        "music volume 0",
        "effect volume 1",
        "effect volume 0.333333",
        "effect stopall",
        "music stop",
    };
    EXPECT_EQ(recordedLines(), expected);
    EXPECT_EQ(observed, expected);
    // Index 2 is the looping effect, after the music and the voice. Pitch, pan and gain do not
    // show in the trace text, so they are checked on the event itself.
    const AudioEvent& play = audio.getRecordedEvents()[2];
    EXPECT_TRUE(play.found);
    EXPECT_EQ(play.pitch, 1.f);
    EXPECT_EQ(play.pan, 0.f);
    EXPECT_EQ(play.gain, 1.f);
}

TEST_F(AudioEngineTest, BackendFollowsPauseResumeAndMusicReplacement) {
    audio.playBackgroundMusic("main screen.mp3", true);
    // The backend gets the resolved path in the scratch directory, not the bare name the caller
    // passed.
    EXPECT_EQ(silent->getMusicPath(), dir.file("main screen.mp3"));
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(silent->areEffectsPaused());
    EXPECT_TRUE(silent->isMusicPaused());
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(silent->areEffectsPaused());
    EXPECT_FALSE(silent->isMusicPaused());
    audio.playBackgroundMusic("no such music.mp3", true);  // asking for other music ends the old
    EXPECT_FALSE(silent->isMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndANonNumberIsRefused) {
    struct Case {
        float asked;
        float kept;
    };
    const Case cases[] = {{0.5f, 0.5f}, {2.f, 1.f}, {-1.f, 0.f}, {INFINITY, 1.f}, {NAN, 1.f}};
    for (const auto& c : cases) {
        // Each case starts from 1, so the NaN row shows a refusal: the earlier 1 stays. The others
        // are clamped to 0..1, for example 2 to 1, -1 to 0 and infinity to 1.
        audio.setEffectsVolume(1.f);
        audio.setBackgroundMusicVolume(1.f);
        audio.setEffectsVolume(c.asked);
        audio.setBackgroundMusicVolume(c.asked);
        EXPECT_EQ(audio.getEffectsVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(silent->getEffectsVolume(), c.kept) << c.asked;
        EXPECT_EQ(silent->getMusicVolume(), c.kept) << c.asked;
    }
    audio.setEffectsVolume(0.25f);
    auto fresh = std::make_unique<SilentAudioBackend>();
    // Taken before the move, which leaves `fresh` null.
    SilentAudioBackend* next = fresh.get();
    audio.setBackend(std::move(fresh));
    EXPECT_EQ(next->getEffectsVolume(), 0.25f);  // a new backend starts at the current volumes
}
