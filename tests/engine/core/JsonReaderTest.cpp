/*
 * Checks reading typed values out of JSON and parsing untrusted text under limits. Both halves
 * turn an outcome into one string, either "=" and the value or the error message, so a table of
 * cases can compare successes and failures alike. A separate test follows how readers for nested
 * fields report to the reader they came from, where the first problem wins.
 */
#include "engine/core/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace peekaboo {
namespace {

using nlohmann::json;

// One read of `text`'s field "v" as T within `bounds`: the value, or the recorded problem.
template <typename T>
std::string ReadV(const char* text, Bounds<T> bounds = {}) {
    // This parse throws on malformed text, so the cases here must be valid JSON. Broken texts
    // belong to the Parse test further down.
    json j = json::parse(text);
    JsonReader r(j);
    auto v = r.Required<T>("v", bounds);
    return v ? "=" + fmt::format("{}", *v) : r.error();
}

TEST(JsonReaderTest, NumbersMustFitTheirTypeAndTheirBoundsInThatType) {
    struct Case {
        std::string got;
        std::string expected;
    };
    // The integer cases sit on the edges of their types: 2147483647 is the largest 32-bit value
    // and one more is refused, while 18446744073709551615 fits only an unsigned 64-bit number.
    // 1e300 is fine as a double but far above the float maximum of about 3.4e38. A value outside
    // its type gets the "does not fit" message, and one outside the given bounds gets "must lie
    // in".
    const Case cases[] = {
        // A bound written as 0.1 accepts the 0.1 of the text: both are compared as floats.
        {ReadV<float>(R"({"v": 0.1})", {0.1f, 4.0f}), "=0.1"},
        {ReadV<float>(R"({"v": 4})", {0.1f, 4.0f}), "=4"},
        {ReadV<float>(R"({"v": 0.09})", {0.1f, 4.0f}), "v: must lie in [0.1, 4], is 0.09"},
        {ReadV<float>(R"({"v": 1e300})"), "v: does not fit a single-precision number, is 1e+300"},
        {ReadV<double>(R"({"v": 1e300})"), "=1e+300"},
        {ReadV<float>(R"({"v": "1"})"), "v: must be a number"},
        {ReadV<std::int32_t>(R"({"v": 2147483647})"), "=2147483647"},
        {ReadV<std::int32_t>(R"({"v": 2147483648})"), "v: does not fit a 32-bit integer, is 2147483648"},
        {ReadV<std::int32_t>(R"({"v": -2147483649})"), "v: does not fit a 32-bit integer, is -2147483649"},
        {ReadV<std::uint32_t>(R"({"v": -1})"), "v: does not fit a 32-bit unsigned integer, is -1"},
        {ReadV<std::int64_t>(R"({"v": 18446744073709551615})"),
         "v: does not fit a 64-bit integer, is 18446744073709551615"},
        {ReadV<std::int32_t>(R"({"v": 1.5})"), "v: must be a whole number"},
        {ReadV<std::int32_t>(R"({"v": 0})", {1, 1000}), "v: must lie in [1, 1000], is 0"},
        {ReadV<std::int32_t>(R"({"w": 0})"), "missing field 'v'"},
        {ReadV<std::int32_t>(R"([0])"), "must be an object"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(JsonReaderTest, TheFirstProblemIsKeptWithItsPath) {
    json j = json::parse(R"({"walls": [{"size": [1, 2]}, {"size": [1, 99], "colour": 1}], "x": "a"})");
    JsonReader root(j);
    JsonReader walls = root.Field("walls");
    ASSERT_TRUE(walls.ExpectList());
    EXPECT_EQ(walls.Item(0).Field("size").Item(1).Read<float>({0.1f, 4.0f}), 2.0f);
    // 99 is above 4, so this records the problem that the rest of the block must not replace. It
    // is made on a reader three levels below root, yet root.error() reports it with the full path.
    EXPECT_FALSE(walls.Item(1).Field("size").Item(1).Read<float>({0.1f, 4.0f}));
    // Both this unknown 'colour' and the text read as an int below would be problems of their own,
    // but they come second and leave the message unchanged.
    walls.Item(1).RefuseUnknownFields({"size"});
    root.Field("x").Read<int>();
    EXPECT_EQ(root.error(), "walls[1].size[1]: must lie in [0.1, 4], is 99");
    EXPECT_FALSE(root.Field("x").ReadText()) << "after a problem, reads give nothing";

    // A new reader over the same document starts without a recorded problem, so the unknown field
    // that was masked above is now the first one.
    JsonReader other(j);
    other.Field("walls").Item(1).RefuseUnknownFields({"size"});
    EXPECT_EQ(other.error(), "walls[1]: unknown field 'colour'");
    EXPECT_EQ(other.Optional("absent", 5), 5);
    // The list has two items. An index past its end gives a reader that is not present, instead of
    // failing.
    EXPECT_FALSE(other.Field("walls").Item(7).present());
}

// What Parse gives for a text: "=" and the compact document, or the reason it was refused.
std::string ParseText(std::string_view text, JsonLimits limits = {}) {
    auto parsed = JsonReader::Parse(text, limits);
    return parsed ? "=" + parsed->dump() : parsed.error();
}

TEST(JsonReaderTest, ParseRefusesBrokenTextsWithTheReasonAndThePlace) {
    // Limits low enough for short texts to cross. They are inclusive: the text with five fields is
    // exactly 40 bytes long, so it passes maxBytes and is refused for its fifth field.
    JsonLimits small;
    small.maxBytes = 40;
    small.maxDepth = 3;
    small.maxItems = 4;
    small.maxValues = 12;
    struct Case {
        std::string text;
        std::string expected;
        JsonLimits limits = {};
    };
    // Columns count from 1 and normally point at the offending character: in {"v": -1e999} the
    // minus sign is the seventh. For a list cut off after "2" at column 11, the place is column
    // 12, just past the end. For the last case the outer list, three inner lists and nine numbers
    // make 13 values, one over 12. In the nesting case the root is depth 1, so the object under c
    // is depth 4.
    const Case cases[] = {
        {R"({"a": [1, 2.5, "x", true, null]})", R"(={"a":[1,2.5,"x",true,null]})"},
        {"", "the text is empty"},
        {" \n ", "the text is empty"},
        {R"({"a": 1, "a": 2})", "duplicate field 'a'"},
        {R"({"walls": [{}, {"size": [1], "size": [2]}]})", "walls[1]: duplicate field 'size'"},
        {R"({"walls": [{}, {}, {}, {"size": [1e999, 1]}]})",
         "walls[3].size[0]: line 1, column 34: the number 1e999 is too large"},
        {R"({"v": -1e999})", "v: line 1, column 7: the number -1e999 is too large"},
        {"{\n  \"a\": [1,\n  ]\n}", "a[1]: line 3, column 3: unexpected ']'"},
        {R"({"a": tru})", "a: line 1, column 7: unexpected 'tru}'"},
        {R"({"a": [1, 2)", "a[2]: line 1, column 12: the text ends before the JSON does"},
        {R"({"a": "open)", "a: line 1, column 11: the text ends inside a string"},
        {"{\"a\": \"x\x01\"}",
         "a: line 1, column 9: a string holds a control character, a bad escape or bytes that are not UTF-8"},
        {"{\"a\": \"\xff\"}",
         "a: line 1, column 8: a string holds a control character, a bad escape or bytes that are not UTF-8"},
        {R"({"a": 1} x)", "line 1, column 10: unexpected 'x'"},
        // Counted as the text is read, so a text past a bound is refused at its first value too many.
        {std::string(41, ' ') + "1", "the text is 42 bytes, more than 40", small},
        {R"({"a": [1, 2, 3, 4, 5]})", "a: has more than 4 items", small},
        {R"({"a": 1, "b": 2, "c": 3, "d": 4, "e": 5})", "has more than 4 fields", small},
        {R"({"a": {"b": {"c": {}}}})", "a.b.c: is nested more than 3 deep", small},
        {R"([[1, 2, 3], [4, 5, 6], [7, 8, 9]])", "holds more than 12 values", small},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseText(c.text, c.limits), c.expected) << c.text;
}

}  // namespace
}  // namespace peekaboo
