#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/BinaryPlistMutator.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint64_t bigEndian(const std::string& bytes, std::size_t at) {
    uint64_t v = 0;
    for (std::size_t i = at; i < at + 8; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[i]);
    return v;
}

}  // namespace

// The mutator is worth its lines only if what it writes gets past a reader's first checks, as
// byte mutation's files hardly ever do: whole files within the size given, most with an offset
// table that runs exactly up to a trailer counting its objects, and among them the widths a byte
// mutation never finds (offsets wider than 8 bytes, references wider than 1). Not read here: what
// it writes is made to take a careless reader down.
TEST(BinaryPlistMutatorTest, WritesWholeFilesWithTheirTablesInPlaceAndReachesTheUnusualWidths) {
    const std::string seed = readFile(std::string(LUMETTA_TEST_FIXTURES) + "/plist/table.bin.plist");
    ASSERT_FALSE(seed.empty());
    constexpr std::size_t kMax = 16384;
    int whole = 0, wideOffsets = 0, wideRefs = 0;
    constexpr int kRuns = 400;
    for (unsigned run = 0; run < kRuns; ++run) {
        std::vector<uint8_t> buffer(seed.begin(), seed.end());
        buffer.resize(kMax);
        const std::size_t size = lumetta::fuzz::mutateBinaryPlist(buffer.data(), seed.size(), kMax, run, nullptr);
        ASSERT_GT(size, 40u) << run;
        ASSERT_LE(size, kMax) << run;
        const std::string out(buffer.begin(), buffer.begin() + static_cast<long>(size));
        ASSERT_EQ(out.compare(0, 8, "bplist00"), 0) << run;
        const uint64_t offsetSize = static_cast<uint8_t>(out[size - 26]);
        const uint64_t objects = bigEndian(out, size - 24), table = bigEndian(out, size - 8);
        if (objects < kMax && table < size && table + objects * offsetSize == size - 32) ++whole;
        if (offsetSize > 8) ++wideOffsets;
        if (static_cast<uint8_t>(out[size - 25]) > 1) ++wideRefs;
    }
    EXPECT_GT(whole, kRuns / 2);
    EXPECT_GT(wideOffsets, 0);
    EXPECT_GT(wideRefs, 0);
}
