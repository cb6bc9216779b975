/*
 * Holds one PDF and hands it out by address. The count only grows, so an earlier address never
 * leads to a newer file.
 */
#include "backend/commands/previews.h"

namespace calvara {

std::string Previews::keep(std::string bytes) {
  const std::lock_guard lock(mutex_);
  address_ = "/preview/" + std::to_string(++count_) + ".pdf";
  bytes_ = std::make_shared<const std::string>(std::move(bytes));
  return address_;
}

std::shared_ptr<const std::string> Previews::find(std::string_view address) const {
  const std::lock_guard lock(mutex_);
  // The shared pointer keeps the bytes alive for a reader even if keep replaces them meanwhile.
  return address == address_ ? bytes_ : nullptr;
}

}  // namespace calvara
