// A new school made from a FET file: its days, its hours as the periods of one shift (kept as
// clock times where the hours' names are times), subjects, teachers, rooms, the students' years,
// groups or subgroups as classes, activities as lessons, teachers' unavailable times, fixed
// activities, and the constraints that have a rule here. Everything else is reported, one line
// each, never dropped without a word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"
#include "core/util/ids.h"
#include "core/util/result.h"

namespace calvara {

struct FetReportLine {
  std::string kind;     // what kind of thing did not map, for grouping and counting
  std::string message;  // for the school, in Portuguese
  int count = 1;        // how many things of the file the line speaks of
  bool operator==(const FetReportLine&) const = default;
};

struct FetImport {
  SchoolDocument doc;
  std::vector<FetReportLine> report;
};

// `fileName` names the school when the file has no institution name; `year` is the school year.
// Fails when the text is not a FET file or its week cannot be a school week here (more than six
// days, more than twelve hours once the breaks are left out).
Result<FetImport> importFet(std::string_view xml, std::string_view fileName, int year,
                            IdGenerator& ids);

// The report as the text file written beside the new school: what was imported, in numbers,
// then every line of the report, grouped by kind.
std::string fetReportText(const FetImport& imported, std::string_view fileName);

}  // namespace calvara
