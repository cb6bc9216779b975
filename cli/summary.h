// The one-line summary of a timetable that verify and solve print.
#pragma once

#include <cstddef>
#include <string>

#include "core/model/document.h"

namespace calvara::cli {

// "placed/total, N conflito(s), M bloco(s) por colocar".
std::string summaryLine(const SchoolDocument& doc, const Timetable& timetable,
                        std::size_t conflicts);

}  // namespace calvara::cli
