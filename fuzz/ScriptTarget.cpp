/*
 * Parses the input as a script and checks that the result's flag and message agree.
 */
#include <string>

#include "app/Script.h"
#include "fuzz/FuzzTargets.h"

namespace lumetta::fuzz {

int fuzzScript(const uint8_t* data, std::size_t size) {
    const lumetta::Script::ParseResult result =
        lumetta::Script::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    // rfind from position 0 can match only at the start, so this tests a prefix.
    if (!result.ok && result.error.rfind("fuzz.txt:", 0) != 0)
        fail("a refused script's message does not start with its name");
    if (result.ok && !result.error.empty()) fail("an accepted script carries an error");
    return 0;
}

}  // namespace lumetta::fuzz
