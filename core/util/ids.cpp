/*
 * Draws two 64-bit words from a seeded engine, spreads them over 16 bytes and prints those as a
 * version-4 UUID. The engine's state alone decides the ids, so equal seeds give equal sequences.
 */
#include "core/util/ids.h"

namespace calvara {

std::string formatUuidV4(std::array<std::uint8_t, 16> b) {
  // Puts 4 in the high half and keeps the low one: 0xAB becomes 0x4B.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
  // Sets the top two bits to 10, so 0xFF becomes 0xBF.
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[b[i] >> 4];
    out += kHex[b[i] & 0xF];
  }
  return out;
}

RandomIdGenerator::RandomIdGenerator() {
  std::random_device device;
  std::array<std::uint32_t, 8> seed;
  for (auto& s : seed) s = device();
  reseed(seed);
}

RandomIdGenerator::RandomIdGenerator(const std::array<std::uint32_t, 8>& seed) { reseed(seed); }

void RandomIdGenerator::reseed(const std::array<std::uint32_t, 8>& seed) {
  std::seed_seq seq(seed.begin(), seed.end());
  engine_.seed(seq);
}

std::string RandomIdGenerator::newId() {
  std::array<std::uint8_t, 16> bytes;
  std::uint64_t hi = engine_(), lo = engine_();
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<std::uint8_t>(hi >> (8 * i));
    bytes[8 + i] = static_cast<std::uint8_t>(lo >> (8 * i));
  }
  return formatUuidV4(bytes);
}

RandomIdGenerator& defaultIdGenerator() {
  // Built on the first call and shared from then on, so a reseed changes the ids every later
  // caller gets.
  static RandomIdGenerator generator;
  return generator;
}

}  // namespace calvara
