/*
 * Checks the JsonRead helpers on small parsed documents. The value getters return a default when a
 * member is missing or of the wrong type, while the Read functions report failure and leave the
 * caller's variable alone. Both accept a root that is not an object, which RapidJSON's own member
 * lookup does not allow.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "JsonRead.h"

using namespace JsonRead;

namespace {
rapidjson::Document Parse(const char* text)
{
    rapidjson::Document d;
    d.Parse(text);
    return d;
}
}  // namespace

TEST(JsonRead, NumbersIntegersBoolsStrings)
{
    const auto d = Parse(R"({"f":2.9,"n":-1.5,"i":7,"big":1e300,"huge":3e9,"s":"x","t":true,"o":{},"a":[],
        "z":null,"dup":1,"dup":2})");
    struct Case {
        const char* key;
        float asFloat;
        int truncated;
        int integer;
        bool asBool;
        std::string asString;
    };
    // Truncation goes towards zero, so -1.5 gives -1, and stops at INT_MAX for 3e9. Integer takes
    // only numbers stored as integers, so 2.9 and 3e9 give 0. Of two members with the same name
    // the first counts.
    const Case cases[] = {
        {"f", 2.9f, 2, 0, false, ""},
        {"n", -1.5f, -1, 0, false, ""},
        {"i", 7, 7, 7, false, ""},
        {"big", FLT_MAX, INT_MAX, 0, false, ""},
        {"huge", 3e9f, INT_MAX, 0, false, ""},
        {"s", 0, 0, 0, false, "x"},
        {"t", 0, 0, 0, true, ""},
        {"o", 0, 0, 0, false, ""},
        {"a", 0, 0, 0, false, ""},
        {"z", 0, 0, 0, false, ""},
        {"missing", 0, 0, 0, false, ""},
        {"dup", 1, 1, 1, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Float(&d, c.key), c.asFloat) << c.key;
        EXPECT_EQ(TruncatedInt(&d, c.key), c.truncated) << c.key;
        EXPECT_EQ(Integer(&d, c.key), c.integer) << c.key;
        EXPECT_EQ(Bool(&d, c.key), c.asBool) << c.key;
        EXPECT_EQ(String(&d, c.key), c.asString) << c.key;
    }
}

TEST(JsonRead, NonObjectRootsHaveNoMembers)
{
    for (const char* text : {"[1,2]", "3", "\"s\"", "null", "true"}) {
        const auto d = Parse(text);
        EXPECT_EQ(Find(&d, "a"), nullptr) << text;
        EXPECT_TRUE(MemberNames(&d).empty()) << text;
        // A starting value other than 0 shows that a failed read does not write a default.
        float f = 5;
        EXPECT_FALSE(ReadFloat(&d, "a", f));
        EXPECT_EQ(f, 5);
    }
    EXPECT_EQ(Find(nullptr, "a"), nullptr);
    EXPECT_FALSE(Has(nullptr, "a"));
}

TEST(JsonRead, ReadersLeaveFieldsAloneWhenMissingOrMistyped)
{
    const auto d = Parse(R"({"f":"one","i":1.5,"b":1,"s":2,"ok":3})");
    float f = 9;
    int i = 9;
    int t = 9;
    bool b = true;
    std::string s = "keep";
    EXPECT_FALSE(ReadFloat(&d, "f", f));
    EXPECT_FALSE(ReadInteger(&d, "i", i));
    // The same 1.5 that ReadInteger refuses is accepted here and cut to 1.
    EXPECT_TRUE(ReadTruncatedInt(&d, "i", t));
    EXPECT_FALSE(ReadBool(&d, "b", b));
    EXPECT_FALSE(ReadString(&d, "s", s));
    EXPECT_EQ(f, 9);
    EXPECT_EQ(i, 9);
    EXPECT_EQ(t, 1);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "keep");
    EXPECT_TRUE(ReadInteger(&d, "ok", i));
    EXPECT_EQ(i, 3);
    EXPECT_EQ(FindObject(&d, "f"), nullptr);
}
