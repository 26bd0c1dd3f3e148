/*
 * Gives the fuzz targets one route for reporting a broken invariant and one for handing bytes to
 * readers that want a file name; a scratch file that cannot be written is reported through that
 * same handler.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "fuzz/FuzzTargets.h"
#include "tests/support/ScratchDir.h"

namespace lumetta::fuzz {

namespace {

void abortWith(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

FailureHandler gHandler = abortWith;

}  // namespace

void setFailureHandler(FailureHandler handler) { gHandler = handler ? handler : abortWith; }

void fail(const char* what) { gHandler(what); }

const char* scratchFile(const char* name, const uint8_t* data, std::size_t size) {
    // Made on first use and removed by its destructor at exit.
    static const testsupport::ScratchDir dir;
    // The returned pointer is into this string, so the next call makes it stale.
    static std::string path;
    path = dir.file(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (size) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) fail("cannot write the scratch file");
    return path.c_str();
}

}  // namespace lumetta::fuzz
