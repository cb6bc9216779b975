/*
 * Covers the UTF-8 text helpers with tables of input and expected output: trimming, measuring one
 * character, repairing bad bytes, cutting to a number of characters, and upper case.
 */
#include "core/util/text.h"

#include <gtest/gtest.h>

#include <string>
namespace calvara {
namespace {

TEST(TrimText, DropsTheWhiteSpaceJavaScriptTrims) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"  Ciências \t\n", "Ciências"},
      {"\xc2\xa0Sala\xe3\x80\x80", "Sala"},  // no-break space, ideographic space
      {"\xef\xbb\xbf"
       "A\xe2\x80\xa8",
       "A"},                               // BOM, line separator
      {"A\xe2\x80\x8b", "A\xe2\x80\x8b"},  // zero-width space is not white space
      {"\xc3\xa9", "\xc3\xa9"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(trimText(c.text), c.trimmed) << c.text;
}

TEST(Utf8Length, AcceptsOnlyWellFormedCharacters) {
  // Length 0 stands for bytes that start no valid character: a cut sequence, an overlong form, a
  // surrogate, a value above U+10FFFF, a lone continuation byte or a wrong second byte.
  const struct {
    const char* bytes;
    size_t length;
  } cases[] = {
      {"a", 1},    {"\xc3\xa9", 2},     {"\xe2\x80\x94", 3}, {"\xf0\x9f\x98\x80", 4},
      {"\xc3", 0}, {"\xc0\xaf", 0},     {"\xed\xa0\x80", 0}, {"\xf4\x90\x80\x80", 0},
      {"\x80", 0}, {"\xe2\x28\xa1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8Length(c.bytes, 0), c.length) << c.bytes;
}

TEST(WellFormedUtf8, ReplacesEachStrayByte) {
  EXPECT_EQ(wellFormedUtf8("Jo\xc3\xa3o"), "Jo\xc3\xa3o");
  // The byte e3 opens a three-byte sequence, but o cannot continue it, so just that byte is
  // replaced and the o stays.
  EXPECT_EQ(wellFormedUtf8("Jo\xe3o \xc3"), "Jo\xef\xbf\xbdo \xef\xbf\xbd");
  // An encoded surrogate is not valid UTF-8, so its three bytes give three replacement characters.
  EXPECT_EQ(wellFormedUtf8("\xed\xa0\x80!"), "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd!");
}
TEST(TextBounds, CountCharactersNotBytes) {
  const struct {
    std::string text;
    size_t maxChars;
    bool longer;
    std::string first;
  } cases[] = {
      {"Maputo", 6, false, "Maputo"},
      {"Maputo", 5, true, "Maput"},
      {"ãéç", 3, false, "ãéç"},  // six bytes
      {"ãéç", 2, true, "ãé"},
      {"a😀b", 2, true, "a😀"},  // a character of four bytes is never cut
      {std::string(41, 'x'), 10, true, std::string(10, 'x')},
      {"", 0, false, ""},
  };
  // The two functions must agree: a text that is not longer comes back whole.
  for (const auto& c : cases) {
    EXPECT_EQ(longerThan(c.text, c.maxChars), c.longer) << c.text;
    EXPECT_EQ(firstChars(c.text, c.maxChars), c.first) << c.text;
  }
}

TEST(UpperText, MapsAsJavaScriptDoes) {
  // The result can have more characters than the input, as ß becomes SS. The ordinal sign ª stays
  // as it is.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"mat", "MAT"},        {"7.ª a", "7.ª A"}, {"ação", "AÇÃO"},
      {"straße", "STRASSE"}, {"", ""},           {"Ñandú ÿ", "ÑANDÚ Ÿ"},
  };
  for (const auto& c : cases) EXPECT_EQ(upperText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace calvara
