/*
 * Tests the key-value store UserDefault: setters change values in memory, flush writes them as an
 * XML property list, and the first access after setDirectory or reload reads the file. The tests
 * use reload as a restart, since it drops what was not flushed. The store is a single shared
 * instance, so the fixture resets it around a test and points it at a scratch directory. A
 * replaceable writer and an observer let tests count or fail writes and record events.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <climits>
#include <filesystem>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/UserDefault.h"
#include "support/BinaryPlist.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchDir.h"
#include "support/XmlText.h"

using engine::PropertyList;
using engine::UserDefault;
using engine::Value;

using namespace std::string_literals;

namespace {

const std::string kFile = UserDefault::kFileName;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.resetForTesting();
        store.setDirectory(dir.path());
    }
    // Runs before the fixture and its directory are destroyed. State left in the shared instance
    // would carry over into the next test.
    void TearDown() override { store.resetForTesting(); }

    testsupport::ScratchDir dir;
    UserDefault& store = UserDefault::getInstance();
};

}  // namespace

TEST_F(UserDefaultTest, AnyTextSurvivesAsKeyAndValueAcrossARestart) {
    const std::string texts[] = {
        "",
        "plain",
        "quote \" apostrophe '",
        "<tag>",
        "a & b; &amp;",
        "]]>",
        "two\nlines",
        "cr\r\n",
        "tab\t",
        std::string("\x01\x02\x1b", 3),
        "  padded  ",
        "ünïcödé ☺ 𝄞 美发",
        "SpineDataFlag_",
    };
    // The text serves once as a value and once as a key, and the k: and v: prefixes keep the two
    // uses apart. Reading back with the default "absent" tells a stored empty string from a lost
    // entry.
    for (const auto& text : texts) {
        store.setStringForKey("k:" + text, text);
        store.setStringForKey(text, "v:" + text);
    }
    ASSERT_TRUE(store.flush());
    store.reload();
    for (const auto& text : texts) {
        EXPECT_EQ(store.getStringForKey("k:" + text, "absent"), text);
        EXPECT_EQ(store.getStringForKey(text, "absent"), "v:" + text);
    }
}

TEST_F(UserDefaultTest, TextThatIsNoUtf8IsWrittenBackAsUtf8AndValidTextStaysAsItIs) {
    // A store file whose key and text are Latin-1 (another tool's or a cut-off write's), beside
    // valid entries.
    dir.write(kFile,
              "<plist version=\"1.0\"><dict>"
              "<key>caf\xE9</key><string>\xE9t\xE9</string>"
              "<key>\xE7\xBE\x8E\xE5\x8F\x91</key><string>\xC3\xBC \xF0\x9D\x84\x9E</string>"
              "</dict></plist>");
    store.reload();
    store.setStringForKey("cut", "ab\xE7\xBE");  // a text cut inside its last character
    ASSERT_TRUE(store.flush());

    const std::string written = dir.read(kFile);
    EXPECT_TRUE(testsupport::isXmlText(written)) << written;
    store.reload();
    // The key is repaired like the text, so after the rewrite the entry answers to "caf" plus
    // U+FFFD. Each bad byte becomes one replacement, and the two bytes left of the cut character
    // give two.
    EXPECT_EQ(store.getStringForKey("caf\xEF\xBF\xBD"), "\xEF\xBF\xBDt\xEF\xBF\xBD");
    EXPECT_EQ(store.getStringForKey("\xE7\xBE\x8E\xE5\x8F\x91"), "\xC3\xBC \xF0\x9D\x84\x9E");
    EXPECT_EQ(store.getStringForKey("cut"), "ab\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(UserDefaultTest, TypedValuesSurviveARestartExactly) {
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    store.setBoolForKey("isResumeOnLangChange", false);
    store.setIntegerForKey("SpineResetData", 1000);
    store.setIntegerForKey("min", INT_MIN);
    store.setIntegerForKey("max", INT_MAX);
    // Floats sit in the file as doubles and are narrowed again on reading, and must come back as
    // the same float. 1e-38f is below the smallest normal float, about 1.18e-38, where a careless
    // conversion gives zero.
    store.setFloatForKey("Scale_Ratio", 0.81f);
    store.setFloatForKey("tiny", 1e-38f);
    store.setStringForKey("1000", "");
    ASSERT_TRUE(store.flush());
    store.reload();
    EXPECT_TRUE(store.getBoolForKey("Ad_Gravity_Bottom", false));
    EXPECT_FALSE(store.getBoolForKey("isResumeOnLangChange", true));
    EXPECT_EQ(store.getIntegerForKey("SpineResetData"), 1000);
    EXPECT_EQ(store.getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(store.getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store.getFloatForKey("Scale_Ratio"), 0.81f);  // bit for bit
    EXPECT_EQ(store.getFloatForKey("tiny"), 1e-38f);
    EXPECT_EQ(store.getStringForKey("1000", "absent"), "");

    // The file is a plain XML property list with typed values, readable by any tool.
    Value file = PropertyList::parse(dir.read(kFile));
    EXPECT_EQ(file["Ad_Gravity_Bottom"], Value::boolean(true));
    EXPECT_EQ(file["SpineResetData"], Value::integer(1000));
    EXPECT_EQ(file["Scale_Ratio"].type(), Value::Type::Double);
    EXPECT_EQ(file["1000"], Value::string(""));
}

TEST_F(UserDefaultTest, AbsentKeysAndOtherTypesGiveTheCallersDefault) {
    store.setBoolForKey("bool", true);
    store.setIntegerForKey("int", 7);
    store.setFloatForKey("float", 2.5f);
    store.setStringForKey("string", "12");
    // Four stored types and a missing key, read through four getters. Only the getter of the same
    // type may return the stored value. Nothing is converted, so the string "12" gives -1 as an
    // integer.
    for (const char* key : {"bool", "int", "float", "string", "absent"}) {
        const std::string k = key;
        SCOPED_TRACE(k);
        EXPECT_EQ(store.getBoolForKey(key, false), k == "bool");
        EXPECT_EQ(store.getIntegerForKey(key, -1), k == "int" ? 7 : -1);
        EXPECT_EQ(store.getFloatForKey(key, -1.f), k == "float" ? 2.5f : -1.f);
        EXPECT_EQ(store.getStringForKey(key, "dflt"), k == "string" ? "12" : "dflt");
    }
    store.setIntegerForKey("bool", 3);  // a setter replaces the type too
    EXPECT_EQ(store.getIntegerForKey("bool"), 3);
    EXPECT_FALSE(store.getBoolForKey("bool", false));
}

TEST_F(UserDefaultTest, SettersStayInMemoryUntilFlush) {
    store.setIntegerForKey("SpineIndex", 1);
    EXPECT_FALSE(dir.exists(kFile));
    store.reload();  // a crash before the flush
    EXPECT_EQ(store.getIntegerForKey("SpineIndex", -1), -1);

    store.setIntegerForKey("SpineIndex", 1);
    ASSERT_TRUE(store.flush());
    // Serves as the reference: the setter after it changes the value in memory but not one byte on
    // disk.
    const std::string written = dir.read(kFile);
    store.setIntegerForKey("SpineIndex", 2);
    EXPECT_EQ(dir.read(kFile), written);
    EXPECT_EQ(store.getIntegerForKey("SpineIndex"), 2);
}

TEST_F(UserDefaultTest, AnUnreadableFileIsKeptAsideWithOneLogLineAndTheStoreStartsEmpty) {
    // A list that parses but has no dictionary at its root counts as unreadable here, and so does
    // an empty file.
    const std::string cases[] = {
        "garbage that is no property list",
        "",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><integer>1",
        "<plist version=\"1.0\"><array><integer>1</integer></array></plist>",  // root is no dictionary
        "bplist00" + std::string(30, '\x07'),
        "<plist version=\"1.0\"><dict><key>a</key><string>\0</string></dict></plist>"s,
        "<plist version=\"1.0\"><dict><key>a\0</key><integer>1</integer></dict></plist>"s,
        testsupport::binaryPlistWithNulKey(),
        // Binary stores built to the format that the reader library crashed on or took minutes
        // and gigabytes to read: a UTF-16 key U+0000 behind a 32-byte length (83 bytes) or behind
        // 9-byte offsets, shared arrays that double 24 times, 100,000 nested arrays.
        testsupport::binaryPlistWithKey("\x6F\x15"s + std::string(31, '\0') + "\x01\x00\x00"s),
        testsupport::binaryPlistWithKey("\x61\x00\x00"s, 9),
        testsupport::binaryPlistOfSharedArrays(24),
        testsupport::binaryPlistOfNestedArrays(100000),
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 80));
        dir.write(kFile, bytes);
        store.reload();
        // The capture starts before the getter, because reload leaves the reading to the first
        // access and the log line appears there.
        engine::LogCapture log;
        EXPECT_EQ(store.getIntegerForKey("a", -1), -1);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count(dir.file(kFile)), 1u);
        EXPECT_FALSE(dir.exists(kFile));
        // The damaged bytes move unchanged to the name with the suffix. The loop reuses one
        // directory, so the copy set aside by the previous case has to give way to the new one.
        EXPECT_EQ(dir.read(kFile + UserDefault::kCorruptSuffix), bytes);

        store.setIntegerForKey("a", 5);  // and the store works on from empty
        ASSERT_TRUE(store.flush());
        store.reload();
        EXPECT_EQ(store.getIntegerForKey("a"), 5);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(UserDefaultTest, EntriesOfOtherTypesAreDroppedWithOneLineAndTheRestIsKept) {
    // A store file as another tool might leave it.
    Value foreign = Value::dictionary({{"flag", Value::boolean(true)},
                                       {"count", Value::integer(3)},
                                       {"ratio", Value::real(0.5)},
                                       {"name", Value::string("x")},
                                       {"blob", Value::data("\x01")},
                                       {"list", Value::array({})},
                                       {"huge", Value::integer(int64_t(1) << 40)}});
    const std::string xml = PropertyList::toXml(foreign);
    dir.write(kFile, xml);
    store.reload();
    engine::LogCapture log;
    EXPECT_TRUE(store.getBoolForKey("flag"));
    EXPECT_EQ(store.getIntegerForKey("count"), 3);
    EXPECT_EQ(store.getFloatForKey("ratio"), 0.5f);
    EXPECT_EQ(store.getStringForKey("name"), "x");
    // 2^40 does not fit an int and counts as absent; cutting it to 32 bits would have given 0.
    // With the data and array entries that makes three unusable values, reported together in one
    // line.
    EXPECT_EQ(store.getIntegerForKey("huge", -1), -1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count(kFile), 1u);
    EXPECT_TRUE(dir.exists(kFile));  // readable: not kept aside
}

TEST_F(UserDefaultTest, ACrashBetweenWriteAndRenameLeavesThePreviousContent) {
    store.setStringForKey("1000", "first");
    ASSERT_TRUE(store.flush());
    const std::string before = dir.read(kFile);

    // The writer gets as far as a complete, synced temporary file and the process dies before
    // the rename.
    store.setWriterForTesting([](const std::string& path, const std::string& bytes) {
        // The temporary file has the store file's name plus .tmp. Returning false at the end makes
        // flush report failure, although the bytes are complete on disk under that name.
        int fd = ::open((path + ".tmp").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::fsync(fd);
        ::close(fd);
        return false;  // the process is gone before the rename
    });
    store.setStringForKey("1000", "second");
    EXPECT_FALSE(store.flush());
    // Brings back the normal writer for the later flush. The failed flush writes nothing to the
    // store file itself, so the reload after it must find the old value there and not "second".
    store.setWriterForTesting(nullptr);
    store.reload();  // the restart after the crash

    EXPECT_EQ(dir.read(kFile), before);
    EXPECT_EQ(store.getStringForKey("1000"), "first");
    EXPECT_TRUE(dir.exists(kFile + ".tmp"));  // the leftover does not disturb the next flush
    store.setStringForKey("1000", "third");
    ASSERT_TRUE(store.flush());
    store.reload();
    EXPECT_EQ(store.getStringForKey("1000"), "third");
}

TEST_F(UserDefaultTest, AFailedWriteKeepsTheOldFileAndTheValuesForTheNextFlush) {
    store.setIntegerForKey("SpineIndex", 1);
    ASSERT_TRUE(store.flush());
    const std::string before = dir.read(kFile);

    store.setIntegerForKey("SpineIndex", 2);
    engine::LogCapture log;
    {
        // The limit of 16 bytes ends with the block, so the flush inside it fails and the later
        // one can succeed.
        testsupport::FileSizeLimit diskFull(16);  // the temporary file cannot be written
        EXPECT_FALSE(store.flush());
    }
    EXPECT_TRUE(log.contains(kFile));
    EXPECT_EQ(dir.read(kFile), before);
    EXPECT_EQ(store.getIntegerForKey("SpineIndex"), 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left

    // No setter ran since the failure, so this writes only if the store remembers that its file is
    // out of date.
    ASSERT_TRUE(store.flush());
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("SpineIndex"), 2);
}

TEST_F(UserDefaultTest, ObserverSeesEverySetAndFlushAsTraceLines) {
    std::vector<std::string> lines;
    // Collects the events as formatted lines. Floats come out with up to six significant digits
    // and no trailing zeros: 1/3 gives 0.333333 and 1.0 gives 1.
    store.setObserver([&lines](const engine::StoreEvent& e) { lines.push_back(engine::formatStoreEvent(e)); });
    store.setIntegerForKey("SpineIndex", 1);
    store.flush();
    store.setBoolForKey("IsAppOpenFirsTime_Spine", false);
    store.setBoolForKey("IsAppOpenFirsTime_Spine", false);  // unchanged, still reported
    store.setFloatForKey("Scale_Ratio", 0.81f);
    store.setFloatForKey("AdScaleRatio", 1.0f);
    store.setFloatForKey("third", 1.f / 3.f);
    store.setStringForKey("1000", "two words");
    store.flush();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "store set SpineIndex int 1",
                         "store flush",
                         "store set IsAppOpenFirsTime_Spine bool false",
                         "store set IsAppOpenFirsTime_Spine bool false",
                         "store set Scale_Ratio float 0.81",
                         "store set AdScaleRatio float 1",
                         "store set third float 0.333333",
                         "store set 1000 string two words",
                         "store flush",
                     }));
}

TEST_F(UserDefaultTest, TheFileIsReadAtFirstUseFromTheDirectoryChosenBefore) {
    testsupport::ScratchDir other;
    other.write(kFile, PropertyList::toXml(Value::dictionary({{"MyMultiLanguageID", Value::integer(19)}})));
    // SetUp has already chosen another directory, but nothing has been read from it yet, so this
    // choice decides which file is loaded.
    store.setDirectory(other.path());
    EXPECT_EQ(store.getFilePath(), other.file(kFile));
    EXPECT_EQ(store.getIntegerForKey("MyMultiLanguageID"), 19);
    // Changing the directory after a read drops the loaded values: 19 is gone and the caller's
    // default comes back.
    store.setDirectory(dir.path());
    EXPECT_EQ(store.getIntegerForKey("MyMultiLanguageID", -1), -1);
}

// A flush writes (and syncs) only when the store holds something its file does not: not after a
// restart on an unchanged store, not after setting a value to what it already is; a real change,
// a failed write, or a file that was never written, is written.
TEST_F(UserDefaultTest, AFlushWritesOnlyWhatChangedSinceTheFileWasReadOrWritten) {
    std::vector<std::string> writes;
    // Notes the call and passes the bytes on to the real atomic write, so the size of writes is
    // the number of times the store tried to write.
    auto record = [&writes](const std::string& path, const std::string& bytes) {
        writes.push_back(bytes);
        return engine::FileUtils::writeFileAtomically(path, bytes);
    };
    store.setWriterForTesting(record);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(writes.size(), 1u) << "a first run without a file writes one";
    store.setIntegerForKey("SpineResetData", 1000);
    store.setStringForKey("1000", "first");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(writes.size(), 2u);

    store.reload();  // a relaunch
    store.setWriterForTesting(record);
    // Setting equal values after a relaunch must not count as a change, which takes a comparison
    // with what the file held. The count stays at 2 through both flushes.
    store.setIntegerForKey("SpineResetData", 1000);
    store.setStringForKey("1000", "first");
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(writes.size(), 2u) << "nothing changed: nothing written";

    // The value changes twice but ends where the file has it. A flag raised by each changing
    // setter would cause a needless write here.
    store.setStringForKey("1000", "second");
    store.setStringForKey("1000", "first");  // and back
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(writes.size(), 2u);

    // This writer notes its call too, so the failed attempt is number 3 and the retry number 4. No
    // setter runs between them.
    store.setWriterForTesting([&writes](const std::string&, const std::string& bytes) {
        writes.push_back(bytes);
        return false;  // the disk is full
    });
    store.setFloatForKey("Scale_Ratio", 0.5f);
    EXPECT_FALSE(store.flush());
    store.setWriterForTesting(record);
    ASSERT_TRUE(store.flush());
    ASSERT_EQ(writes.size(), 4u) << "a failed write is tried again";
    // Reads from disk again, which shows that the retried write reached the file.
    store.reload();
    EXPECT_EQ(store.getFloatForKey("Scale_Ratio"), 0.5f);
}
