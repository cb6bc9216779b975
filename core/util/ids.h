// Making the ids of new records: random version-4 UUIDs in their 36-character lower-case form.
// Functions that create records take an IdGenerator, so tests can hand in a predictable one and
// the WebAssembly build can seed the random one from the browser's crypto.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace calvara {

class IdGenerator {
 public:
  virtual ~IdGenerator() = default;
  virtual std::string newId() = 0;
};

// Version-4 UUIDs from a 64-bit Mersenne Twister.
class RandomIdGenerator : public IdGenerator {
 public:
  // Seeded from std::random_device.
  RandomIdGenerator();
  explicit RandomIdGenerator(const std::array<std::uint32_t, 8>& seed);
  void reseed(const std::array<std::uint32_t, 8>& seed);
  std::string newId() override;

 private:
  std::mt19937_64 engine_;
};

// Formats 16 bytes as a version-4 UUID (the version and variant bits are set here).
std::string formatUuidV4(std::array<std::uint8_t, 16> bytes);

// The generator the application uses unless a caller passes its own; the WebAssembly start-up
// reseeds it from the browser's crypto.getRandomValues.
RandomIdGenerator& defaultIdGenerator();

}  // namespace calvara
