// What verify and solve print of a result taken in: the one-line summary of a timetable, and a
// refused result with the reason the window would show.
#pragma once

#include <cstddef>
#include <string>

#include "core/model/document.h"
#include "core/timetable/run_intake.h"

namespace calvara::cli {

// "placed/total, N conflito(s), M bloco(s) por colocar".
std::string summaryLine(const SchoolDocument& doc, const Timetable& timetable,
                        std::size_t conflicts);

// A result that was not accepted: the notice's title and message on standard error, then the
// findings one a line and the summary when the result could be taken in. Returns the exit code
// (1).
int reportRefused(const SchoolDocument& doc, const RunIntake& intake);

}  // namespace calvara::cli
