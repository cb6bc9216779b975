/*
 * Converts finite doubles to short scientific text and back, with one of two sets of definitions
 * picked at compile time.
 */
#include "core/util/float_text.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace calvara {

#if defined(__EMSCRIPTEN__)

std::string shortestScientific(double value) {
  std::array<char, 64> buf;
  // Adds digits until the text reads back as the same double: 0.5 stops at precision 0 with
  // "5e-01", 0.25 at precision 1 with "2.5e-01". Precision 16 gives 17 significant digits, enough
  // for any finite double.
  for (int precision = 0; precision <= 16; ++precision) {
    std::snprintf(buf.data(), buf.size(), "%.*e", precision, value);
    if (std::strtod(buf.data(), nullptr) == value) break;
  }
  return buf.data();
}

ParseDouble parseDouble(std::string_view literal, double& out) {
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string text(literal);
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1.5x" ends early and is refused.
  if (end != text.c_str() + text.size()) return ParseDouble::kInvalid;
  // strtod also flags subnormal results with ERANGE; only 0 and infinity are really out of range.
  if (errno == ERANGE && (out == 0 || std::isinf(out))) return ParseDouble::kOutOfRange;
  return ParseDouble::kOk;
}

#else

std::string shortestScientific(double value) {
  std::array<char, 64> buf;
  const auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
  return std::string(buf.data(), res.ptr);
}

ParseDouble parseDouble(std::string_view literal, double& out) {
  const auto res = std::from_chars(literal.data(), literal.data() + literal.size(), out);
  if (res.ec == std::errc::result_out_of_range) return ParseDouble::kOutOfRange;
  if (res.ec != std::errc() || res.ptr != literal.data() + literal.size()) {
    return ParseDouble::kInvalid;
  }
  return ParseDouble::kOk;
}

#endif

}  // namespace calvara
