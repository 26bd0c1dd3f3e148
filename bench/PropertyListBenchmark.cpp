// Reading binary property lists into Value trees: our reader against the reader library's
// plist_from_bin followed by the conversion of its tree that XML lists get (arrays walked in
// order), on the game's own lists in binary form and on large valid lists. The sizes run over a
// decade each so that the fitted complexity shows the cost growing with the file's size.
#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/storage/BinaryPropertyList.h"
#include "engine/storage/LibraryPropertyTree.h"
#include "tests/support/LibraryPlist.h"

using engine::Value;

namespace {

Value libraryRead(const std::string& bytes) {
    plist_t root = nullptr;
    plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) return Value();
    Value tree = engine::LibraryPropertyTree::toValue(root);
    plist_free(root);
    return tree;
}

Value ourRead(const std::string& bytes) { return engine::BinaryPropertyList::parse(bytes); }

// The game's shipped lists (all XML), each in the binary form the library writes.
const std::vector<std::string>& gameLists() {
    static const std::vector<std::string> lists = [] {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(LUMETTA_DEFAULT_RESOURCES)) {
            if (entry.path().extension() != ".plist") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string binary = testsupport::libraryBinaryOfXml(xml);
            if (!binary.empty()) out.push_back(binary);
        }
        return out;
    }();
    return lists;
}

// A flat array of `count` distinct integers.
std::string flatList(int64_t count) {
    plist_t root = plist_new_array();
    for (int64_t i = 0; i < count; ++i) plist_array_append_item(root, plist_new_uint(static_cast<uint64_t>(i)));
    std::string out = testsupport::libraryBinary(root);
    plist_free(root);
    return out;
}

// An array of `count` dictionaries like a particle file's, whose keys the writer shares.
std::string dictionaryList(int64_t count) {
    plist_t root = plist_new_array();
    for (int64_t i = 0; i < count; ++i) {
        plist_t dict = plist_new_dict();
        plist_dict_set_item(dict, "name", plist_new_string(("item " + std::to_string(i)).c_str()));
        plist_dict_set_item(dict, "position", plist_new_string(("{" + std::to_string(i) + ", 12.5}").c_str()));
        plist_dict_set_item(dict, "scale", plist_new_real(0.5 + static_cast<double>(i)));
        plist_dict_set_item(dict, "visible", plist_new_bool(i % 2));
        plist_array_append_item(root, dict);
    }
    std::string out = testsupport::libraryBinary(root);
    plist_free(root);
    return out;
}

template <Value (*Read)(const std::string&)>
void BM_GameLists(benchmark::State& state) {
    const auto& lists = gameLists();
    int64_t bytes = 0;
    for (const auto& list : lists) bytes += static_cast<int64_t>(list.size());
    for (auto _ : state)
        for (const auto& list : lists) benchmark::DoNotOptimize(Read(list));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["files"] = static_cast<double>(lists.size());
}

template <Value (*Read)(const std::string&), std::string (*Make)(int64_t)>
void BM_LargeList(benchmark::State& state) {
    const std::string bytes = Make(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Read(bytes));
    state.SetComplexityN(static_cast<int64_t>(bytes.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// Sizes over two decades each, fitted to a cost linear in the file's size.
void flatSizes(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(10)->Range(10000, 1000000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}
void dictionarySizes(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_TEMPLATE(BM_GameLists, ourRead)->Name("BinaryPlist/game/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_GameLists, libraryRead)->Name("BinaryPlist/game/library")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_LargeList, ourRead, flatList)->Name("BinaryPlist/flat/ours")->Apply(flatSizes);
BENCHMARK_TEMPLATE(BM_LargeList, libraryRead, flatList)->Name("BinaryPlist/flat/library")->Apply(flatSizes);
BENCHMARK_TEMPLATE(BM_LargeList, ourRead, dictionaryList)->Name("BinaryPlist/dicts/ours")->Apply(dictionarySizes);
BENCHMARK_TEMPLATE(BM_LargeList, libraryRead, dictionaryList)
    ->Name("BinaryPlist/dicts/library")
    ->Apply(dictionarySizes);
