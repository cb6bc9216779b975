/*
 * Decides what a typed text becomes when the user leaves an editing cell. leaveNumberCell reads
 * the text, rounds it, applies the range and reports what to show and whether to store it, while
 * textCellMessage only judges a text. Nothing is kept between calls, so the caller passes in the
 * stored value and does the storing.
 */
#include "core/views/cell_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/model/period_times.h"
#include "core/util/text.h"

namespace calvara {

namespace {

// A plain decimal number: optional sign, digits with at most one decimal point or comma, and an
// optional exponent. strtod alone would also take "inf", hexadecimal and a trailing rest.
std::optional<double> readNumber(std::string_view text) {
  std::string s(trimText(text));
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
      // "2,6" becomes "2.6" in the local copy. A second separator ends the loop, so "1.234,5"
      // leaves a rest and is refused below.
      s[i] = '.';
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t expStart = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    if (j == expStart) return std::nullopt;
    i = j;
  }
  if (i != s.size()) return std::nullopt;
  return std::strtod(s.c_str(), nullptr);
}

}  // namespace

std::string numberCellText(std::optional<double> stored) {
  if (!stored) return {};
  // The limit keeps the cast within long long; larger, infinite or fractional values go through
  // %g, which keeps six significant digits.
  if (*stored == std::floor(*stored) && std::fabs(*stored) < 1e15) {
    return std::to_string(static_cast<long long>(*stored));
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", *stored);
  return buf;
}

NumberCellOutcome leaveNumberCell(std::string_view typed, std::optional<double> stored,
                                  const NumberCellRange& range) {
  const NumberCellOutcome unchanged{numberCellText(stored), false, stored};
  if (trimText(typed).empty()) {
    if (!range.allowEmpty) return unchanged;
    return {std::string(), stored.has_value(), std::nullopt};
  }
  const std::optional<double> number = readNumber(typed);
  if (!number) return unchanged;
  double value = std::floor(*number + 0.5);
  // strtod turns an exponent too large, as in "1e999", into infinity, which clamping would
  // otherwise store as the maximum.
  if (!std::isfinite(value)) return unchanged;
  if (value < range.min || value > range.max) {
    // The rounded value is what is tested. With 1 to 10 and kKeepBelow, 0 brings the stored value
    // back but 12 becomes 10.
    const bool keep = range.outOfRange == OutOfRange::kKeep ||
                      (range.outOfRange == OutOfRange::kKeepBelow && value < range.min);
    if (keep) return unchanged;
    value = std::fmin(std::fmax(value, range.min), range.max);
  }
  // Typing "6,0" over a stored 6 shows "6" again without a commit.
  return {numberCellText(value), !stored || *stored != value, value};
}

NumberCellRange numberCellRange(const FieldRule& rule) {
  return {static_cast<double>(rule.min), static_cast<double>(rule.max), rule.allowEmpty,
          rule.outOfRange};
}

std::string textCellMessage(FieldKind kind, std::string_view text) {
  const bool needsText = kind == FieldKind::kRequiredText || kind == FieldKind::kCode;
  if (needsText && trimText(text).empty()) return "Obrigatório";
  if (kind == FieldKind::kTime && !parseTime(text)) return "hh:mm";
  return {};
}

bool textCellChecks(FieldKind kind) {
  return kind == FieldKind::kRequiredText || kind == FieldKind::kCode || kind == FieldKind::kTime;
}

}  // namespace calvara
