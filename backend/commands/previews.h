// The PDF preview the printing page shows, kept here for the window's own scheme to serve at the
// address it was given (/preview/N.pdf under the page's origin), so its bytes never pass
// through the page. A new preview replaces the one before: the page shows one at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace calvara {

class Previews {
 public:
  // Keeps the file; the address the page loads it from.
  std::string keep(std::string bytes);
  // The bytes kept at `address`; nullptr when none are (an older preview, any other address).
  std::shared_ptr<const std::string> find(std::string_view address) const;

 private:
  mutable std::mutex mutex_;
  std::uint64_t count_ = 0;
  std::string address_;
  std::shared_ptr<const std::string> bytes_;
};

}  // namespace calvara
