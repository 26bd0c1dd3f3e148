/*
 * Parses the input as an atlas: a refusal must give a reason and leave nothing behind, a success
 * must have a page and regions that resolve.
 */
#include <string>

#include "engine/skeleton/Atlas.h"
#include "fuzz/FuzzTargets.h"

namespace lumetta::fuzz {

int fuzzSkeletonAtlas(const uint8_t* data, std::size_t size) {
    engine::Atlas atlas;
    std::string error;
    if (!atlas.parse(std::string(reinterpret_cast<const char*>(data), size), &error)) {
        if (error.empty()) fail("a refused atlas gives no reason");
        if (!atlas.getPages().empty() || !atlas.getRegions().empty()) fail("a refused atlas holds pages or regions");
        return 0;
    }
    if (atlas.getPages().empty()) fail("an atlas read without a page");
    for (const engine::Atlas::Region& region : atlas.getRegions()) {
        // page is an index into getPages(): with two pages, 0 and 1 pass and 2 fails.
        if (region.page >= atlas.getPages().size()) fail("a region refers to a page that is not there");
        if (!atlas.findRegion(region.name)) fail("a region read is not found by its name");
    }
    return 0;
}

}  // namespace lumetta::fuzz
