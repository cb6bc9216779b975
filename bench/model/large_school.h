// A generated large school for measurements: 90 classes in two shifts, 100 teachers, about
// 1,000 lessons and a timetable of about 3,000 placements. The same seed gives the same school.
#pragma once

#include "core/model/document.h"

namespace calvara::bench {

SchoolDocument largeSchool(unsigned seed = 1);

}  // namespace calvara::bench
