/*
 * Table tests for encodeBase64 and decodeBase64: valid pairs are run in both directions, and
 * malformed texts must give an exact error message.
 */
#include "core/util/base64.h"

#include <gtest/gtest.h>

namespace calvara {
namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const struct {
    // A std::string with an explicit length keeps the zero byte in the row for ff fe 00, which a C
    // string would lose.
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\x00", 3), "//4A"},
      {std::string("\xfb\xef\xbe", 3), "++++"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(encodeBase64(c.bytes), c.text);
    const Result<std::string> decoded = decodeBase64(c.text);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(*decoded, c.bytes);
  }
}

TEST(Base64, RefusesMalformedTextWithAShortDescription) {
  // Positions count from 1, and a misplaced '=' is itself the invalid character: "Zg=a" fails at
  // 3, not 4. In "Zh==" the h is 33, or 100001, whose low four bits belong to no byte and must be
  // zero.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"Zg=", "o comprimento (3) não é múltiplo de 4"},
      {"Zm9vY", "o comprimento (5) não é múltiplo de 4"},
      {"Zm9\n", "carácter inválido na posição 4"},
      {"Zm-v", "carácter inválido na posição 3"},
      {"Z===", "carácter inválido na posição 2"},
      {"Zg=a", "carácter inválido na posição 3"},
      {"Zm8=Zm8=", "carácter inválido na posição 4"},
      {"Zh==", "o último grupo tem bits a mais"},
      {"Zm9=", "o último grupo tem bits a mais"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Result<std::string> decoded = decodeBase64(c.text);
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error(), c.error);
  }
}

}  // namespace
}  // namespace calvara
