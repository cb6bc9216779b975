/*
 * Reads hex colour texts into Rgb, mixes them with white or black and writes them back as text.
 * colorOr and workbookPrimary add a fallback to parseColor.
 */
#include "render/colors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/util/text.h"

namespace calvara {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Rgb> parseColor(std::string_view text) {
  std::string_view t = trimText(text);
  if (!t.empty() && t.front() == '#') t.remove_prefix(1);
  std::string digits(t);
  // Each digit is doubled: "a4f" becomes "aa44ff".
  if (digits.size() == 3) digits = {t[0], t[0], t[1], t[1], t[2], t[2]};
  if (digits.size() != 6) return std::nullopt;
  int v[6];
  for (int i = 0; i < 6; ++i) {
    v[i] = hexDigit(digits[i]);
    if (v[i] < 0) return std::nullopt;
  }
  // Two digits make one component: "4a" is 4 × 16 + 10 = 74.
  return Rgb{v[0] * 16.0 + v[1], v[2] * 16.0 + v[3], v[4] * 16.0 + v[5]};
}

std::string formatColor(const Rgb& color) {
  // The clamp keeps each component to two hex digits, so the text and its final zero fit the eight
  // bytes exactly.
  auto component = [](double x) { return static_cast<int>(std::clamp(std::round(x), 0.0, 255.0)); };
  char out[8];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", component(color.r), component(color.g),
                component(color.b));
  return out;
}

Rgb lighten(const Rgb& c, double t) {
  // With t = 0.8, a component of 55 becomes 55 + 200 × 0.8 = 215.
  return {c.r + (255 - c.r) * t, c.g + (255 - c.g) * t, c.b + (255 - c.b) * t};
}

Rgb darken(const Rgb& c, double t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t)}; }

Rgb colorOr(std::string_view text, std::string_view fallback) {
  if (auto c = parseColor(text)) return *c;
  // The fallback is not checked, so it must be a colour that parses.
  return *parseColor(fallback);
}

Rgb workbookPrimary(std::string_view text) {
  // Stricter than parseColor: "#abc" or a colour with blanks around it gives the default here.
  const bool exact =
      text.size() == 7 && text[0] == '#' &&
      std::all_of(text.begin() + 1, text.end(), [](char c) { return hexDigit(c) >= 0; });
  return colorOr(exact ? text : kDefaultPrimary, kDefaultPrimary);
}

}  // namespace calvara
