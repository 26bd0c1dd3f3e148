/*
 * Tests how PropertyList turns XML and binary property lists into Value trees and writes trees
 * back as XML. Input comes from fixture files, inline strings and binary lists that helpers
 * assemble object by object. Many checks compare whole trees: XML against binary, a written tree
 * against its reading, this parser against the plist library. Refused input must yield a null
 * Value together with a filled error text. Tests of load go through the FileUtils singleton, whose
 * search paths FixtureRoot swaps and then restores.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "support/BinaryPlist.h"
#include "support/LibraryPlist.h"
#include "support/ScratchDir.h"
#include "support/XmlText.h"

using engine::PropertyList;
using engine::Value;

using namespace std::string_literals;

namespace {

const std::string kFixtures = std::string(LUMETTA_TEST_FIXTURES) + "/plist/";

// Opens in binary mode so that no byte is translated on the way. A file that cannot be opened
// gives an empty string, which parse refuses, so a missing table fixture shows up as a failed
// parse.
std::string readFixture(const std::string& name) {
    std::ifstream in(kFixtures + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Points FileUtils at the fixtures for one test and puts the previous search paths back.
class FixtureRoot {
public:
    explicit FixtureRoot(const std::string& dir) : saved_(engine::FileUtils::getInstance().getSearchPaths()) {
        engine::FileUtils::getInstance().setResourceRoot(dir);
    }
    // The first saved path goes back as the resource root and the rest are added after it, in
    // their old order. front() needs at least one saved path.
    ~FixtureRoot() {
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(saved_.front());
        for (std::size_t i = 1; i < saved_.size(); ++i) files.addSearchPath(saved_[i]);
    }

private:
    std::vector<std::string> saved_;
};

}  // namespace

TEST(PropertyListTest, XmlAndBinaryFixturesReadAsTheSameTypedTreeInFileOrder) {
    for (const char* name : {"table.xml.plist", "table.bin.plist"}) {
        SCOPED_TRACE(name);
        std::string error;
        Value t = PropertyList::parse(readFixture(name), &error);
        ASSERT_TRUE(t.isDictionary()) << error;
        std::vector<std::string> keys;
        // Collects the keys in stored order. A container that sorts its keys would not keep zeta
        // in front of count, so the comparison fails if file order is lost.
        for (const auto& e : t.entries()) keys.push_back(e.key);
        EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "Hair Salon", "count", "negative", "scale", "enabled",
                                                  "hidden", "blob", "markup", "strand", "empty"}));
        EXPECT_EQ(t["Hair Salon"].size(), 4u);
        EXPECT_EQ(t["Hair Salon"].at(3).stringValue(), "美发沙龙");
        EXPECT_EQ(t["Hair Salon"].at(2).stringValue(), "Salón de belleza");
        EXPECT_EQ(t["count"].type(), Value::Type::Int);
        EXPECT_EQ(t["count"].intValue(), 194);
        EXPECT_EQ(t["negative"].intValue(), -12);
        EXPECT_EQ(t["scale"].type(), Value::Type::Double);
        EXPECT_DOUBLE_EQ(t["scale"].doubleValue(), 0.85);
        EXPECT_EQ(t["enabled"], Value::boolean(true));
        EXPECT_EQ(t["hidden"], Value::boolean(false));
        EXPECT_EQ(t["blob"].dataValue(), std::string("\x00\x01\x02\xff", 4));
        EXPECT_EQ(t["markup"].stringValue(), "a < b && c > \"d\"");
        EXPECT_EQ(t["strand"]["position"].stringValue(), "{12, -3.5}");
        EXPECT_EQ(t["strand"]["z"].intValue(), 7);
        EXPECT_TRUE(t["empty"].isArray());
        EXPECT_EQ(t["empty"].size(), 0u);
    }
    EXPECT_EQ(PropertyList::parse(readFixture("table.xml.plist")), PropertyList::parse(readFixture("table.bin.plist")));
}

TEST(PropertyListTest, BrokenBytesGiveNullWithAReasonAndNeverCrash) {
    std::string deep = "<plist>";
    for (int i = 0; i < PropertyList::kMaxDepth + 10; ++i) deep += "<array>";
    for (int i = 0; i < PropertyList::kMaxDepth + 10; ++i) deep += "</array>";
    deep += "</plist>";
    const std::string binary = readFixture("table.bin.plist");
    // The s suffix keeps embedded NUL bytes in the literals; without it the text would end at the
    // first one and the case would test plain truncation. The halved binary loses the trailer at
    // its end, from which a binary list is read.
    const std::string cases[] = {
        "",
        readFixture("broken.plist"),
        "not a property list at all",
        "<plist><dict><key>k</key><string>unclosed</dict></plist>",
        "<plist version=\"1.0\"/>",
        deep,
        binary.substr(0, binary.size() / 2),
        "bplist00" + std::string(40, '\xff'),
        // A NUL byte anywhere in XML text: in a string (which the reader library asserts on), in
        // a key (which it would cut short) or between tags.
        "<plist version=\"1.0\"><dict><key>k</key><string>\0</string></dict></plist>"s,
        "<plist version=\"1.0\"><array><string>ab\0cd</string></array></plist>"s,
        "<plist version=\"1.0\"><dict><key>a\0b</key><true/></dict></plist>"s,
        "<plist version=\"1.0\"><dict>\0</dict></plist>"s,
        // A NUL character in a binary file's key, which the reader library asserts on (UTF-16,
        // its length in the marker or in an integer of 1 or 16 bytes after it) or cuts the key
        // short at (ASCII).
        testsupport::binaryPlistWithNulKey(),
        testsupport::binaryPlistWithKey("\x63\x00\x61\x00\x00\x00\x62"s),
        testsupport::binaryPlistWithKey("\x6F\x10\x02\x00\x00\x00\x61"s),
        testsupport::binaryPlistWithKey("\x6F\x14"s + std::string(15, '\0') + "\x02\x00\x00\x00\x61"s),
        testsupport::binaryPlistWithKey("\x53"s + "a\0b"s),
    };
    for (const auto& bytes : cases) {
        std::string error;
        Value t = PropertyList::parse(bytes, &error);
        EXPECT_TRUE(t.isNull()) << bytes.substr(0, 60);
        EXPECT_FALSE(error.empty()) << bytes.substr(0, 60);
    }
}

TEST(PropertyListTest, LoadLogsOneLineNamingAMissingOrBrokenFile) {
    FixtureRoot root(kFixtures);
    struct Case {
        const char* name;
        bool loads;
    };
    const Case cases[] = {{"table.xml.plist", true}, {"no such table.plist", false}, {"broken.plist", false}};
    for (const auto& c : cases) {
        // A fresh capture for each name starts the counts at zero. One line in total and one match
        // for the name together mean that the single line names the file, while a successful load
        // logs nothing.
        engine::LogCapture log;
        Value t = PropertyList::load(c.name);
        EXPECT_EQ(t.isDictionary(), c.loads) << c.name;
        EXPECT_EQ(log.lines().size(), c.loads ? 0u : 1u) << c.name;
        EXPECT_EQ(log.count(c.name), c.loads ? 0u : 1u) << c.name;
    }
}

TEST(PropertyListTest, LoadedStringsStayAtTheirAddressForTheTablesLife) {
    FixtureRoot root(kFixtures);
    Value table = PropertyList::load("table.xml.plist");
    const char* name = table["Hair Salon"].at(3).c_str();
    const char* markup = table["markup"].c_str();
    for (int i = 0; i < 50; ++i) PropertyList::load("table.bin.plist");  // churn the heap
    // Only this copy keeps the tree alive after the next line. The pointers taken from the first
    // handle must still match, so copying a Value has to share its strings and not duplicate them.
    Value sameTable = table;
    table = Value();
    EXPECT_EQ(sameTable["Hair Salon"].at(3).c_str(), name);
    EXPECT_EQ(sameTable["markup"].c_str(), markup);
    EXPECT_STREQ(name, "美发沙龙");
    EXPECT_STREQ(markup, "a < b && c > \"d\"");
}

TEST(PropertyListTest, XmlWritingRoundTripsAwkwardTextAndEveryValueType) {
    const std::string texts[] = {
        "",
        "plain",
        "quotes \" and '",
        "a<b>c",
        "&amp; is not an entity",
        "]]> ends CDATA",
        "line\nbreak",
        "cr\rand crlf\r\n",
        "tab\there",
        std::string("\x01\x1f\x7f", 3),
        "  leading and trailing  ",
        "   ",
        "ünïcödé ☺ 𝄞 美发",
        "<key>fake</key>",
    };
    std::string allBytes;
    for (int b = 0; b < 256; ++b) allBytes.push_back(static_cast<char>(b));
    std::vector<Value::Entry> entries;
    std::vector<Value> list;
    for (const auto& text : texts) {
        entries.push_back({"key " + text, Value::string(text)});
        list.push_back(Value::string(text));
    }
    entries.push_back({"list", Value::array(list)});
    entries.push_back({"ints", Value::array({Value::integer(0), Value::integer(std::numeric_limits<int64_t>::min()),
                                             Value::integer(std::numeric_limits<int64_t>::max())})});
    // 0.81f widened to double is about 0.810000002384, so writing it with six digits would read
    // back as another number. 5e-324 is the smallest positive double, which a conversion that
    // rounds tiny values to zero would lose.
    entries.push_back(
        {"reals", Value::array({Value::real(0.1), Value::real(-1e300), Value::real(5e-324), Value::real(INFINITY),
                                Value::real(-INFINITY), Value::real(static_cast<double>(0.81f))})});
    entries.push_back({"bools", Value::array({Value::boolean(true), Value::boolean(false)})});
    // XML holds data as Base64, which works in groups of three bytes. Lengths 1 and 2 end in ==
    // and =, 256 is 85 groups and one byte over, and 0 gives no text at all.
    entries.push_back(
        {"data", Value::array({Value::data(allBytes), Value::data(""), Value::data("a"), Value::data("ab")})});
    entries.push_back(
        {"nested", Value::dictionary({{"empty dict", Value::dictionary({})}, {"empty list", Value::array({})}})});
    const Value tree = Value::dictionary(entries);

    const std::string xml = PropertyList::toXml(tree);
    std::string error;
    const Value back = PropertyList::parse(xml, &error);
    ASSERT_TRUE(back.isDictionary()) << error << "\n" << xml;
    EXPECT_EQ(back, tree) << xml;
    EXPECT_EQ(back.entries()[0].key, tree.entries()[0].key);  // order as written
    EXPECT_EQ(xml.find('\r'), std::string::npos);             // a raw CR would not survive an XML reader
    // NaN is unequal to itself and would break the tree comparison, so it is read back alone.
    EXPECT_TRUE(std::isnan(PropertyList::parse(PropertyList::toXml(Value::real(NAN))).doubleValue()));
}

TEST(PropertyListTest, XmlWritingLeavesOutNullsWhichTheFormatCannotHold) {
    // A null takes its key with it in a dictionary, and in an array the later elements move up:
    // "x" goes from index 1 to 0. Code that relies on array positions must not store nulls.
    Value tree = Value::dictionary(
        {{"kept", Value::integer(1)}, {"gone", Value()}, {"list", Value::array({Value(), Value::string("x")})}});
    Value back = PropertyList::parse(PropertyList::toXml(tree));
    EXPECT_EQ(back, Value::dictionary({{"kept", Value::integer(1)}, {"list", Value::array({Value::string("x")})}}));
    EXPECT_EQ(PropertyList::parse(PropertyList::toXml(Value())), Value::dictionary({}));
}

TEST(PropertyListTest, XmlWritingReplacesBytesThatStartNoCharacterAndKeepsValidTextByteForByte) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string text, readBack;
    };
    // One U+FFFD stands for each refused byte, not for each broken sequence, and reading goes on
    // at the next byte. So the bytes E7 BE cut off at the end give two replacements, and C3 before
    // a parenthesis gives one and keeps the parenthesis. The FF escape and the b after it are
    // separate literals because b is a hex digit and would join the escape.
    const Case cases[] = {
        {"caf\xC3\xA9 \xE7\xBE\x8E \xF0\x9D\x84\x9E", "caf\xC3\xA9 \xE7\xBE\x8E \xF0\x9D\x84\x9E"},  // valid: as it is
        {"a\xFF"
         "b",
         "a" + fffd + "b"},           // never a UTF-8 byte
        {"\x80\xBF", fffd + fffd},    // continuations without a lead
        {"cut \xC3", "cut " + fffd},  // the text ends inside a character
        {"cut \xE7\xBE", "cut " + fffd + fffd},
        {"\xF0\x9F\x98 x", fffd + fffd + fffd + " x"},
        {"\xC3(", fffd + "("},                                              // a lead without its continuation
        {"\xC0\xAF \xE0\x80\xAF", fffd + fffd + " " + fffd + fffd + fffd},  // overlong forms of '/'
        {"\xED\xA0\x80", fffd + fffd + fffd},                               // a surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},                    // beyond U+10FFFF
        {"\xEF\xBF\xBE\xEF\xBF\xBF",
         fffd + fffd + fffd + fffd + fffd + fffd},  // U+FFFE and U+FFFF are no XML characters
        {"Latin-1 \xE9t\xE9 <&>", "Latin-1 " + fffd + "t" + fffd + " <&>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Value tree = Value::dictionary(
            {{"key " + c.text, Value::string(c.text)}, {"list", Value::array({Value::string(c.text)})}});
        const std::string xml = PropertyList::toXml(tree);
        EXPECT_TRUE(testsupport::isXmlText(xml)) << xml;
        std::string error;
        const Value back = PropertyList::parse(xml, &error);
        ASSERT_TRUE(back.isDictionary()) << error;
        EXPECT_EQ(back, Value::dictionary({{"key " + c.readBack, Value::string(c.readBack)},
                                           {"list", Value::array({Value::string(c.readBack)})}}));
    }
}

namespace {

// Gives the IEEE bits of d, highest byte first, as a binary list stores reals and dates. 2^32 has
// the bits 0x41F0000000000000 and so starts with the bytes 41 F0. memcpy reads the bits without
// breaking the aliasing rules.
std::string bigEndianDouble(double d) {
    uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return testsupport::bigEndianBytes(bits, 8);
}

// A binary list whose root is the one object given.
std::string binaryRoot(const std::string& object) { return testsupport::binaryPlist({object}); }

// A binary list whose root is an array of the objects given.
std::string binaryArrayOf(const std::vector<std::string>& items) {
    // Object 0 is the array and item i becomes object i + 1, so two items get the references 1 and
    // 2. References are one byte wide here, which limits the helper to 255 items.
    std::vector<std::string> objects(1, testsupport::binaryPlistMarker(0xA, items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        objects[0] += testsupport::bigEndianBytes(i + 1, 1);
        objects.push_back(items[i]);
    }
    return testsupport::binaryPlist(objects);
}

// The length counts 16-bit units, not characters, so a surrogate pair counts as two. Units are
// written unchecked, high byte first: {0x61, 0x0000} becomes 00 61 00 00 after the marker. That
// lets a test build NULs and unpaired surrogates.
std::string utf16(std::initializer_list<uint16_t> units) {
    std::string out = testsupport::binaryPlistMarker(0x6, units.size());
    for (uint16_t u : units) out += testsupport::bigEndianBytes(u, 2);
    return out;
}

}  // namespace

TEST(PropertyListTest, BinaryFilesBuiltToHarmTheReaderAreRefusedWithAReason) {
    // Holds the marker and 31 of the 32 value bytes. The byte a case appends next is the lowest
    // one and so the length itself: 01 for one UTF-16 unit, 03 for the three bytes of the ASCII
    // key.
    const std::string wideLength = "\x15"s + std::string(31, '\0');  // a 32-byte integer
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Escapes are kept in separate literals where the text after them starts with a hex digit,
    // such as a. The string of 300,000 bytes referenced 3,000 times would come to 900 MB if copied
    // per reference. With 9-byte references the array takes 1 + 9 bytes from offset 8, right after
    // the eight-byte header, so the second object sits at 18. Offset 2 lies inside that header.
    const Case cases[] = {
        // Text lengths and offsets wider than the format's 8 bytes, which the reader library read
        // by their last 8 bytes, hiding a NUL character from a check made before it.
        {"UTF-16 key U+0000, its length a 32-byte integer",
         testsupport::binaryPlistWithKey("\x6F"s + wideLength + "\x01\x00\x00"s)},
        {"ASCII key a\\0b, its length a 32-byte integer",
         testsupport::binaryPlistWithKey("\x5F"s + wideLength + "\x03"s + "a\0b"s)},
        {"UTF-16 key U+0000, 9-byte offsets", testsupport::binaryPlistWithKey("\x61\x00\x00"s, 9)},
        {"UTF-16 key U+0000, 255-byte offsets", testsupport::binaryPlistWithKey("\x61\x00\x00"s, 255)},
        {"ASCII key a\\0b, 9-byte offsets", testsupport::binaryPlistWithKey("\x53"s + "a\0b"s, 9)},
        {"ASCII string a\\0b", binaryArrayOf({"\x53"s + "a\0b"s})},
        {"UTF-16 string holding U+0000", binaryArrayOf({utf16({0x61, 0x0000})})},
        // Shared objects, copied once per reference by the library.
        {"24 levels of arrays holding the next twice", testsupport::binaryPlistOfSharedArrays(24)},
        // Shared within the reader, yet half a million values from 100 bytes for whatever walks the tree.
        {"18 levels of arrays holding the next twice", testsupport::binaryPlistOfSharedArrays(18)},
        {"a 300 KB string referenced 3,000 times", testsupport::binaryPlistOfSharedString(300000, 3000)},
        // Nesting, built recursively before the depth limit was applied.
        {"100,000 nested arrays", testsupport::binaryPlistOfNestedArrays(100000)},
        {"80,000 nested arrays", testsupport::binaryPlistOfNestedArrays(80000)},
        {"an array holding itself", binaryRoot("\xA1\x00"s)},
        {"a dictionary holding itself", testsupport::binaryPlist({"\xD1\x01\x00"s, "\x51k"s})},
        // Numbers, references, offsets and lengths that do not fit.
        {"a 16-byte integer beyond 64 bits",
         binaryRoot("\x14\x00\x00\x00\x00\x00\x00\x00\x01"s + std::string(8, '\0'))},
        {"a 32-byte integer", binaryRoot("\x15"s + std::string(32, '\x01'))},
        {"a length wider than 64 bits", binaryRoot("\x5F\x14\x01"s + std::string(15, '\0') + "a")},
        {"a string longer than the file", binaryRoot("\x5F\x12\x7F\xFF\xFF\xFF"
                                                     "abc"s)},
        {"an array longer than the file", binaryRoot("\xAF\x12\x10\x00\x00\x00\x00"s)},
        {"a reference to no object", binaryRoot("\xA1\x05"s)},
        {"an offset into the trailer", testsupport::binaryPlistWithOffsets("\x09"s, {200}, 1, 1)},
        {"an offset into the header", testsupport::binaryPlistWithOffsets("\x09"s, {2}, 1, 1)},
        {"a root beyond the offset table", testsupport::binaryPlistWithOffsets("\x09"s, {8}, 1, 1, 3)},
        {"9-byte references",
         testsupport::binaryPlistWithOffsets("\xA1\x00\x00\x00\x00\x00\x00\x00\x00\x01\x09"s, {8, 18}, 1, 9)},
        {"a key that is a number", testsupport::binaryPlist({"\xD1\x01\x02"s, "\x10\x05"s, "\x09"s})},
        {"a key that is an array", testsupport::binaryPlist({"\xD1\x01\x02"s, "\xA0"s, "\x09"s})},
        {"a 3-byte real", binaryRoot("\x21\x00\x00"s)},
        {"a 4-byte date", binaryRoot("\x32\x00\x00\x00\x00"s)},
        {"a set, which no property list holds", binaryRoot("\xC0"s)},
        {"a null object", binaryRoot("\x00"s)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new string in each pass, so a reason left by an earlier case cannot hide one that
        // gives none.
        std::string error;
        EXPECT_TRUE(PropertyList::parse(c.bytes, &error).isNull());
        EXPECT_FALSE(error.empty());
    }
}

TEST(PropertyListTest, BinaryValuesReadInFull) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string bytes;
        // Dates have no type of their own in the result: they read as a real number of seconds
        // from the epoch, with sign and fraction kept. 2^32 and -2^40 - 0.5 are beyond what a
        // 32-bit count of seconds can hold.
        Value expected;
    };
    // Integers of 1, 2 and 4 bytes are unsigned, so FF reads as 255, while eight bytes are signed
    // and eight times FF gives -1. A 16-byte integer gives its low half, so zeros above eight FF
    // bytes also read as -1. In the repeated-key case the key references 1, 2, 1 pair with the
    // values 1, 2, 3: a is set to 1 and later to 3 without moving behind b.
    const Case cases[] = {
        {"a date 2^32 s after the epoch", binaryRoot("\x33" + bigEndianDouble(4294967296.0)),
         Value::real(4294967296.0)},
        {"a date 2^40 s before it", binaryRoot("\x33" + bigEndianDouble(-1099511627776.5)),
         Value::real(-1099511627776.5)},
        {"a date with a fraction", binaryRoot("\x33" + bigEndianDouble(-0.25)), Value::real(-0.25)},
        {"an unpaired high surrogate", binaryRoot(utf16({0x61, 0xD800, 0x62})), Value::string("a" + fffd + "b")},
        {"an unpaired low surrogate", binaryRoot(utf16({0xDC00, 0x62})), Value::string(fffd + "b")},
        {"a high surrogate last", binaryRoot(utf16({0x61, 0xDBFF})), Value::string("a" + fffd)},
        {"a surrogate pair", binaryRoot(utf16({0xD83D, 0xDE00, 0x7F8E})),
         Value::string("\xF0\x9F\x98\x80\xE7\xBE\x8E")},
        {"an empty UTF-16 string", binaryArrayOf({"\x60"s, "\x51z"s}),
         Value::array({Value::string(""), Value::string("z")})},
        {"an empty UTF-16 key", testsupport::binaryPlistWithKey("\x60"s),
         Value::dictionary({{"", Value::boolean(true)}})},
        {"a 16-byte integer beyond the signed range",
         binaryRoot("\x14"s + std::string(8, '\0') + std::string(8, '\xFF')), Value::integer(-1)},
        {"a negative 16-byte integer", binaryRoot("\x14"s + std::string(15, '\xFF') + "\xFE"), Value::integer(-2)},
        {"integers of 1, 2, 4 and 8 bytes",
         binaryArrayOf({"\x10\xFF"s, "\x11\xFF\xFF"s, "\x12\xFF\xFF\xFF\xFF"s, "\x13"s + std::string(8, '\xFF')}),
         Value::array({Value::integer(255), Value::integer(65535), Value::integer(4294967295), Value::integer(-1)})},
        {"a uid", binaryRoot("\x81\x01\x02"s), Value::integer(258)},
        {"a 4-byte real", binaryRoot("\x22\x3F\x40\x00\x00"s), Value::real(0.75)},
        {"a repeated key keeps its first place and last value",
         testsupport::binaryPlist(
             {"\xD3\x01\x02\x01\x03\x04\x05"s, "\x51"s + "a"s, "\x51"s + "b"s, "\x10\x01"s, "\x10\x02"s, "\x10\x03"s}),
         Value::dictionary({{"a", Value::integer(3)}, {"b", Value::integer(2)}})},
        // The library accepts this file and the check before it rescanned the string once per
        // entry pointing at it; nothing reaches the string.
        {"an offset table pointing 320,000 times at one string", testsupport::binaryPlistOfOffsetsAtOneString(320000),
         Value::dictionary({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(PropertyList::parse(c.bytes, &error), c.expected) << error;
    }
}

TEST(PropertyListTest, BinaryContainersReadLargeFlatDeepAndSharedWithinTheLimits) {
    for (std::size_t count : {100000u, 400000u}) {
        const Value flat = PropertyList::parse(testsupport::binaryPlistOfFlatArray(count));
        ASSERT_EQ(flat.size(), count);
        EXPECT_EQ(flat.at(count - 1), Value::integer(static_cast<int64_t>(count - 1)));
    }
    EXPECT_TRUE(PropertyList::parse(testsupport::binaryPlistOfNestedArrays(PropertyList::kMaxDepth)).isArray());
    EXPECT_TRUE(PropertyList::parse(testsupport::binaryPlistOfNestedArrays(PropertyList::kMaxDepth + 10)).isNull());

    // Sharing that stays near the file's size is read, each shared object once.
    const Value shared = PropertyList::parse(testsupport::binaryPlistOfSharedArrays(12));
    ASSERT_TRUE(shared.isArray());
    // Equal addresses show that both references lead to one array and not to two equal copies.
    // Twelve doublings make about eight thousand values, 64 times fewer than the 18 levels that
    // are refused.
    EXPECT_EQ(&shared.at(0).items(), &shared.at(1).items());
    const Value strings = PropertyList::parse(testsupport::binaryPlistOfSharedString(100, 1000));
    ASSERT_EQ(strings.size(), 1000u);
    EXPECT_EQ(strings.at(999).stringValue(), std::string(100, 'x'));

    // A shared object met deeper than where it was first read counts its depth from there: the
    // root holds a chain of `height` arrays and a chain of `above` arrays whose last holds the first.
    auto sharedBelow = [](std::size_t height, std::size_t above) {
        // Two-byte references, matching the 2 passed to binaryPlist, because 300 + 100 + 1 objects
        // are more than one byte can number.
        auto ref = [](std::size_t i) { return testsupport::bigEndianBytes(i, 2); };
        std::vector<std::string> objects(1, "\xA2" + ref(1) + ref(height + 1));
        // Objects 1 to height form the first chain, which ends in the empty array. The second
        // chain takes the numbers from height + 1 on, and its last array points back to object 1:
        // with 300 and 100 that is object 400.
        for (std::size_t i = 1; i < height; ++i) objects.push_back("\xA1" + ref(i + 1));
        objects.push_back("\xA0");
        for (std::size_t j = 1; j <= above; ++j) objects.push_back("\xA1" + ref(j < above ? height + j + 1 : 1));
        return testsupport::binaryPlist(objects, 2);
    };
    // Through the second chain the deepest path is 1 + 100 + 300 = 401 arrays, then 1 + 300 + 300
    // = 601. A reader that measured depth only where it first met an object would accept the
    // second list too. The pair of checks holds as long as kMaxDepth lies between the two sums.
    EXPECT_TRUE(PropertyList::parse(sharedBelow(300, 100)).isArray());
    EXPECT_TRUE(PropertyList::parse(sharedBelow(300, 300)).isNull());
}

namespace {

// What the reader library reads from a binary list, written back as XML.
std::string libraryXmlOfBinary(const std::string& binary) {
    // The root stays null when the library cannot read the bytes, and the result is then an empty
    // string. The text is copied out by its length before the library's buffer and tree are
    // released.
    plist_t root = nullptr;
    plist_from_bin(binary.data(), static_cast<uint32_t>(binary.size()), &root);
    char* xml = nullptr;
    uint32_t length = 0;
    if (root) plist_to_xml(root, &xml, &length);
    std::string out(xml ? xml : "", length);
    plist_to_xml_free(xml);
    plist_free(root);
    return out;
}

}  // namespace

TEST(PropertyListTest, EveryShippedListReadsFromItsBinaryFormAsFromItsXmlAndAsTheLibraryReadsIt) {
    // The fixture goes in first, so the loop has a list to check even if the resource directory
    // holds none at its top level. Subdirectories are not searched.
    std::vector<std::string> paths{kFixtures + "table.xml.plist"};
    for (const auto& entry : std::filesystem::directory_iterator(LUMETTA_DEFAULT_RESOURCES))
        if (entry.path().extension() == ".plist") paths.push_back(entry.path().string());
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        std::ifstream in(path, std::ios::binary);
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Value fromXml = PropertyList::parse(xml);
        ASSERT_FALSE(fromXml.isNull());
        // The library makes the binary form from the XML, so the tree read from the XML is the
        // expected one. The last check in the loop sends the same binary through the library back
        // to XML, so the two readers must agree on it as well.
        const std::string binary = testsupport::libraryBinaryOfXml(xml);
        ASSERT_FALSE(binary.empty());
        std::string error;
        EXPECT_EQ(PropertyList::parse(binary, &error), fromXml) << error;
        EXPECT_EQ(PropertyList::parse(binary), PropertyList::parse(libraryXmlOfBinary(binary)));
    }
    const std::string table = readFixture("table.bin.plist");
    EXPECT_EQ(PropertyList::parse(table), PropertyList::parse(libraryXmlOfBinary(table)));
}
