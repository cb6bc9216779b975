// Doubles to and from text, shortest round-trip. Emscripten's older libc++ lacks the
// floating-point std::to_chars/from_chars, so WebAssembly takes a printf/strtod route there.
#pragma once

#include <string>
#include <string_view>

namespace calvara {

// Shortest digits that read back as `value`, in the form "d.ddde+XX" (sign first when negative).
// `value` must be finite and not zero.
std::string shortestScientific(double value);

enum class ParseDouble { kOk, kOutOfRange, kInvalid };

// Parses a whole JSON number literal. Out of range gives ±HUGE_VAL or ±0 with kOutOfRange.
ParseDouble parseDouble(std::string_view literal, double& out);

}  // namespace calvara
