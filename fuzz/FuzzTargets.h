#pragma once

#include <cstddef>
#include <cstdint>

namespace lumetta::fuzz {

// One entry point per reader of bytes from outside the program, each handing the bytes to the
// reader the game uses and then checking what cheap invariants the result has. They return 0,
// as libFuzzer expects, whatever the bytes: a fault shows as a crash or sanitizer report, a
// broken invariant through the failure handler below. fuzz/main/<target>.cpp wraps each for
// libFuzzer; tests/fuzz replays tests/fixtures/fuzz/<target>/ through the same functions.
int fuzzPropertyList(const uint8_t* data, std::size_t size);
// Image::initWithImageData: the header check and the PNG / JPEG decoders.
int fuzzPicture(const uint8_t* data, std::size_t size);
// A particle file as ParticleSystem loads it from a file, then a second of emission.
int fuzzParticleFile(const uint8_t* data, std::size_t size);
// The hair salon's layout table as HairSalonViewConfig reloads it, then every query.
int fuzzHairTable(const uint8_t* data, std::size_t size);
int fuzzSkeletonAtlas(const uint8_t* data, std::size_t size);
// SkeletonData's JSON reader, then a skeleton posed by every animation read.
int fuzzSkeletonJson(const uint8_t* data, std::size_t size);
// The desktop program's script parser.
int fuzzScript(const uint8_t* data, std::size_t size);

struct FuzzTarget {
    const char* name;  // the folder under tests/fixtures/fuzz/ and the fuzz_<name> program
    int (*run)(const uint8_t* data, std::size_t size);
};
inline constexpr FuzzTarget kFuzzTargets[] = {
    {"property_list", fuzzPropertyList},
    {"picture", fuzzPicture},
    {"particle_file", fuzzParticleFile},
    {"hair_table", fuzzHairTable},
    {"skeleton_atlas", fuzzSkeletonAtlas},
    {"skeleton_json", fuzzSkeletonJson},
    {"script", fuzzScript},
};

// Called with a line saying which invariant a result broke. The default writes it to standard
// error and aborts, so libFuzzer keeps the input; the regression test records a failure instead.
using FailureHandler = void (*)(const char* what);
void setFailureHandler(FailureHandler handler);
void fail(const char* what);

// A file holding `bytes` in this process's scratch folder (one under the system's temporary
// folder, removed at exit), for readers that take only a file name. Overwritten at each call.
const char* scratchFile(const char* name, const uint8_t* data, std::size_t size);

}  // namespace lumetta::fuzz
