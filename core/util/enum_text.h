// The texts of an enumeration's values, written once per enumeration as a table of pairs, and
// looked up both ways:
//   inline constexpr EnumText<Paper> kPaperTexts[] = {{Paper::kA4, "A4"}, {Paper::kA3, "A3"}};
//   textOf(kPaperTexts, Paper::kA3) → "A3";  valueOf(kPaperTexts, "A4") → Paper::kA4
// A JSON reader checks a text against the same table (MemberReader::oneOf takes it).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace calvara {

template <class E>
struct EnumText {
  E value;
  std::string_view text;
};

template <class E>
constexpr std::string_view choiceValue(const EnumText<E>& entry) {
  return entry.text;
}

template <class E>
constexpr std::string_view textOf(std::span<const EnumText<E>> table, E value) {
  for (const EnumText<E>& entry : table) {
    if (entry.value == value) return entry.text;
  }
  return {};
}

template <class E>
constexpr std::optional<E> valueOf(std::span<const EnumText<E>> table, std::string_view text) {
  for (const EnumText<E>& entry : table) {
    if (entry.text == text) return entry.value;
  }
  return std::nullopt;
}

// The same for a table given as an array, so the enumeration is deduced.
template <class E, size_t N>
constexpr std::string_view textOf(const EnumText<E> (&table)[N], E value) {
  return textOf(std::span<const EnumText<E>>(table), value);
}
template <class E, size_t N>
constexpr std::optional<E> valueOf(const EnumText<E> (&table)[N], std::string_view text) {
  return valueOf(std::span<const EnumText<E>>(table), text);
}

}  // namespace calvara
