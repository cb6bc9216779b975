// A list shared between document versions until one of them changes it. Copying a document
// copies only pointers; edit() gives a private copy of the list first when another version
// still holds it, so a version kept in the undo history is never changed by a later edit.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace calvara {

template <class T>
class CowVector {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;

  CowVector() = default;
  CowVector(std::vector<T> items)  // NOLINT: implicit, a list literal reads naturally
      : items_(std::make_shared<std::vector<T>>(std::move(items))) {}
  CowVector(std::initializer_list<T> items) : CowVector(std::vector<T>(items)) {}

  const std::vector<T>& get() const { return items_ ? *items_ : emptyList(); }
  size_t size() const { return get().size(); }
  bool empty() const { return get().empty(); }
  const T& operator[](size_t i) const { return get()[i]; }
  const_iterator begin() const { return get().begin(); }
  const_iterator end() const { return get().end(); }

  // The list for changing, unshared first. Do not keep the reference across a copy of the
  // owning document.
  std::vector<T>& edit() {
    if (!items_) {
      items_ = std::make_shared<std::vector<T>>();
    } else if (items_.use_count() > 1) {
      items_ = std::make_shared<std::vector<T>>(*items_);
    }
    return *items_;
  }

  // True when both hold the very same list (no copy was made between them).
  bool sharesWith(const CowVector& other) const { return items_ && items_ == other.items_; }

  friend bool operator==(const CowVector& a, const CowVector& b) {
    return a.items_ == b.items_ || a.get() == b.get();
  }

 private:
  static const std::vector<T>& emptyList() {
    static const std::vector<T> kEmpty;
    return kEmpty;
  }
  std::shared_ptr<std::vector<T>> items_;
};

template <class T>
inline constexpr bool isCowVector = false;
template <class T>
inline constexpr bool isCowVector<CowVector<T>> = true;

}  // namespace calvara
