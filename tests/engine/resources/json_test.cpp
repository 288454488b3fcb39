/*
 * Feeds JSON text to the parser and checks the resulting values, the rejection of malformed or
 * oversized input, and a write and re-parse that must give an equal value. The malformed inputs
 * run as one parameterised test, which also requires an error message and a value left null.
 */
#include <gtest/gtest.h>

#include "engine/resources/json.h"

using namespace engine;

TEST(Json, ParsesIntoValueKeepingNumbersExact) {
    Value v;
    std::string err;
    ASSERT_TRUE(ParseJson(R"({"a": 4294967297, "b": 6.5, "c": [true, null, "中文"], "d": 1e20})", v, err)) << err;
    int i;
    // 4294967297 is 2^32 + 1, which would become 1 if cut to 32 bits.
    EXPECT_FALSE(v["a"].GetInt(i)) << "never narrowed silently";
    int64_t big;
    EXPECT_TRUE(v["a"].GetInt64(big));
    EXPECT_EQ(big, 4294967297LL);
    EXPECT_FALSE(v["b"].GetInt(i)) << "6.5 is not an integer";
    EXPECT_FALSE(v["d"].GetInt(i));
    EXPECT_EQ(v["c"][2].AsString(), "中文");
    EXPECT_TRUE(v["c"][1].IsNull());
    EXPECT_EQ(v.members()[0].first, "a") << "key order is kept";
}

struct BadCase {
    const char* name;
    std::string text;
};
// GoogleTest prints a failing parameter through this; the name stands in for text that can be
// 200,000 characters long.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
class JsonRejects : public ::testing::TestWithParam<BadCase> {};
TEST_P(JsonRejects, WithAMessage) {
    Value v;
    std::string err;
    EXPECT_FALSE(ParseJson(GetParam().text, v, err));
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(v.IsNull());
}
// The brackets in deep are balanced, so only the nesting depth can cause its rejection. In
// badutf8, 0x28 is not a continuation byte for 0xC3. The names become test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, JsonRejects,
                         ::testing::Values(BadCase{"empty", ""}, BadCase{"spaces", "  \n\t "},
                                           BadCase{"truncated", R"({"a": [1, 2)"},
                                           BadCase{"bom", "\xEF\xBB\xBF{}"},
                                           BadCase{"badutf8", "{\"a\": \"\xC3\x28\"}"},
                                           BadCase{"deep", std::string(100000, '[') + std::string(100000, ']')},
                                           BadCase{"notjson", "hello"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Json, SizeLimit) {
    Value v;
    std::string err;
    JsonLimits lim;
    lim.maxBytes = 10;
    // This is valid JSON of 19 bytes, so the limit of 10 is the only reason to fail.
    EXPECT_FALSE(ParseJson(R"({"aaaaaaaaaaaa": 1})", v, err, lim));
}

TEST(Json, WriteRoundTrip) {
    Value v;
    std::string err;
    ASSERT_TRUE(ParseJson(R"({"x": 1, "y": [1.5, "s", false], "z": {"k": null}})", v, err));
    Value back;
    ASSERT_TRUE(ParseJson(WriteJson(v, true), back, err)) << err;
    EXPECT_EQ(v, back);
}
