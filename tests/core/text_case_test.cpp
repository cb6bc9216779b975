/*
 * Checks that upperText follows JavaScript's uppercase rules, under which a text can gain letters:
 * ß becomes SS, so straße gives STRASSE.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util/text.h"

namespace calvara {
namespace {

TEST(UpperText, MapsAsJavaScriptDoes) {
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
