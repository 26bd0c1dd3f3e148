#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"
#include "support/BinaryPlist.h"
#include "support/ScratchDir.h"
#include "support/XmlText.h"

using engine::PropertyList;
using engine::Value;

using namespace std::string_literals;

namespace {

const std::string kFixtures = std::string(LUMETTA_TEST_FIXTURES) + "/plist/";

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
        testsupport::binaryPlistWithKey("\x53" "a\0b"s),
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
    struct Case { const char* name; bool loads; };
    const Case cases[] = {{"table.xml.plist", true}, {"no such table.plist", false}, {"broken.plist", false}};
    for (const auto& c : cases) {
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
    Value sameTable = table;
    table = Value();
    EXPECT_EQ(sameTable["Hair Salon"].at(3).c_str(), name);
    EXPECT_EQ(sameTable["markup"].c_str(), markup);
    EXPECT_STREQ(name, "美发沙龙");
    EXPECT_STREQ(markup, "a < b && c > \"d\"");
}

TEST(PropertyListTest, XmlWritingRoundTripsAwkwardTextAndEveryValueType) {
    const std::string texts[] = {
        "",  "plain", "quotes \" and '", "a<b>c", "&amp; is not an entity", "]]> ends CDATA", "line\nbreak",
        "cr\rand crlf\r\n", "tab\there", std::string("\x01\x1f\x7f", 3), "  leading and trailing  ", "   ",
        "ünïcödé ☺ 𝄞 美发", "<key>fake</key>",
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
    entries.push_back({"reals", Value::array({Value::real(0.1), Value::real(-1e300), Value::real(5e-324),
                                              Value::real(INFINITY), Value::real(-INFINITY),
                                              Value::real(static_cast<double>(0.81f))})});
    entries.push_back({"bools", Value::array({Value::boolean(true), Value::boolean(false)})});
    entries.push_back({"data", Value::array({Value::data(allBytes), Value::data(""), Value::data("a"), Value::data("ab")})});
    entries.push_back({"nested", Value::dictionary({{"empty dict", Value::dictionary({})}, {"empty list", Value::array({})}})});
    const Value tree = Value::dictionary(entries);

    const std::string xml = PropertyList::toXml(tree);
    std::string error;
    const Value back = PropertyList::parse(xml, &error);
    ASSERT_TRUE(back.isDictionary()) << error << "\n" << xml;
    EXPECT_EQ(back, tree) << xml;
    EXPECT_EQ(back.entries()[0].key, tree.entries()[0].key);  // order as written
    EXPECT_EQ(xml.find('\r'), std::string::npos);  // a raw CR would not survive an XML reader
    EXPECT_TRUE(std::isnan(PropertyList::parse(PropertyList::toXml(Value::real(NAN))).doubleValue()));
}

TEST(PropertyListTest, XmlWritingLeavesOutNullsWhichTheFormatCannotHold) {
    Value tree = Value::dictionary({{"kept", Value::integer(1)}, {"gone", Value()},
                                    {"list", Value::array({Value(), Value::string("x")})}});
    Value back = PropertyList::parse(PropertyList::toXml(tree));
    EXPECT_EQ(back, Value::dictionary({{"kept", Value::integer(1)}, {"list", Value::array({Value::string("x")})}}));
    EXPECT_EQ(PropertyList::parse(PropertyList::toXml(Value())), Value::dictionary({}));
}

TEST(PropertyListTest, XmlWritingReplacesBytesThatStartNoCharacterAndKeepsValidTextByteForByte) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case { std::string text, readBack; };
    const Case cases[] = {
        {"caf\xC3\xA9 \xE7\xBE\x8E \xF0\x9D\x84\x9E", "caf\xC3\xA9 \xE7\xBE\x8E \xF0\x9D\x84\x9E"},  // valid: as it is
        {"a\xFF" "b", "a" + fffd + "b"},                                    // never a UTF-8 byte
        {"\x80\xBF", fffd + fffd},                                       // continuations without a lead
        {"cut \xC3", "cut " + fffd},                                     // the text ends inside a character
        {"cut \xE7\xBE", "cut " + fffd + fffd},
        {"\xF0\x9F\x98 x", fffd + fffd + fffd + " x"},
        {"\xC3(", fffd + "("},                                          // a lead without its continuation
        {"\xC0\xAF \xE0\x80\xAF", fffd + fffd + " " + fffd + fffd + fffd},  // overlong forms of '/'
        {"\xED\xA0\x80", fffd + fffd + fffd},                              // a surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},                     // beyond U+10FFFF
        {"\xEF\xBF\xBE\xEF\xBF\xBF", fffd + fffd + fffd + fffd + fffd + fffd},       // U+FFFE and U+FFFF are no XML characters
        {"Latin-1 \xE9t\xE9 <&>", "Latin-1 " + fffd + "t" + fffd + " <&>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Value tree = Value::dictionary({{"key " + c.text, Value::string(c.text)},
                                              {"list", Value::array({Value::string(c.text)})}});
        const std::string xml = PropertyList::toXml(tree);
        EXPECT_TRUE(testsupport::isXmlText(xml)) << xml;
        std::string error;
        const Value back = PropertyList::parse(xml, &error);
        ASSERT_TRUE(back.isDictionary()) << error;
        EXPECT_EQ(back, Value::dictionary({{"key " + c.readBack, Value::string(c.readBack)},
                                           {"list", Value::array({Value::string(c.readBack)})}}));
    }
}
