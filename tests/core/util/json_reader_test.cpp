/*
 * Exercises parseJson at the edges of the JSON grammar: malformed text and encoding, repeated
 * keys, numbers out of range and deep nesting.
 */
#include "core/util/json_reader.h"

#include <gtest/gtest.h>

#include <limits>

namespace calvara {
namespace {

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
  // The second a replaces the value 1 in place, so members() holds two entries and a still comes
  // before b.
  auto v = parseJson(R"({"a": 1, "b": 2, "a": 3})");
  ASSERT_TRUE(v.ok());
  ASSERT_EQ(v->root().members().size(), 2u);
  EXPECT_EQ(v->root().members()[0].key, "a");
  EXPECT_EQ(v->root().members()[0].value.number(), 3);
}
TEST(JsonReader, NumbersBeyondDoublesBecomeInfinityOrZero) {
  // Numbers out of range still parse: 1e400 exceeds the largest double, about 1.8e308, and 1e-400
  // lies below the smallest, about 5e-324.
  auto v = parseJson("[1e400, -1e400, 1e-400, 0.0000e-999]");
  ASSERT_TRUE(v.ok());
  const auto items = v->root().items();
  EXPECT_EQ(items[0].number(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(items[1].number(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(items[2].number(), 0);
  EXPECT_EQ(items[3].number(), 0);
}
TEST(JsonReader, DeepNestingIsRefusedNotOverflowingTheStack) {
  // Unclosed brackets would be refused at any depth, so what this shows is that parsing returns at
  // all.
  EXPECT_FALSE(parseJson(std::string(100000, '[')).ok());
  EXPECT_TRUE(parseJson(std::string(100, '[') + std::string(100, ']')).ok());
}

}  // namespace
}  // namespace calvara
