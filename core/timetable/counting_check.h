// The shortages the engine proves by counting, found before any run: a teacher, a class or a
// lesson with more periods than the periods where all concerned are free (per week and per day),
// a subject's daily maximum against the days, a special room's periods against its places. Each
// is a warning of the data check with the engine's own reason and advice, on the page where it is
// mended; a school can still be solved and printed partly.
#pragma once

#include <vector>

#include "core/model/check_data.h"
#include "core/model/document.h"

namespace calvara {

// In the order of the lessons, the classes, the teachers and the rooms. A shortage that the
// record checks already report (a class's periods above its shift's, a teacher's above the
// weekly maximum) is not reported again; a problem the engine would refuse gives nothing.
std::vector<DataIssue> countingIssues(const SchoolDocument& doc);

}  // namespace calvara
