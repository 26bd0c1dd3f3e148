/*
 * Checks the text lines a Trace writes about the engine, from single formats up to a whole run.
 * The static formatting functions are tested alone, then write and frame on a temporary file, and
 * last a trace attached to live engine parts. TraceFile lends the trace its FILE and reads the
 * result back as lines. The attach test drives process-wide singletons, so its fixture resets
 * audio and the store before and after. That test compares the complete ordered list of lines,
 * then detaches and expects no more.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/Trace.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/host/JavaHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/EngineHarness.h"
#include "support/ScratchDir.h"

// A screen with a name of its own, as the trace names scenes by their layer's class.
class TraceProbeScreen : public engine::Layer {
public:
    // The layer comes from plain new, so autoreleased passes its creating reference to the pool
    // and no delete is written here. The scene returned is a plain Scene; the probe is its child.
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        auto* layer = new TraceProbeScreen();
        layer->init();
        scene->addChild(engine::autoreleased(layer));
        return scene;
    }
};

namespace {

using lumetta::Trace;

// The lines a trace wrote into a temporary file.
class TraceFile {
public:
    // tmpfile opens a file for reading and writing that vanishes when closed. It can return null,
    // so the destructor tests the handle before closing it.
    TraceFile() : file_(std::tmpfile()) {}
    ~TraceFile() {
        if (file_) std::fclose(file_);
    }
    // The handle stays owned by this object, which must outlive a Trace writing to it.
    std::FILE* get() const { return file_; }
    // One stream serves for writing and reading, and C requires a flush or a seek when switching
    // between them. The seek to the end afterwards lets the trace go on appending, so the lines
    // can be read more than once during a test.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::fflush(file_);
        std::rewind(file_);
        // fgets takes at most 1023 characters at a time, so a longer line would come back in
        // pieces. The lines of the thread test have 212.
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, file_)) {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            out.push_back(line);
        }
        std::fseek(file_, 0, SEEK_END);
        return out;
    }

private:
    std::FILE* file_;
};

using Lines = std::vector<std::string>;

TEST(TraceFormatTest, LinesHaveTheirFieldsInOrder) {
    EXPECT_EQ(Trace::frameLine(1), "frame 1");
    // The largest unsigned 64-bit value shows that the number is neither cut short nor printed as
    // negative.
    EXPECT_EQ(Trace::frameLine(18446744073709551615ull), "frame 18446744073709551615");
    EXPECT_EQ(Trace::sceneLine("SplashActivity"), "scene SplashActivity");
    EXPECT_EQ(Trace::transitionLine(1.5f, "LevelScreen"), "transition 1.5 LevelScreen");
    EXPECT_EQ(Trace::logLine({engine::LogPriority::Debug, "demoClass", "80 View Scale"}),
              "log debug demoClass 80 View Scale");
    // An empty message still leaves the space after the tag.
    EXPECT_EQ(Trace::logLine({engine::LogPriority::Error, "PropertyList", ""}), "log error PropertyList ");
    EXPECT_EQ(Trace::fileWriteLine("/data/Image_Save.png", true), "file write /data/Image_Save.png ok");
    EXPECT_EQ(Trace::fileWriteLine("my pictures/a.png", false), "file write my pictures/a.png failed");
}

TEST(TraceFormatTest, NumbersHaveUpToSixSignificantDigits) {
    // 0.81f becomes about 0.810000002 as a double, and six digits round it back to 0.81. Leading
    // zeros do not count, hence 0.0166667, while 1234567 has seven digits and switches to the
    // exponent form.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1"},
        {0.81f, "0.81"},
        {1.0 / 60.0, "0.0166667"},
        {1234567.0, "1.23457e+06"},
        {-0.5, "-0.5"},
        {0.0, "0"},
        {100.0, "100"},
        {0.1f, "0.1"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Trace::number(value), text) << value;
}

TEST(TraceFormatTest, OnlyPictureFilesAreReported) {
    for (const char* path : {"Image_Save.png", "/w/a.PNG", "x/photo.jpg", "x/photo.JPEG"})
        EXPECT_TRUE(Trace::isPicturePath(path)) << path;
    // The extension must end the path and include its dot: "/w/a.png/file" and "/w/.png.tmp"
    // merely contain .png, and "png" has no dot.
    for (const char* path : {"/w/UserDefault.plist", "/w/analytics.log", "png", "/w/a.png/file", "/w/.png.tmp"})
        EXPECT_FALSE(Trace::isPicturePath(path)) << path;
}

TEST(TraceWriteTest, EachEventIsExactlyOneLineEvenFromManyThreads) {
    TraceFile out;
    {
        Trace trace(out.get());
        // Each line break character becomes one space, so \r\n gives the two spaces between
        // "second" and "third" expected below.
        trace.write("log info Tag first\nsecond\r\nthird");
        // An empty text writes no line at all. With frame 7 left out as well, the count below is 2
        // plus 4 threads times 50 lines.
        trace.write("");
        trace.frame(7);  // frame lines are off
        trace.setFramesEnabled(true);
        trace.frame(8);
        // Each lambda copies t, which the loop goes on changing, but shares the trace by
        // reference. The threads are therefore joined before the block ends and destroys it.
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&trace, t] {
                for (int i = 0; i < 50; ++i)
                    trace.write("log info T" + std::to_string(t) + " " + std::string(200, 'x'));
            });
        for (auto& thread : threads) thread.join();
    }
    Lines lines = out.lines();
    ASSERT_EQ(lines.size(), 2u + 200u);
    EXPECT_EQ(lines[0], "log info Tag first second  third");
    EXPECT_EQ(lines[1], "frame 8");
    // The order among threads is left open. What must hold is that each line is whole: 12
    // characters of prefix, the same for each one-digit thread number, and 200 of text.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), std::string("log info T0 ").size() + 200) << lines[i];
        EXPECT_EQ(lines[i].rfind("log info T", 0), 0u) << lines[i];
    }
}

// The trace attached to a running engine reports what the game does, and stops when detached.
class TraceAttachTest : public lumetta::test::EngineTest {
protected:
    void SetUp() override {
        engine::AudioEngine::getInstance().resetForTesting();
        engine::UserDefault::getInstance().resetForTesting();
        engine::UserDefault::getInstance().setDirectory(dir.path());
        // Only hello is registered, so that looking up absent can be expected to fail.
        host.add("com/example/Host", "hello", "(Ljava/lang/String;)V");
    }
    // Runs before the fixture's members are destroyed, so the singletons are reset while dir and
    // host still exist.
    void TearDown() override {
        engine::AudioEngine::getInstance().resetForTesting();
        engine::UserDefault::getInstance().resetForTesting();
    }

    // The trace's lines, without the log lines that other parts of the engine write meanwhile.
    Lines eventLines(const TraceFile& out, const std::string& keepLogTag = "Probe") const {
        Lines kept;
        for (const std::string& line : out.lines())
            if (line.rfind("log ", 0) != 0 || line.find(" " + keepLogTag + " ") != std::string::npos)
                kept.push_back(line);
        return kept;
    }

    testsupport::ScratchDir dir;
    engine::RecordingHost host;
    TraceFile out;
};

TEST_F(TraceAttachTest, EveryKindOfEventBecomesItsLine) {
    Trace trace(out.get());
    trace.attach();

    engine::Director::getInstance().runWithScene(TraceProbeScreen::createScene());
    engine.frames(1);
    // Expected in the trace as one transition line with the duration and the incoming screen. No
    // second scene line belongs to this single frame.
    engine::Director::getInstance().replaceScene(
        engine::TransitionScene::create(0.75f, TraceProbeScreen::createScene()));
    engine.frames(1);

    engine::AudioEngine::getInstance().setEffectsVolume(0.25f);
    engine::AudioEngine::getInstance().stopAllEffects();

    engine::JavaHost& java = engine::JavaHost::getInstance();
    // A failed lookup is an event by itself, ending in "missing". The successful one below writes
    // nothing; hello appears only through its call, with the string's text as argument.
    java.findStaticMethod("com/example/Host", "absent", "()V");
    engine::JavaMethod hello = java.findStaticMethod("com/example/Host", "hello", "(Ljava/lang/String;)V");
    engine::JavaString text = java.newString("Lumetta : HairSalon");
    java.callStaticMethod(hello, {engine::JavaValue(text)});
    java.releaseString(text);

    engine::UserDefault::getInstance().setFloatForKey("Scale_Ratio", 0.81f);
    engine::UserDefault::getInstance().flush();  // a store file is not a picture: no file line

    // Probe is the tag eventLines keeps by default, so this line passes its filter.
    ENGINE_LOGD("Probe", "%d View Scale", 80);
    EXPECT_TRUE(engine::FileUtils::writeFileAtomically(dir.file("Image_Save.png"), "png"));
    // The write below succeeds but must leave no line. Reporting is switched on again before the
    // failing write, because failures have to be traced too.
    trace.setFileWritesSuppressed(true);
    EXPECT_TRUE(engine::FileUtils::writeFileAtomically(dir.file("screenshot.png"), "png"));
    trace.setFileWritesSuppressed(false);
    EXPECT_FALSE(engine::FileUtils::writeFileAtomically(dir.file("missing/folder.png"), "png"));

    // Comparing the whole list checks the order and also that nothing extra was written, such as a
    // line for screenshot.png.
    EXPECT_EQ(eventLines(out), (Lines{
                                   "scene TraceProbeScreen",
                                   "transition 0.75 TraceProbeScreen",
                                   "effect volume 0.25",
                                   "effect stopall",
                                   "host com/example/Host absent ()V missing",
                                   "host com/example/Host hello (Ljava/lang/String;)V Lumetta : HairSalon",
                                   "store set Scale_Ratio float 0.81",
                                   "store flush",
                                   "log debug Probe 80 View Scale",
                                   "file write " + dir.file("Image_Save.png") + " ok",
                                   "file write " + dir.file("missing/folder.png") + " failed",
                               }));

    trace.detach();
    // Counts the unfiltered lines, so after detaching even a stray log line from another part of
    // the engine would be noticed.
    const std::size_t before = out.lines().size();
    ENGINE_LOGD("Probe", "after");
    engine::AudioEngine::getInstance().stopAllEffects();
    engine::UserDefault::getInstance().setBoolForKey("k", true);
    java.findStaticMethod("com/example/Host", "absent", "()V");
    engine::FileUtils::writeFileAtomically(dir.file("later.png"), "png");
    EXPECT_EQ(out.lines().size(), before) << "a detached trace writes nothing";
}

}  // namespace
