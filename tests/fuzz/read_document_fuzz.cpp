// Fuzzes the school file reader. Beyond not crashing, every text it accepts must come back the
// same after one more write and read: writing is a fixed point of reading.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/document_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto doc = calvara::readDocument(text);
  if (!doc) return 0;
  std::string written = calvara::writeDocument(*doc);
  auto again = calvara::readDocument(written);
  if (!again || !(*again == *doc) || calvara::writeDocument(*again) != written) __builtin_trap();
  return 0;
}
