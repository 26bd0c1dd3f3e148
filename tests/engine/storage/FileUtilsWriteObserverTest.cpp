/*
 * Checks that the observer registered with FileUtils is told the path and outcome of an atomic
 * write, and hears nothing once it is cleared. SetUp registers a lambda that appends to seen, and
 * the tests compare that list with the writes they made. The observer is static state that
 * outlives a test and captures the fixture, so TearDown has to clear it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "support/ScratchDir.h"

namespace {

using engine::FileUtils;

class FileUtilsWriteObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::setWriteObserver([this](const std::string& path, bool ok) { seen.emplace_back(path, ok); });
    }
    void TearDown() override { FileUtils::setWriteObserver(nullptr); }

    testsupport::ScratchDir dir;
    std::vector<std::pair<std::string, bool>> seen;
};

TEST_F(FileUtilsWriteObserverTest, ReportsEveryAtomicWriteWithItsOutcome) {
    engine::LogCapture log;  // the failed write logs; keep it out of the test output
    const std::string written = dir.file("picture.png");
    const std::string impossible = dir.file("no-such-folder/picture.png");

    EXPECT_TRUE(FileUtils::writeFileAtomically(written, "bytes"));
    EXPECT_FALSE(FileUtils::writeFileAtomically(impossible, "bytes"));

    // Stops the test on a wrong count, before the indexing below.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(written, true));
    EXPECT_EQ(seen[1], std::make_pair(impossible, false));
}

TEST_F(FileUtilsWriteObserverTest, AnEmptyObserverStopsTheReports) {
    FileUtils::setWriteObserver(nullptr);
    EXPECT_TRUE(FileUtils::writeFileAtomically(dir.file("a.png"), "bytes"));
    EXPECT_TRUE(seen.empty());
}

}  // namespace
