/*
 * Encodes bytes as Base64 and decodes them strictly, working on 24-bit groups of three bytes or
 * four characters. The decoder looks characters up in a reverse table computed at compile time
 * from the encoder's alphabet, so the two can't drift apart.
 */
#include "core/util/base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace calvara {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> makeReverse() {
  std::array<int, 256> reverse{};
  for (int& v : reverse) v = kNotInAlphabet;
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    // The cast matters because char may be signed, and a negative value would index outside the
    // table.
    reverse[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return reverse;
}
constexpr std::array<int, 256> kReverse = makeReverse();

}  // namespace

std::string encodeBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      // Shifts for missing bytes too, so a short final group stays aligned to 24 bits.
      group <<= 8;
      if (k < n) group |= static_cast<unsigned char>(bytes[i + k]);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // A group of n bytes needs n + 1 characters. The single byte "M" gives "TQ" and two padding
      // signs.
      out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return out;
}

Result<std::string> decodeBase64(std::string_view text) {
  // Empty text passes and decodes to an empty string.
  if (text.size() % 4 != 0) {
    return Error{"o comprimento (" + std::to_string(text.size()) + ") não é múltiplo de 4"};
  }
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    std::size_t padding = 0;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // "=" may fill only the last one or two places of the final group.
      if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
        ++padding;
        group <<= 6;
        continue;
      }
      const int value = kReverse[static_cast<unsigned char>(c)];
      if (value == kNotInAlphabet || padding > 0) {
        // The position in the message counts from 1.
        return Error{"carácter inválido na posição " + std::to_string(i + k + 1)};
      }
      group = (group << 6) | static_cast<std::uint32_t>(value);
    }
    // Bits that the padding says are unused must be zero, or the text has no single meaning.
    if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0)) {
      return Error{"o último grupo tem bits a mais"};
    }
    out += static_cast<char>((group >> 16) & 0xFF);
    if (padding < 2) out += static_cast<char>((group >> 8) & 0xFF);
    if (padding < 1) out += static_cast<char>(group & 0xFF);
  }
  return out;
}

}  // namespace calvara
