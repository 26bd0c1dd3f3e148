/*
 * Runs the file helpers on real folders: finding a name beside a neighbour, replacing a file
 * atomically, creating one under the first free name and opening a data folder. FileUtils is one
 * shared instance, so the tests that change its resource root or writable path set it again before
 * they end. The write tests judge by what stays on disk: contents, links still in place and a
 * count of entries that shows up a leftover temporary. Where log lines matter, a LogCapture spans
 * the calls whose messages are counted.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchDir.h"

namespace {

using engine::FileUtils;

// A resource root with a particle file and its picture in one folder, and a second picture of
// the same name at the root, where the plain lookup would find it.
class FileUtilsPathBesideTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.file("fx"));
        dir.write("fx/rain.plist", "<plist/>");
        dir.write("fx/drop.png", "png");
        dir.write("drop.png", "png");
        dir.write("only-at-root.png", "png");
        previousRoot_ = FileUtils::getInstance().getResourceRoot();
        FileUtils::getInstance().setResourceRoot(dir.path());
    }
    // GoogleTest calls this after a failed assertion too, so a root changed by SetUp or by a test
    // body does not leak into later tests.
    void TearDown() override { FileUtils::getInstance().setResourceRoot(previousRoot_); }

    testsupport::ScratchDir dir;

private:
    std::string previousRoot_;
};

TEST_F(FileUtilsPathBesideTest, PrefersTheNeighboursFolderAndFallsBackToTheNameItself) {
    struct Case {
        const char* what;
        std::string name;
        std::string neighbour;
        std::string expected;
    };
    // A hit gives the full path inside fx. The other rows expect the name back exactly as passed,
    // even where drop.png exists at the root, so the result may still need the usual lookup.
    const Case cases[] = {
        {"beside a neighbour found by lookup", "drop.png", "fx/rain.plist", dir.file("fx/drop.png")},
        {"beside a neighbour given absolute", "drop.png", dir.file("fx/rain.plist"), dir.file("fx/drop.png")},
        {"not beside: the name for the usual lookup", "only-at-root.png", "fx/rain.plist", "only-at-root.png"},
        {"a neighbour that is missing", "drop.png", "fx/missing.plist", "drop.png"},
        {"an absolute name stays", dir.file("drop.png"), "fx/rain.plist", dir.file("drop.png")},
        {"an empty name stays empty", "", "fx/rain.plist", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileUtils::getInstance().pathBeside(c.name, c.neighbour), c.expected) << c.what;
}

TEST_F(FileUtilsPathBesideTest, ARelativeRootStillFindsAPictureBesideItsFile) {
    const std::filesystem::path previous = std::filesystem::current_path();
    // For a path ending in a slash, parent_path() only strips the slash: "/tmp/x/" gives "/tmp/x",
    // whose filename() is "x". The test relies on ScratchDir::path() ending that way; without it
    // the root would lie one folder too high and fx/rain.plist would not be found.
    const std::filesystem::path root = std::filesystem::path(dir.path()).parent_path();
    // The relative root set next is a bare folder name, so the working directory has to be the
    // folder that holds it.
    std::filesystem::current_path(root.parent_path());
    FileUtils::getInstance().setResourceRoot(root.filename().string());
    const std::string beside = FileUtils::getInstance().pathBeside("drop.png", "fx/rain.plist");
    EXPECT_FALSE(FileUtils::getInstance().fullPathForFilename(beside).empty()) << beside;
    // The lookup above would also succeed for a plain "drop.png", which exists at the root; this
    // tells the neighbour's picture from that fallback.
    EXPECT_NE(beside.find("fx/drop.png"), std::string::npos);
    // The working directory belongs to the whole process. The checks above are EXPECTs, which do
    // not return early, so it is put back even when one fails.
    std::filesystem::current_path(previous);
}

// Counts direct entries only, without "." and "..". A symbolic link counts as one entry even when
// it dangles. The {} is the end iterator.
std::size_t entriesIn(const std::string& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(FileUtilsAtomicWriteTest, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
    testsupport::ScratchDir dir, elsewhere;
    elsewhere.write("victim", "precious");
    struct Case {
        const char* what;
        std::string linkTarget;
        std::string untouched;
    };
    const Case cases[] = {
        {"a link to a file", elsewhere.file("victim"), "victim"},
        {"a dangling link", elsewhere.file("created"), "created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = dir.file("UserDefault.plist");
        // Both rows plant a link under the same name, and create_symlink fails on a name that
        // exists. remove_all takes away the link, not its target, and accepts a missing name on
        // the first pass.
        std::filesystem::remove_all(dir.file("UserDefault.plist.tmp"));
        std::filesystem::create_symlink(c.linkTarget, dir.file("UserDefault.plist.tmp"));

        EXPECT_TRUE(FileUtils::writeFileAtomically(target, std::string("new store ") + c.what));
        EXPECT_EQ(dir.read("UserDefault.plist"), std::string("new store ") + c.what);
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("UserDefault.plist.tmp")));
        EXPECT_EQ(entriesIn(dir.path()), 2u);  // the file and the planted link
    }
    EXPECT_EQ(elsewhere.read("victim"), "precious");
    // Opening the dangling link for writing with creation allowed would have made this file.
    EXPECT_FALSE(elsewhere.exists("created"));
    EXPECT_EQ(entriesIn(elsewhere.path()), 1u);
}

TEST(FileUtilsAtomicWriteTest, TwoWritersOfOneFileEachReplaceItWithAWholeFileOfTheirOwn) {
    testsupport::ScratchDir dir;
    const std::string target = dir.file("UserDefault.plist");
    // The lengths differ so that a mixture shows: 300 b's written over the start of 5000 a's would
    // equal neither text.
    const std::string contents[2] = {std::string(5000, 'a'), std::string(300, 'b')};
    // Each thread counts in its own element and the totals are read after both joins, so no lock
    // is needed.
    int failures[2] = {0, 0};
    auto writer = [&](int who) {
        for (int i = 0; i < 200; ++i)
            if (!FileUtils::writeFileAtomically(target, contents[who])) ++failures[who];
    };
    engine::LogCapture log;
    std::thread first(writer, 0), second(writer, 1);
    first.join();
    second.join();
    EXPECT_EQ(failures[0], 0);
    EXPECT_EQ(failures[1], 0);
    EXPECT_TRUE(log.lines().empty());
    const std::string last = dir.read("UserDefault.plist");
    // Which writer renames last is not fixed, so either text is right, but it must be whole.
    EXPECT_TRUE(last == contents[0] || last == contents[1]) << last.size() << " bytes";
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(FileUtilsAtomicWriteTest, AWriteThatFailsLeavesTheOldFileAndNoTemporary) {
    testsupport::ScratchDir dir;
    const std::string target = dir.file("Image_Save.png");
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "old"));
    engine::LogCapture log;
    {
        // The text is 37 bytes against a limit of 8, so the write cannot complete. The block ends
        // the limit object's life before the checks, and the "old" file was written before it
        // began.
        testsupport::FileSizeLimit diskFull(8);
        EXPECT_FALSE(FileUtils::writeFileAtomically(target, "a picture larger than the disk's room"));
    }
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count(target), 1u);
    EXPECT_EQ(dir.read("Image_Save.png"), "old");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
    // The surviving file was itself made by writeFileAtomically, so this checks the mode a
    // successful write gives. A file left with mkstemp's owner-only mode would fail here.
    EXPECT_TRUE((std::filesystem::status(target).permissions() & std::filesystem::perms::others_read) !=
                std::filesystem::perms::none);
}

// Names already held, by a file or by a link planted there (dangling or not), are passed over,
// never written through or replaced; with every name held nothing is written and nothing is left.
TEST(FileUtilsAtomicWriteTest, ANewFileTakesTheFirstFreeNameAndReplacesNothing) {
    testsupport::ScratchDir dir, elsewhere;
    dir.write("photo.png", "older");
    std::filesystem::create_symlink(elsewhere.file("victim"), dir.file("photo-2.png"));
    // Gives photo.png for 0, photo-2.png to photo-4.png for 1 to 3, and an empty string from 4 on,
    // which ends the candidates.
    auto nameAt = [&](int n) {
        return n == 0 ? dir.file("photo.png") : n < 4 ? dir.file("photo-" + std::to_string(n + 1) + ".png") : "";
    };
    // photo.png is a file and photo-2.png a dangling link. A check that follows links would call
    // the second name free, so the expected answer is the third candidate.
    EXPECT_EQ(FileUtils::writeNewFileAtomically(nameAt, "new"), dir.file("photo-3.png"));
    EXPECT_EQ(dir.read("photo-3.png"), "new");
    EXPECT_EQ(dir.read("photo.png"), "older");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("photo-2.png")));
    EXPECT_FALSE(elsewhere.exists("victim"));

    // Now candidates 0 to 3 are all held, so the next call runs out of names. The log line it must
    // give names the first candidate, photo.png.
    dir.write("photo-4.png", "older too");
    engine::LogCapture log;
    EXPECT_EQ(FileUtils::writeNewFileAtomically(nameAt, "newer"), "");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count(dir.file("photo.png") + ": every name for it is taken"), 1u);
    EXPECT_EQ(entriesIn(dir.path()), 4u);
    EXPECT_EQ(dir.read("photo-4.png"), "older too");
}

// A data folder that can be written but not read (mode 0300): each rename is done, but the folder
// cannot be opened to sync it. The writes run in a child process as a user the mode binds
// (root reads any folder), which hands back what each write returned and what the log said.
TEST(FileUtilsAtomicWriteTest, AWriteWhoseFolderCannotBeSyncedIsDoneAndTheFolderIsSaidOnce) {
    testsupport::ScratchDir dir;
    const std::string folder = dir.file("data");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    // Root passes over permission bits, so under root the child has to become another user.
    // Otherwise it stays the folder's owner, whom mode 0300 already binds.
    const bool root = ::geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    if (root) {
        // Mode 0300 grants access to the owner alone, so the inner folder must belong to the
        // child's user. The outer one is handed over too, since the child has to pass through it.
        ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0300), 0);
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // An assertion that failed in here would be recorded only in the child's copy of the test
    // state, so the child reports through the pipe and its exit code: 2 when it could not change
    // user, 3 when the report was not fully sent. _exit skips the exit handlers and buffered
    // output inherited from the parent.
    if (child == 0) {
        ::close(report[0]);
        // The user id goes last: setgroups and setgid need the privilege that setuid gives up.
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
        std::string said;
        {
            engine::LogCapture log;
            // Two different files and one repeated name, all in one folder, show that the warning
            // is given once per folder, not once per file or write.
            for (const char* name : {"Image_Save.png", "UserDefault.plist", "UserDefault.plist"})
                said += FileUtils::writeFileAtomically(folder + "/" + name, name) ? "written\n" : "not written\n";
            for (const engine::LogLine& line : log.lines())
                said += engine::logPriorityName(line.priority) + (" " + line.text) + "\n";
        }
        const bool sent = ::write(report[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(report[1]);
    std::string said;
    char chunk[4096];
    // read returns 0 only when no write end is open, so the parent must have closed its own for
    // this loop to end. Reading before waitpid also keeps a child with a report larger than the
    // pipe's room from blocking for good.
    for (ssize_t n; (n = ::read(report[0], chunk, sizeof chunk)) > 0;) said.append(chunk, static_cast<std::size_t>(n));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not run as another user";
    ::chmod(folder.c_str(), 0700);

    // The child appends log lines after all three results, so this order does not tell which write
    // gave the warning.
    EXPECT_EQ(said, "written\nwritten\nwritten\nwarn cannot sync the folder " + folder +
                        " (Permission denied); what is written there may not survive a power loss\n");
    EXPECT_EQ(dir.read("data/Image_Save.png"), "Image_Save.png");
    EXPECT_EQ(dir.read("data/UserDefault.plist"), "UserDefault.plist");
    // Listing needs read permission on the folder, so the mode had to go back to 0700 first for a
    // parent that is not root.
    EXPECT_EQ(entriesIn(folder), 2u);
}

// What a kill between making a temporary and renaming it leaves, among what else a data folder
// may hold: only our own stale temporaries go when the folder is opened.
TEST(FileUtilsDataFolderTest, OpeningTheFolderRemovesOnlyOurOwnStaleTemporaries) {
    testsupport::ScratchDir dir, elsewhere;
    elsewhere.write("victim", "precious");
    const std::vector<std::string> stale = {"UserDefault.plist.tmp-a1B2c3", "Image_Save.png.tmp-ZZZZZZ"};
    // A name is ours when it is a listed file's name, then ".tmp-", then exactly six letters or
    // digits. The last row fits that rule and is spared only by its lock.
    const std::vector<std::string> kept = {
        "UserDefault.plist",
        "Image_Save.png",
        "UserDefault.plist.corrupt",
        "analytics.log",
        "notes.txt.tmp-a1B2c3",           // a temporary of a file that is not ours
        "UserDefault.plist.tmp-a1B2c",    // five characters: not a name we make
        "UserDefault.plist.tmp-a1B2c3d",  // seven
        "Image_Save.png.tmp-ab.de!",      // not letters and digits
        "UserDefault.plist.tmp-live01",   // a writer holds it: the other instance on this folder
    };
    for (const auto& name : stale) dir.write(name, "cut short");
    for (const auto& name : kept) dir.write(name, "kept");
    // "folder" and "link01" are six characters each, so both names fit the pattern; only their
    // being a directory and a link keeps them.
    std::filesystem::create_directory(dir.file("Image_Save.png.tmp-folder"));
    std::filesystem::create_symlink(elsewhere.file("victim"), dir.file("Image_Save.png.tmp-link01"));
    // A flock lock belongs to the open file description, so one taken here also conflicts with a
    // separate open of the file in this same process. That lets the test play the other instance;
    // the descriptor must stay open until openWritablePath returns.
    const int live = ::open(dir.file("UserDefault.plist.tmp-live01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    engine::LogCapture log;
    EXPECT_TRUE(FileUtils::getInstance().openWritablePath(dir.path(), {"UserDefault.plist", "Image_Save.png"}));
    ::close(live);
    for (const auto& name : stale) EXPECT_FALSE(dir.exists(name)) << name;
    for (const auto& name : kept) EXPECT_EQ(dir.read(name), "kept") << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Image_Save.png.tmp-folder")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("Image_Save.png.tmp-link01")));
    EXPECT_EQ(elsewhere.read("victim"), "precious");
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("removed 2 temporary files"), 1u);
    EXPECT_EQ(FileUtils::getInstance().getWritablePath(), dir.path());
    // The shared instance would otherwise keep this test's folder as its writable path in later
    // tests.
    FileUtils::getInstance().setWritablePath("");
}

TEST(FileUtilsDataFolderTest, AFolderThatCannotBeUsedIsSaidOnceInOneLineNamingIt) {
    testsupport::ScratchDir dir;
    dir.write("a file", "not a folder");
    struct Case {
        const char* what;
        std::string folder;
        const char* why;
    };
    // The second path runs through a regular file, so making the folder fails with ENOTDIR, whose
    // system text is "Not a directory".
    const Case cases[] = {
        {"a file", dir.file("a file"), "it is a file, not a folder"},
        {"under a file", dir.file("a file") + "/data", "it cannot be made (Not a directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        EXPECT_FALSE(FileUtils::getInstance().openWritablePath(c.folder, {"UserDefault.plist"}));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(c.folder), 1u);
        EXPECT_EQ(log.count(c.why), 1u) << log.lines().front().text;
        FileUtils::getInstance().getWritablePath();  // as each save asks for it
        FileUtils::getInstance().getWritablePath();
        // The failed opening has already been logged, and asking for the path twice more must not
        // add to that one line.
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // A usable folder made on opening.
    engine::LogCapture log;
    // Neither "made" nor "here" exists yet, so opening has to create the parent as well, and does
    // so without a log line.
    EXPECT_TRUE(FileUtils::getInstance().openWritablePath(dir.file("made/here"), {"UserDefault.plist"}));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("made/here")));
    EXPECT_TRUE(log.lines().empty());
    FileUtils::getInstance().setWritablePath("");
}

}  // namespace
