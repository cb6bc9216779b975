// Colour texts of the school and of subjects, as both renderers read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calvara {

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0–255
  bool operator==(const Rgb&) const = default;
};

// "#abc", "abc", "#aabbcc" (blanks around ignored, either case); none for anything else.
std::optional<Rgb> parseColor(std::string_view text);
// "#rrggbb", each component rounded and clamped.
std::string formatColor(const Rgb& color);
// Each component moved towards white by t (0–1).
Rgb lighten(const Rgb& color, double t = 0.8);
// Each component moved towards black by t.
Rgb darken(const Rgb& color, double t = 0.25);

inline constexpr std::string_view kDefaultPrimary = "#4a2511";
inline constexpr std::string_view kDefaultAccent = "#c8a24a";

// The school's colour when it parses, else the fallback.
Rgb colorOr(std::string_view text, std::string_view fallback);
// For the workbook: only "#" and exactly six hex digits count, else #4a2511.
Rgb workbookPrimary(std::string_view text);

}  // namespace calvara
