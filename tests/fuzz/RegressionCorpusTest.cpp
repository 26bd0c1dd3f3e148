#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/FileUtils.h"
#include "fuzz/FuzzTargets.h"
#include "hairsalon/HairSalonViewConfig.h"

namespace {

using lumetta::fuzz::FuzzTarget;

std::vector<std::string> corpusOf(const std::string& target) {
    std::vector<std::string> files;
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(LUMETTA_TEST_FIXTURES) + "/fuzz/" + target, ignored))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void recordFailure(const char* what) { ADD_FAILURE() << what; }

class RegressionCorpusTest : public testing::TestWithParam<FuzzTarget> {
protected:
    void SetUp() override { lumetta::fuzz::setFailureHandler(recordFailure); }
    void TearDown() override {
        lumetta::fuzz::setFailureHandler(nullptr);
        // The layout table is process-wide: the shipped one is read again, as start-up leaves it.
        engine::FileUtils::getInstance().setResourceRoot(LUMETTA_DEFAULT_RESOURCES);
        HairSalonViewConfig::Reload();
    }
};

}  // namespace

// Every crash input found so far, by fuzzing or otherwise, and the seeds, through the same entry
// point the fuzzer runs: each must return, keeping its target's invariants. A target without a
// corpus fails, so a renamed folder cannot turn the replay off.
TEST_P(RegressionCorpusTest, EveryFileOfTheTargetsCorpusReturnsKeepingItsInvariants) {
    const std::vector<std::string> files = corpusOf(GetParam().name);
    ASSERT_FALSE(files.empty()) << "tests/fixtures/fuzz/" << GetParam().name << " holds no input";
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string bytes = readFile(file);
        GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, RegressionCorpusTest, testing::ValuesIn(lumetta::fuzz::kFuzzTargets),
                         [](const testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });
