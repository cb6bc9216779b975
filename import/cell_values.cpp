/*
 * Turns the raw values of table files into cells whose text has one fixed form. Numbers are parsed
 * and written anew; dates come as a day count or as ISO text, and both routes end in the same
 * dateText and clockText, which keeps their output alike. No state is held between calls, and the
 * parsing functions answer a value they do not accept with nullopt rather than an error text.
 */
#include "import/cell_values.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/util/json_text.h"

namespace calvara {

namespace {

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string clockText(int hour, int minute, int second) {
  std::string out = twoDigits(hour) + ":" + twoDigits(minute);
  if (second != 0) out += ":" + twoDigits(second);
  return out;
}

std::string dateText(int year, unsigned month, unsigned day) {
  // Ten characters and the closing null fit, as both callers keep the year between 0 and 9999.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", year, month, day);
  return buf;
}

// The digits of `text` from `p`, at least one and at most `maxDigits`; advances `p`.
std::optional<int> digits(std::string_view text, size_t& p, size_t maxDigits) {
  int value = 0;
  size_t n = 0;
  // The callers ask for at most 6 digits, so the value cannot overflow an int.
  while (p < text.size() && n < maxDigits && text[p] >= '0' && text[p] <= '9') {
    value = value * 10 + (text[p++] - '0');
    ++n;
  }
  return n == 0 ? std::nullopt : std::optional<int>(value);
}

}  // namespace

Cell textCell(std::string text) {
  return {text.empty() ? Cell::Kind::kEmpty : Cell::Kind::kText, std::move(text)};
}

Cell boolCell(bool value) { return {Cell::Kind::kBool, value ? "VERDADEIRO" : "FALSO"}; }

std::optional<Cell> numberCell(std::string_view text) {
  std::string s(text);
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so "12kg" leaves a rest and is refused;
  // "1e999" overflows to infinity and is refused too.
  if (end != s.c_str() + s.size() || !std::isfinite(value)) return std::nullopt;
  std::string out;
  appendJsonNumber(out, value);
  return Cell{Cell::Kind::kNumber, std::move(out)};
}

std::optional<Cell> serialDateCell(double serial, bool system1904, DateShape shape) {
  // The bounds come before the casts below, which keeps them in range.
  if (!std::isfinite(serial) || serial < 0 || serial > 3e6) return std::nullopt;
  double whole = std::floor(serial);
  long long seconds = std::llround((serial - whole) * 86400.0);
  // Rounding can reach a full day: 0.999999 of a day is 86399.91 seconds, rounded to 86400, which
  // becomes 00:00 of the next day instead of 24:00.
  if (seconds == 86400) {
    whole += 1;
    seconds = 0;
  }
  using namespace std::chrono;
  sys_days epoch = sys_days(year{1899} / 12 / 30);
  auto dayNumber = static_cast<long long>(whole);
  if (system1904) {
    epoch = sys_days(year{1904} / 1 / 1);
  } else if (dayNumber < 61) {
    if (dayNumber == 60) return std::nullopt;  // 1900-02-29 never was
    // Days before the nonexistent one count from a day later: 59 gives 1900-02-28, and 61, from
    // the usual epoch, gives 1900-03-01.
    epoch = sys_days(year{1899} / 12 / 31);
  }
  const year_month_day ymd(epoch + days(dayNumber));
  // Still needed after the first bound: day 2958465 is 9999-12-31, below 3e6.
  if (!ymd.ok() || int(ymd.year()) > 9999) return std::nullopt;
  const int h = static_cast<int>(seconds / 3600), m = static_cast<int>(seconds / 60 % 60),
            s = static_cast<int>(seconds % 60);
  const std::string date = dateText(int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
  if (shape.time && !shape.date) return Cell{Cell::Kind::kDate, clockText(h, m, s)};
  // A date format does not hide a time: 45352.5 reads "2024-03-01 12:00" even when only the date
  // is asked for.
  if (shape.time || seconds != 0) return Cell{Cell::Kind::kDate, date + " " + clockText(h, m, s)};
  return Cell{Cell::Kind::kDate, date};
}

std::optional<Cell> isoDateCell(std::string_view text) {
  size_t p = 0;
  const auto y = digits(text, p, 4);
  // The year needs exactly four digits, while month and day may have one: "2024-3-1" reads as
  // 2024-03-01.
  if (!y || p != 4 || p >= text.size() || text[p++] != '-') return std::nullopt;
  const auto mo = digits(text, p, 2);
  if (!mo || p >= text.size() || text[p++] != '-') return std::nullopt;
  const auto d = digits(text, p, 2);
  if (!d) return std::nullopt;
  using namespace std::chrono;
  const year_month_day ymd{year{*y}, month{unsigned(*mo)}, day{unsigned(*d)}};
  if (!ymd.ok()) return std::nullopt;
  const std::string date = dateText(*y, unsigned(*mo), unsigned(*d));
  if (p == text.size()) return Cell{Cell::Kind::kDate, date};
  if (text[p++] != 'T') return std::nullopt;
  const auto h = digits(text, p, 2);
  if (!h || p >= text.size() || text[p++] != ':') return std::nullopt;
  const auto mi = digits(text, p, 2);
  if (!mi || *h > 23 || *mi > 59) return std::nullopt;
  int s = 0;
  if (p < text.size() && text[p] == ':') {
    ++p;
    const auto sec = digits(text, p, 2);
    if (!sec || *sec > 59) return std::nullopt;
    s = *sec;
  }
  // Fractions of a second and a zone are left unread: a school's list has no use for them.
  const std::string clock = clockText(*h, *mi, s);
  // Midnight is taken as no time at all, so "2024-03-01T00:00:00" gives the date alone.
  return Cell{Cell::Kind::kDate, clock == "00:00" ? date : date + " " + clock};
}

std::optional<Cell> isoTimeCell(std::string_view text) {
  if (!text.starts_with("PT")) return std::nullopt;
  size_t p = 2;
  int parts[3] = {0, 0, 0};  // hours, minutes, seconds
  const char units[3] = {'H', 'M', 'S'};
  for (int i = 0; i < 3 && p < text.size(); ++i) {
    size_t q = p;
    const auto n = digits(text, q, 6);
    if (!n) return std::nullopt;
    while (q < text.size() && (text[q] == '.' || (text[q] >= '0' && text[q] <= '9'))) ++q;
    if (q >= text.size()) return std::nullopt;
    int unit = 0;
    while (unit < 3 && units[unit] != text[q]) ++unit;
    // Units may be left out but must not repeat or go backwards: after "30M", `i` moves on to the
    // seconds, so "08H" is refused.
    if (unit == 3 || unit < i) return std::nullopt;
    parts[unit] = *n;
    i = unit;
    p = q + 1;
  }
  // Catches text left after the seconds. A bare "PT" passes and gives "00:00".
  if (p != text.size()) return std::nullopt;
  return Cell{Cell::Kind::kDate, clockText(parts[0], parts[1], parts[2])};
}

}  // namespace calvara
