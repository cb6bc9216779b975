// Keeping the lessons in step with the study plan and the classes.
#pragma once

#include <vector>

#include "core/model/document.h"
#include "core/util/ids.h"

namespace calvara {

struct SyncResult {
  std::vector<Lesson> lessons;
  int added = 0;
  int removed = 0;
};

// The lesson list the plan asks for. Existing lessons keep their order, ids and fields and stay
// while their class exists and the plan wants their (class, subject) pair, or someone put work
// into them (manual, a teacher, an adjustment); the others are removed. Every wanted pair that no
// existing lesson has gets one new lesson, in class order and then plan row order. The caller
// stores `lessons` in the document inside the same update.
SyncResult syncLessons(const SchoolDocument& doc, IdGenerator& ids);

// Runs syncLessons and stores its lessons in `doc`; the fixed placements of the lessons it removed
// go with them. Returns the counts (its `lessons` are moved into the document).
SyncResult storeSyncedLessons(SchoolDocument& doc, IdGenerator& ids);

}  // namespace calvara
