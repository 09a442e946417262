/*
 * Checks strict parsing, number formatting, compact writing, value descriptions and UTF-8
 * validation against fixed inputs and exact expected results. Larger groups of inputs sit in
 * tables that carry the expected outcome beside each input, and a loop feeds them to the
 * functions. The tests share no state, so they can run in any order.
 */
#include "base/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmora {
namespace {

// Builds balanced empty arrays: nested(3) is "[[[]]]", so depth equals the number of opening
// brackets.
std::string nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

TEST(JsonStrict, AcceptsAndRefuses) {
  struct Case {
    std::string text;
    bool ok;
    const char* why;
  };
  // Inputs holding a NUL are built with an explicit length, because a plain literal would be cut
  // at the NUL and test something else. In the last row the outer array adds one level to 126, and
  // array plus object add two to 125, so both branches peak at 127 although the text holds far
  // more brackets.
  const Case cases[] = {
      {"{}", true, "object"},
      {" \t\r\n[1, 2.5, \"x\", null, true]\n ", true, "white space around the value"},
      {"\"\\ud83d\\ude00\"", true, "escaped surrogate pair"},
      {"{\"a\":1} x", false, "text after the value"},
      {"{\"a\":1}{}", false, "two values"},
      {"", false, "empty"},
      {std::string("{}\0", 3), false, "NUL after the value never ends the input"},
      {std::string("[\"a\0b\"]", 7), false, "raw NUL inside a string"},
      {"\"\xff\"", false, "invalid UTF-8 in a string"},
      {"\"\xed\xa0\x80\"", false, "encoded surrogate"},
      {"\"\\ud800\"", false, "lone escaped surrogate"},
      {"\xef\xbb\xbf{}", false, "byte order mark"},
      {"{\"a\":1,}", false, "trailing comma"},
      {"[1]\f", false, "form feed is not JSON white space"},
      {"// c\n{}", false, "comments"},
      {nested(127), true, "127 levels"},
      {nested(128), false, "128 levels"},
      {"[" + nested(126) + ",{\"a\":" + nested(125) + "}]", true, "depth counts nesting, not totals"},
  };
  // The checker and the parser must agree on every row, so a change to one that the other lacks
  // fails here.
  for (const Case& c : cases) {
    EXPECT_EQ(is_strict_json(c.text), c.ok) << c.why;
    EXPECT_EQ(parse_json_strict(c.text).has_value(), c.ok) << c.why;
  }
}

TEST(JsonNumbers, ShortestFixedText) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {512.0, "512"},
      {52.52, "52.52"},
      {13.4, "13.4"},
      {-0.5, "-0.5"},
      {1e-7, "0.0000001"},
      {1e21, "1000000000000000000000"},
      {0.1 + 0.2, "0.30000000000000004"},
      {0.0, "0"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_json_number(c.value), c.text) << c.text;
  // Every text reads back as the same double.
  for (double v : {1.0 / 3.0, 123456.789e-300, 5e-324, 1.7976931348623157e308}) {
    EXPECT_EQ(std::strtod(format_json_number(v).c_str(), nullptr), v);
  }
}

TEST(JsonWriter, CompactWithOwnNumbers) {
  Json v = Json::parse(R"({"a":[1,2.0,1e21,-3],"b":"q\"\n","c":null})");
  // The writer uses the fixed-text number form: 2.0 loses its fraction and 1e21 is spelled out in
  // digits.
  EXPECT_EQ(write_json(v), R"({"a":[1,2,1000000000000000000000,-3],"b":"q\"\n","c":null})");
  EXPECT_EQ(write_json(Json(std::numeric_limits<double>::quiet_NaN())), "null");
  // The bytes ef bf bd are U+FFFD, the replacement character.
  EXPECT_EQ(write_json(Json(std::string("a\xff"))), "\"a\xef\xbf\xbd\"") << "invalid UTF-8 is replaced";
}

TEST(JsonDescribe, ValueDescriptions) {
  EXPECT_EQ(describe_json_value(Json()), "null");
  EXPECT_EQ(describe_json_value(Json(true)), "boolean `true`");
  EXPECT_EQ(describe_json_value(Json(false)), "boolean `false`");
  EXPECT_EQ(describe_json_value(Json::parse("1")), "integer `1`");
  EXPECT_EQ(describe_json_value(Json::parse("-7")), "integer `-7`");
  EXPECT_EQ(describe_json_value(Json::parse("1.5")), "floating point `1.5`");
  // Unlike the writer, a description keeps ".0", so a float stays distinguishable from an integer.
  EXPECT_EQ(describe_json_value(Json::parse("2.0")), "floating point `2.0`");
  EXPECT_EQ(describe_json_value(Json("x")), "string \"x\"");
  EXPECT_EQ(describe_json_value(Json::array()), "sequence");
  EXPECT_EQ(describe_json_value(Json::object()), "map");
}

TEST(Utf8, Validity) {
  EXPECT_TRUE(is_valid_utf8("plain"));
  // One sequence each of two, three and four bytes.
  EXPECT_TRUE(is_valid_utf8("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"));
  EXPECT_FALSE(is_valid_utf8("\xc0\xaf")) << "overlong";
  EXPECT_FALSE(is_valid_utf8("\xe2\x82")) << "truncated";
  EXPECT_FALSE(is_valid_utf8("\xf4\x90\x80\x80")) << "above U+10FFFF";
}

}  // namespace
}  // namespace glimmora
