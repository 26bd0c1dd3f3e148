/*
 * Runs the SDL_mixer backend with real WAV data and checks when it opens the device, how it tracks
 * effects by id, and what it does with full channels, bad files and a device that will not open.
 * The first five tests call the backend directly with full paths and ids of their own choosing.
 * The last puts it behind AudioEngine, which then resolves the name and supplies the id.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "support/ScratchDir.h"

using engine::SdlMixerAudioBackend;

namespace {

// A mono 16-bit PCM WAV of `samples` samples of a quiet square wave.
std::string wav(uint32_t samples) {
    std::string out;
    // Shifting the bytes out one at a time gives little-endian order, as WAV requires, whatever
    // the byte order of the host.
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(static_cast<char>(v));
        out.push_back(static_cast<char>(v >> 8));
    };
    // Two bytes per sample: 22050 samples make 44100 bytes and last one second.
    const uint32_t rate = 22050, bytes = samples * 2;
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header minus 8, plus
    // the data.
    u32(36 + bytes);
    out += "WAVEfmt ";
    // The format chunk is 16 bytes, in fixed order: PCM, one channel, sample rate, bytes per
    // second, bytes per frame, bits per sample. A field of the wrong width would shift all that
    // follow.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(bytes);
    // The sign flips every 50 samples, so a full wave takes 100, about 220 Hz at this rate.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 1000 : -1000));
    return out;
}

// The mixer runs on SDL's dummy driver: no sound card needed.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    // The driver is set again for each test because the environment belongs to the whole process
    // and one test below replaces it with an unknown driver.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir.write("loop.wav", wav(22050));
        dir.write("broken.wav", "RIFF but nothing a decoder can use");
    }
    testsupport::ScratchDir dir;
};

}  // namespace

TEST_F(SdlMixerAudioBackendTest, OpensAtTheFirstPlayAndStopsEffectsById) {
    SdlMixerAudioBackend backend;
    // Neither stopping nor setting a volume may open the device; only a play does.
    backend.stopAllEffects();
    backend.setEffectsVolume(0.5f);
    EXPECT_FALSE(backend.isOpen());

    backend.playEffect(1, dir.file("loop.wav"), true, 1.f, -0.5f, 1.f);
    backend.playEffect(2, dir.file("loop.wav"), true, 1.f, 0.f, 0.5f);
    ASSERT_TRUE(backend.isOpen());
    EXPECT_TRUE(backend.isEffectPlaying(1));
    EXPECT_TRUE(backend.isEffectPlaying(2));
    backend.stopEffect(1);
    backend.stopEffect(77);
    EXPECT_FALSE(backend.isEffectPlaying(1));
    EXPECT_TRUE(backend.isEffectPlaying(2));
    backend.pauseAllEffects();
    EXPECT_TRUE(backend.isEffectPlaying(2));  // paused still counts
    backend.resumeAllEffects();
    backend.stopAllEffects();
    EXPECT_FALSE(backend.isEffectPlaying(2));
}

TEST_F(SdlMixerAudioBackendTest, AnOldIdNeverStopsTheEffectThatTookItsChannel) {
    SdlMixerAudioBackend backend;
    const unsigned n = SdlMixerAudioBackend::kChannels;
    // Looping sounds do not end by themselves, so ids 1 to n keep every channel occupied.
    for (unsigned id = 1; id <= n; ++id) backend.playEffect(id, dir.file("loop.wav"), true, 1.f, 0.f, 1.f);
    backend.stopEffect(1);
    backend.playEffect(n + 1, dir.file("loop.wav"), true, 1.f, 0.f, 1.f);  // takes the freed channel
    // Id 1 is stale now and its old channel plays n + 1. A backend that went by the remembered
    // channel alone would silence the wrong effect here.
    backend.stopEffect(1);
    EXPECT_TRUE(backend.isEffectPlaying(n + 1));

    engine::LogCapture log;
    backend.playEffect(n + 2, dir.file("loop.wav"), true, 1.f, 0.f, 1.f);  // every channel busy
    backend.playEffect(n + 3, dir.file("loop.wav"), true, 1.f, 0.f, 1.f);
    EXPECT_FALSE(backend.isEffectPlaying(n + 2));
    // Two plays were refused, but the shortage is logged once.
    EXPECT_EQ(log.count("busy"), 1u);
    for (unsigned id = 2; id <= n + 1; ++id) EXPECT_TRUE(backend.isEffectPlaying(id)) << id;
}

TEST_F(SdlMixerAudioBackendTest, MusicPlaysPausesAndStops) {
    SdlMixerAudioBackend backend;
    backend.setMusicVolume(0.3f);
    backend.playMusic(dir.file("loop.wav"), true);
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.pauseMusic();
    backend.resumeMusic();
    backend.playMusic(dir.file("loop.wav"), true);  // replaces the playing one
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.stopMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
}

TEST_F(SdlMixerAudioBackendTest, AnUndecodableFileLogsOnceAndPlaysNothing) {
    SdlMixerAudioBackend backend;
    engine::LogCapture log;
    backend.playEffect(1, dir.file("broken.wav"), true, 1.f, 0.f, 1.f);
    // The same file under another id, and then as music, adds no further line: the failure is
    // reported once per file, not per request.
    backend.playEffect(2, dir.file("broken.wav"), true, 1.f, 0.f, 1.f);
    backend.playMusic(dir.file("broken.wav"), true);
    EXPECT_FALSE(backend.isEffectPlaying(1));
    EXPECT_FALSE(backend.isEffectPlaying(2));
    EXPECT_FALSE(backend.isMusicPlaying());
    EXPECT_EQ(log.count("broken.wav"), 1u);
}

TEST_F(SdlMixerAudioBackendTest, ADeviceThatCannotOpenLogsOnceAndFallsBackToSilence) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlMixerAudioBackend backend;
    engine::LogCapture log;
    // The first play finds the device unusable and logs it; the second effect and the music then
    // go on without another line.
    backend.playEffect(1, dir.file("loop.wav"), true, 1.f, 0.f, 1.f);
    backend.playEffect(2, dir.file("loop.wav"), false, 1.f, 0.f, 1.f);
    backend.playMusic(dir.file("loop.wav"), false);
    EXPECT_TRUE(backend.hasFailed());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("cannot open the audio device"));
    EXPECT_TRUE(backend.isEffectPlaying(1));  // as the silent backend keeps it
    backend.stopEffect(1);
    EXPECT_FALSE(backend.isEffectPlaying(1));
}

TEST_F(SdlMixerAudioBackendTest, TheEngineDrivesItWithResolvedFilesAndFreshIds) {
    auto saved = engine::FileUtils::getInstance().getSearchPaths();
    engine::FileUtils::getInstance().setResourceRoot(dir.path());
    auto& audio = engine::AudioEngine::getInstance();
    // The reset restarts the ids, hence the 1 expected below, and comes before setBackend so that
    // it cannot undo the swap.
    audio.resetForTesting();
    auto owned = std::make_unique<SdlMixerAudioBackend>();
    SdlMixerAudioBackend* backend = owned.get();
    audio.setBackend(std::move(owned));

    unsigned id = audio.playEffect("loop.wav", true);
    EXPECT_EQ(id, 1u);
    EXPECT_TRUE(backend->isEffectPlaying(id));
    audio.stopEffect(id);
    EXPECT_FALSE(backend->isEffectPlaying(id));

    // `backend` is not used past this reset; the search paths are then restored for whichever test
    // runs next.
    audio.resetForTesting();
    engine::FileUtils::getInstance().setResourceRoot(saved.front());
    for (std::size_t i = 1; i < saved.size(); ++i) engine::FileUtils::getInstance().addSearchPath(saved[i]);
}
