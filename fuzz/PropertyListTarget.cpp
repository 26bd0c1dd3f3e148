#include <string>

#include "engine/storage/PropertyList.h"
#include "fuzz/FuzzTargets.h"

namespace lumetta::fuzz {

int fuzzPropertyList(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const engine::Value tree = engine::PropertyList::parse(bytes, &error);
    if (tree.isNull()) {
        if (error.empty()) fail("a refused property list gives no reason");
        return 0;
    }
    // The first XML form may differ from the tree: text that is no UTF-8 becomes U+FFFD, so two
    // keys can come out as one, and an integer may wrap. The tree that form reads back as holds
    // only what XML keeps, so from there on writing and reading must change nothing.
    const engine::Value settled = engine::PropertyList::parse(engine::PropertyList::toXml(tree), &error);
    if (settled.isNull()) fail("the XML form of a parsed property list does not read back");
    const std::string xml = engine::PropertyList::toXml(settled);
    const engine::Value again = engine::PropertyList::parse(xml, &error);
    if (again.isNull()) fail("the XML form of a parsed property list does not read back");
    if (engine::PropertyList::toXml(again) != xml) fail("the XML form does not read back to the same XML");
    return 0;
}

}  // namespace lumetta::fuzz
