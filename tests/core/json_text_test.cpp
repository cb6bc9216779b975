/*
 * Fixes the JSON text the writer produces and the text the reader accepts. Numbers and strings
 * come out as JavaScript's JSON.stringify writes them, in a pretty or a compact form. The two
 * sides differ on broken characters: the writer escapes or replaces them, the reader refuses the
 * whole text.
 */
#include "core/util/json_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/util/json_reader.h"

namespace calvara {
namespace {

// Plain digits hold from 1e-6 up to, but not including, 1e21; outside that range the exponent form
// starts. So 1e20 is written with 21 digits, and 1e-7 stays short. Negative zero loses its sign,
// and infinity, which JSON cannot express, becomes null.
TEST(JsonText, NumbersAreWrittenAsJavaScriptWritesThem) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {60, "60"},
      {0.5, "0.5"},
      {-0.0, "0"},
      {1e21, "1e+21"},
      {1e20, "100000000000000000000"},
      {123456789012345680000.0, "123456789012345680000"},
      {0.000001, "0.000001"},
      {1e-7, "1e-7"},
      {1.5e-7, "1.5e-7"},
      {-2.5e300, "-2.5e+300"},
      {0.1 + 0.2, "0.30000000000000004"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    std::string out;
    appendJsonNumber(out, c.value);
    EXPECT_EQ(out, c.text) << c.text;
  }
}

TEST(JsonText, StringsEscapeOnlyWhatJavaScriptEscapes) {
  const struct {
    std::string text;
    const char* json;
  } cases[] = {
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
      {"/ é \x7f \xe2\x80\xa8", "\"/ é \x7f \xe2\x80\xa8\""},
      {"\xed\xa0\x80", R"("\ud800")"},                       // lone high surrogate (WTF-8)
      {"x\xed\xbf\xbfy", R"("x\udfffy")"},                   // lone low surrogate
      {"\xed\xa0\xbd\xed\xb8\x80", "\"\xf0\x9f\x98\x80\""},  // two halves form one character
      {"Qu\xc3", "\"Qu\xef\xbf\xbd\""},                      // cut character
      {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},          // overlong form
  };
  for (const auto& c : cases) {
    std::string out;
    appendJsonString(out, c.text);
    EXPECT_EQ(out, c.json);
  }
}

TEST(JsonText, PrettyFormMatchesStringifyWithIndentOne) {
  // The argument is the number of blanks per level; empty containers stay on one line as {} and
  // [].
  JsonWriter w(1);
  w.beginObject();
  w.key("a");
  w.beginArray();
  w.value(1);
  w.beginObject();
  w.endObject();
  w.beginArray();
  w.endArray();
  w.endArray();
  w.key("b");
  w.null();
  w.endObject();
  EXPECT_EQ(w.text(), "{\n \"a\": [\n  1,\n  {},\n  []\n ],\n \"b\": null\n}");
}

TEST(JsonText, CompactFormHasNoBlanks) {
  auto j = nlohmann::ordered_json::parse(R"({"z": [1, 2.5, "x"], "a": {"k": true}})");
  EXPECT_EQ(toJsonText(j), R"({"z":[1,2.5,"x"],"a":{"k":true}})");
}

// Besides broken syntax, the reader refuses a byte order mark, a second value after the first, and
// invalid UTF-8, among it the bytes ED A0 80 that the writer accepts.
TEST(JsonReader, RefusesMalformedText) {
  const char* cases[] = {
      "",
      "{",
      "[1,]",
      "{\"a\" 1}",
      "01",
      "1.",
      "tru",
      "\"\\x\"",
      "\"a\nb\"",
      "\xef\xbb\xbf{}",
      "\"\xc3\"",
      "\"\xed\xa0\x80\"",
      "\"\xc0\xaf\"",
      "[] []",
      "NaN",
      "\"\\u12\"",
  };
  for (const char* c : cases) EXPECT_FALSE(parseJson(c).ok()) << c;
}

TEST(JsonReader, RepeatedKeyKeepsFirstPlaceAndLastValue) {
  auto v = parseJson(R"({"a": 1, "b": 2, "a": 3})");
  ASSERT_TRUE(v.ok());
  ASSERT_EQ(v->root().members().size(), 2u);
  EXPECT_EQ(v->root().members()[0].key, "a");
  EXPECT_EQ(v->root().members()[0].value.number(), 3);
}

TEST(JsonReader, NumbersBeyondDoublesBecomeInfinityOrZero) {
  auto v = parseJson("[1e400, -1e400, 1e-400, 0.0000e-999]");
  ASSERT_TRUE(v.ok());
  const auto items = v->root().items();
  EXPECT_EQ(items[0].number(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(items[1].number(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(items[2].number(), 0);
  EXPECT_EQ(items[3].number(), 0);
}

TEST(JsonReader, DeepNestingIsRefusedNotOverflowingTheStack) {
  // Unclosed brackets would be refused in any case; the point is that 100000 levels return an
  // error at all. The 100 levels below must still read, so the depth limit may not go under that.
  EXPECT_FALSE(parseJson(std::string(100000, '[')).ok());
  EXPECT_TRUE(parseJson(std::string(100, '[') + std::string(100, ']')).ok());
}

}  // namespace
}  // namespace calvara
