#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/FileUtils.h"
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
    const std::filesystem::path root = std::filesystem::path(dir.path()).parent_path();
    std::filesystem::current_path(root.parent_path());
    FileUtils::getInstance().setResourceRoot(root.filename().string());
    const std::string beside = FileUtils::getInstance().pathBeside("drop.png", "fx/rain.plist");
    EXPECT_FALSE(FileUtils::getInstance().fullPathForFilename(beside).empty()) << beside;
    EXPECT_NE(beside.find("fx/drop.png"), std::string::npos);
    std::filesystem::current_path(previous);
}

}  // namespace
