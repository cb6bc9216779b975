/*
 * Checks the JSON writing helpers against the text JavaScript's JSON.stringify gives.
 * appendJsonNumber and appendJsonString add to a string the caller owns, JsonWriter builds a
 * document call by call, and toJsonText turns a whole JSON value into compact text.
 */
#include "core/util/json_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace calvara {
namespace {

TEST(JsonText, NumbersAreWrittenAsJavaScriptWritesThem) {
  // Plain digits are used below 1e21 and down to 0.000001; beyond these an exponent is written,
  // with a plus sign when positive. Infinity has no JSON form and becomes null, and minus zero
  // loses its sign.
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
  // Bytes that are not valid UTF-8 become U+FFFD, so the two-byte overlong form gives two of them,
  // while surrogate halves are escaped unless they pair up.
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
  // The argument is the indent per level, one blank here. Empty objects and arrays stay on one
  // line.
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
  // ordered_json keeps z before a; plain nlohmann::json would sort the keys.
  auto j = nlohmann::ordered_json::parse(R"({"z": [1, 2.5, "x"], "a": {"k": true}})");
  EXPECT_EQ(toJsonText(j), R"({"z":[1,2.5,"x"],"a":{"k":true}})");
}

}  // namespace
}  // namespace calvara
