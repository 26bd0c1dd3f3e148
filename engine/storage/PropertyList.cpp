#include "engine/storage/PropertyList.h"

#include <plist/plist.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/base/Log.h"
#include "engine/storage/BinaryPropertyList.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/LibraryPropertyTree.h"

namespace engine {

namespace {

// The reader library parses XML nesting without limit but tears such trees down recursively, so
// depth is checked on the text before the library sees it. Only container tags count; a tag
// name inside a string's text may over-count, which can only refuse a file no tool writes.
bool xmlNestingWithin(const std::string& xml, int limit) {
    const std::size_t n = xml.size();
    auto nameAt = [&xml, n](std::size_t at, const char* name, std::size_t len) {
        return xml.compare(at, len, name) == 0 &&
               (at + len == n || !std::isalnum(static_cast<unsigned char>(xml[at + len])));
    };
    int depth = 0;
    for (std::size_t i = xml.find('<'); i != std::string::npos; i = xml.find('<', i + 1)) {
        std::size_t j = i + 1;
        bool closing = j < n && xml[j] == '/';
        if (closing) ++j;
        if (!nameAt(j, "array", 5) && !nameAt(j, "dict", 4)) continue;
        std::size_t gt = xml.find('>', j);
        if (gt == std::string::npos) break;
        if (closing)
            --depth;
        else if (xml[gt - 1] != '/' && ++depth > limit)
            return false;
    }
    return true;
}

// Length of the well-formed UTF-8 sequence at `at` that is also an XML character (no surrogate,
// nothing beyond U+10FFFF, not U+FFFE or U+FFFF), or 0 when the byte there starts none.
std::size_t xmlCharacterAt(const std::string& text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || at + length > text.size()) return 0;
    uint32_t code = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
        code == 0xFFFF)
        return 0;
    return length;
}

// Appends `text` as XML character data. In the loop every branch moves i forward or leaves, so it
// ends on any input.
void escapeInto(std::string& out, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const char ch = text[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == 0) break;
        if (c >= 0x80) {
            // Valid text is kept byte for byte; a byte that starts no character (cut-off or
            // foreign text) becomes U+FFFD, since XML readers refuse a file that is not UTF-8.
            const std::size_t length = xmlCharacterAt(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                // Moves one byte only, so that a good character right after a bad byte survives. A
                // cut-off E2 82 at the end therefore gives two replacement characters.
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        ++i;
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\t':
            case '\n': out.push_back(ch); break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    // Written as a reference: a raw carriage return would be folded into a
                    // newline by XML readers, and other control characters are not XML text.
                    char ref[8];
                    // The longest reference, such as "&#x7F;", takes six characters and the
                    // terminator, so it fits in ref. A carriage return becomes "&#xD;".
                    std::snprintf(ref, sizeof ref, "&#x%X;", c);
                    out += ref;
                } else {
                    out.push_back(ch);
                }
        }
    }
}

// Packs three bytes into 24 bits and writes them as four digits of six bits each: "Man" is
// 0x4D616E, which splits into 19, 22, 5, 46 and gives "TWFu". The casts to unsigned char keep
// bytes from 0x80 up from being sign-extended over their neighbours.
void base64Into(std::string& out, const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(digits[(v >> 18) & 63]);
        out.push_back(digits[(v >> 12) & 63]);
        out.push_back(digits[(v >> 6) & 63]);
        out.push_back(digits[v & 63]);
    }
    // One or two bytes may be left over. The missing ones count as zero bits and '=' fills the
    // group up to four: "M" gives "TQ==" and "Ma" gives "TWE=".
    std::size_t rest = bytes.size() - i;
    if (rest == 0) return;
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(digits[(v >> 18) & 63]);
    out.push_back(digits[(v >> 12) & 63]);
    out.push_back(rest == 2 ? digits[(v >> 6) & 63] : '=');
    out.push_back('=');
}

// Infinities and NaN are spelled out here because printf's own spelling of them differs between
// platforms. Any finite result takes at most 24 characters, so buf is large enough.
std::string realText(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "+infinity" : "-infinity";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", d);  // enough digits to read back the same double
    return buf;
}

// Appends `v` and everything below it, each line indented by `indent` tabs. A null appends
// nothing, so callers that need an element must deal with null themselves.
void writeNode(std::string& out, const Value& v, int indent) {
    const std::string pad(static_cast<std::size_t>(indent), '\t');
    switch (v.type()) {
        case Value::Type::Null: return;
        case Value::Type::Bool: out += pad + (v.boolValue() ? "<true/>\n" : "<false/>\n"); return;
        case Value::Type::Int: out += pad + "<integer>" + std::to_string(v.int64Value()) + "</integer>\n"; return;
        case Value::Type::Double: out += pad + "<real>" + realText(v.doubleValue()) + "</real>\n"; return;
        case Value::Type::String:
            out += pad + "<string>";
            escapeInto(out, v.stringValue());
            out += "</string>\n";
            return;
        case Value::Type::Data:
            out += pad + "<data>";
            base64Into(out, v.dataValue());
            out += "</data>\n";
            return;
        case Value::Type::Array:
            if (v.size() == 0) {
                out += pad + "<array/>\n";
                return;
            }
            out += pad + "<array>\n";
            // Null items vanish and later ones move up: [1, null, 2] is read back as [1, 2].
            for (const auto& item : v.items()) writeNode(out, item, indent + 1);
            out += pad + "</array>\n";
            return;
        case Value::Type::Dictionary: {
            bool any = false;
            // A dictionary with nothing but null values is written like an empty one.
            for (const auto& entry : v.entries()) any = any || !entry.value.isNull();
            if (!any) {
                out += pad + "<dict/>\n";
                return;
            }
            out += pad + "<dict>\n";
            for (const auto& entry : v.entries()) {
                // The key has to go along with its null value, or the reader would meet two keys
                // in a row.
                if (entry.value.isNull()) continue;
                out += pad + "\t<key>";
                escapeInto(out, entry.key);
                out += "</key>\n";
                writeNode(out, entry.value, indent + 1);
            }
            out += pad + "</dict>\n";
            return;
        }
    }
}

}  // namespace

Value PropertyList::parse(const std::string& bytes, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return Value();
    };
    if (bytes.empty()) return fail("the file is empty");
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) return fail("the file is too large");
    if (BinaryPropertyList::isBinary(bytes)) return BinaryPropertyList::parse(bytes, error);
    // XML text never holds a NUL byte; the reader library would cut a key short at one, or
    // assert on a string holding one.
    if (bytes.find('\0') != std::string::npos) return fail("a NUL byte inside the text");
    if (!xmlNestingWithin(bytes, kMaxDepth)) return fail("containers are nested too deeply");
    plist_t root = nullptr;
    plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) return fail("not a well-formed XML property list");
    Value tree = LibraryPropertyTree::toValue(root, error);
    plist_free(root);
    return tree;
}

Value PropertyList::load(const std::string& name) {
    std::string bytes;
    if (!FileUtils::getInstance().getContents(name, bytes)) {
        ENGINE_LOGE("PropertyList", "cannot find or read %s; using an empty table", name.c_str());
        return Value();
    }
    std::string why;
    Value tree = parse(bytes, &why);
    if (tree.isNull())
        ENGINE_LOGE("PropertyList", "%s is broken (%s); using an empty table", name.c_str(), why.c_str());
    return tree;
}

std::string PropertyList::toXml(const Value& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    if (root.isNull())
        out += "<dict/>\n";
    else
        writeNode(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine
