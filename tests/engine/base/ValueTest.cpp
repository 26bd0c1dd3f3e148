/*
 * Pins down the rules of the Value tree: key order and repeated keys, null for a failed lookup,
 * clamped number conversions, deep and typed equality, and stable string addresses. Trees are
 * built with the static factories and read back through operator[], at(), entries() and the typed
 * getters. Handles share the tree they point to, which the last test uses to check lifetimes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Value.h"

using engine::Value;

TEST(ValueTest, DictionaryKeepsFirstPositionAndLastValueOfARepeatedKey) {
    // The second "b" overwrites the value but not the place: two entries remain, b = 3 at index 0
    // and a = 2 at index 1.
    Value d = Value::dictionary({{"b", Value::integer(1)}, {"a", Value::integer(2)}, {"b", Value::integer(3)}});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d.entries()[0].key, "b");
    EXPECT_EQ(d.entries()[1].key, "a");
    EXPECT_EQ(d["b"].intValue(), 3);
    EXPECT_EQ(d["a"].intValue(), 2);
}

TEST(ValueTest, SortedDictionaryOrdersKeysBytewiseAndLooksUpLikeAnInsertionOne) {
    std::vector<Value::Entry> entries = {{"zeta", Value::integer(1)},
                                         {"Alpha", Value::integer(2)},
                                         {"alpha", Value::integer(3)},
                                         {"", Value::integer(4)}};
    Value sorted = Value::dictionary(entries, Value::KeyOrder::Sorted);
    Value inOrder = Value::dictionary(entries);
    std::vector<std::string> keys;
    for (const auto& e : sorted.entries()) keys.push_back(e.key);
    // By byte value the empty key comes first and capitals precede small letters, so "Alpha"
    // stands before "alpha".
    EXPECT_EQ(keys, (std::vector<std::string>{"", "Alpha", "alpha", "zeta"}));
    for (const auto& e : entries) {
        EXPECT_EQ(sorted[e.key], e.value) << e.key;
        EXPECT_EQ(inOrder[e.key], e.value) << e.key;
    }
    EXPECT_EQ(sorted, inOrder);  // a dictionary compares as a map
}

TEST(ValueTest, MissesYieldNullAndFallbacksNeverThrowOrDangle) {
    Value d = Value::dictionary({{"list", Value::array({Value::string("x")})}});
    EXPECT_TRUE(d["absent"].isNull());
    EXPECT_EQ(d.find("absent"), nullptr);
    // The list has one item, so index 1 is just past its end.
    EXPECT_TRUE(d["list"].at(1).isNull());
    EXPECT_TRUE(d["list"]["key of an array"].isNull());
    EXPECT_TRUE(Value::integer(3).at(0).isNull());
    EXPECT_STREQ(d["absent"].c_str(), "");
    EXPECT_STREQ(d["list"].at(0).c_str(), "x");
    // Each step on a null value gives null again, so a long chain needs no checks and ends in the
    // caller's fallback.
    EXPECT_EQ(d["absent"]["deeper"].at(4).intValue(-1), -1);
}

TEST(ValueTest, ConversionsBetweenNumbersAndBoolsButNotStrings) {
    const double big = 1e30;
    struct Case {
        Value v;
        bool b;
        int i;
        int64_t i64;
        double d;
    };
    // Values out of range are clamped to the target type: 2^40 becomes the largest int but fits
    // int64_t, while 1e30 exceeds both. Fractions are cut toward zero, so -2.9 gives -2.
    const Case cases[] = {
        {Value::boolean(true), true, 1, 1, 1.0},
        {Value::integer(-7), true, -7, -7, -7.0},
        {Value::integer(int64_t(1) << 40), true, std::numeric_limits<int>::max(), int64_t(1) << 40, 1099511627776.0},
        {Value::real(-2.9), true, -2, -2, -2.9},
        {Value::real(0.0), false, 0, 0, 0.0},
        {Value::real(big), true, std::numeric_limits<int>::max(), std::numeric_limits<int64_t>::max(), big},
        {Value::real(-big), true, std::numeric_limits<int>::min(), std::numeric_limits<int64_t>::min(), -big},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(c.v.boolValue(), c.b);
        EXPECT_EQ(c.v.intValue(), c.i);
        EXPECT_EQ(c.v.int64Value(), c.i64);
        EXPECT_DOUBLE_EQ(c.v.doubleValue(), c.d);
    }
    Value nan = Value::real(std::nan(""));
    // NaN has no integer to give, so the fallback is returned. As a bool it is plain false and the
    // fallback is ignored.
    EXPECT_EQ(nan.intValue(5), 5);
    EXPECT_FALSE(nan.boolValue(true));
    // Text is not parsed: "12" yields the fallback just as null or an array does.
    for (const Value& notNumber : {Value::string("12"), Value::data("1"), Value(), Value::array({})}) {
        EXPECT_EQ(notNumber.intValue(-1), -1);
        EXPECT_EQ(notNumber.floatValue(2.5f), 2.5f);
        EXPECT_TRUE(notNumber.boolValue(true));
    }
    EXPECT_EQ(Value::data("bytes").stringValue(), "");
    EXPECT_EQ(Value::string("text").dataValue(), "");
}

TEST(ValueTest, EqualityIsDeepAndTyped) {
    // Each call builds a new tree, so equality has to come from comparing contents and not from a
    // shared handle.
    auto tree = [](int64_t leaf) {
        return Value::dictionary({{"a", Value::array({Value::integer(leaf), Value::string("s")})}});
    };
    EXPECT_EQ(tree(1), tree(1));
    EXPECT_NE(tree(1), tree(2));
    EXPECT_NE(Value::integer(1), Value::real(1.0));
    EXPECT_NE(Value::string("a"), Value::data("a"));
    // A key holding null differs from an absent key, although looking up either gives null.
    EXPECT_NE(Value::dictionary({{"a", Value()}}), Value::dictionary({}));
    EXPECT_EQ(Value(), Value::null());
}

TEST(ValueTest, StringsKeepTheirAddressWhileAnyHandleHoldsTheTree) {
    std::vector<Value> items;
    for (int i = 0; i < 64; ++i) items.push_back(Value::string("text number " + std::to_string(i)));
    Value root = Value::dictionary({{"short", Value::string("s")}, {"list", Value::array(items)}});
    items.clear();
    const char* shortText = root["short"].c_str();  // small enough to sit inline in a std::string
    const char* listText = root["list"].at(63).c_str();
    const char* keyText = root.entries()[0].key.c_str();

    Value kept = root["list"];  // a subtree handle keeps that subtree alive
    Value copy = root;
    // From here `copy` alone holds the whole dictionary, while `kept` also holds the list.
    root = Value();
    std::vector<Value> churn;
    // Fresh allocations may reuse freed memory, so a string released too early would probably show
    // up as changed text or a moved address.
    for (int i = 0; i < 1000; ++i) churn.push_back(Value::string(std::string(40, 'x')));

    EXPECT_EQ(copy["short"].c_str(), shortText);
    EXPECT_EQ(copy.entries()[0].key.c_str(), keyText);
    EXPECT_EQ(kept.at(63).c_str(), listText);
    EXPECT_STREQ(shortText, "s");
    EXPECT_STREQ(listText, "text number 63");
    // Nothing holds the dictionary any more, so shortText and keyText must not be read after this;
    // the list lives on through `kept`.
    copy = Value();
    EXPECT_STREQ(kept.at(63).c_str(), "text number 63");
}
