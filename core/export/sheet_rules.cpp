/*
 * Prepares what the sheet builders read repeatedly and holds the small rules they apply to it. The
 * SheetContext constructor indexes the placements, then fills lists that run parallel to the
 * document: period rows by shift position, weekly and placed periods by lesson position.
 * unplacedNote depends on that match when it compares the two counts of a lesson. fillGrid stands
 * apart from the context and turns a list of blocks into cells, cutting those that overrun the
 * grid.
 */
#include "core/export/sheet_rules.h"

#include <algorithm>

#include "core/model/collation.h"
#include "core/model/derived.h"
#include "core/model/period_times.h"
#include "core/util/text.h"

namespace calvara {

std::vector<PeriodRow> periodRows(const Shift& shift) {
  const std::vector<PeriodTime> times = periodTimes(shift);
  std::vector<PeriodRow> rows;
  rows.reserve(times.size());
  for (size_t k = 0; k < times.size(); ++k) {
    PeriodRow row;
    row.label = std::to_string(k + 1) + ".º";
    row.time = formatTime(times[k].start) + "–" + formatTime(times[k].end);
    const int number = static_cast<int>(k) + 1;
    // The band needs the start of the following period, so a break set after the last one gives
    // none, and 0 means no break. With bigBreakAfter 3, the row at k = 2 gets it, from the end of
    // times[2] to the start of times[3].
    if (shift.bigBreakAfter > 0 && number == shift.bigBreakAfter && k + 1 < times.size()) {
      row.breakAfter =
          "Intervalo " + formatTime(times[k].end) + "–" + formatTime(times[k + 1].start);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

std::vector<std::string> namesOf(const SchoolDocument& doc, const std::vector<int>& days) {
  std::vector<std::string> names;
  for (int d : days) names.push_back(doc.days[d].name);
  return names;
}

}  // namespace

// Members are initialised in the order the class declares them, so days must stay declared before
// dayNames, which is computed from it. The document is held by reference and must outlive the
// context; the options are copied.
SheetContext::SheetContext(const SchoolDocument& document, std::span<const Placement> placements,
                           const PrintOptions& printOptions)
    : doc(document),
      index(document, placements),
      options(printOptions),
      days(activeDays(document)),
      dayNames(namesOf(document, days)),
      hours_(allLoads(document).lessonHours),
      placed_(document.lessons.size(), 0) {
  for (const Shift& shift : doc.shifts) periodRows_.push_back(periodRows(shift));
  // The keys borrow the lesson ids of the document, and emplace keeps the first position if an id
  // occurs twice.
  std::unordered_map<std::string_view, size_t> lessonPosition;
  for (size_t i = 0; i < doc.lessons.size(); ++i) lessonPosition.emplace(doc.lessons[i].id, i);
  for (const PlacedLesson& p : index.placed()) {
    // Blocks of one lesson add up: lengths 2 and 1 give 3 placed periods. at() throws if a placed
    // lesson is not in the document.
    placed_[lessonPosition.at(p.lesson->id)] += p.placement->length;
  }
}

// With active days 0, 2 and 4, day 4 is column 2 and day 1 gives -1, which fillGrid skips.
int SheetContext::column(int day) const {
  const auto it = std::find(days.begin(), days.end(), day);
  return it == days.end() ? -1 : static_cast<int>(it - days.begin());
}

std::string subjectName(const Subject* subject) { return subject ? subject->name : "?"; }

std::string subjectShort(const Subject* subject) {
  if (!subject) return "?";
  if (!subject->shortName.empty()) return subject->shortName;
  if (!subject->code.empty()) return subject->code;
  return "?";
}

std::optional<std::string> teacherLabel(const Teacher* teacher, TeacherLabel mode) {
  if (!teacher || mode == TeacherLabel::kNone) return std::nullopt;
  if (mode == TeacherLabel::kCode && !teacher->code.empty()) return teacher->code;
  return teacher->name;
}

// A block marked special must have a subject with a roomId, as both are dereferenced unchecked. A
// room that is not found gives an empty text, which differs from none: the block is still held in
// a special room.
std::optional<std::string> placementRoom(const TimetableIndex& index, const PlacedLesson& p) {
  if (!p.special) return std::nullopt;
  const Room* room = index.room(*p.subject->roomId);
  return room ? room->name : std::string();
}

std::optional<std::string> cellColor(const SheetContext& context, const Subject* subject) {
  if (!context.options.color || !subject) return std::nullopt;
  return subject->color;
}

// Also orders the lines inside a cell of subjectSheet, so a change here affects more than lists of
// classes.
bool classBefore(const SchoolClass& a, const SchoolClass& b) {
  if (a.grade != b.grade) return a.grade < b.grade;
  return compareText(a.name, b.name) < 0;
}

void sortClasses(std::vector<const SchoolClass*>& classes) {
  std::stable_sort(classes.begin(), classes.end(),
                   [](const SchoolClass* a, const SchoolClass* b) { return classBefore(*a, *b); });
}

void sortTeachers(std::vector<const Teacher*>& teachers) {
  std::stable_sort(teachers.begin(), teachers.end(), [](const Teacher* a, const Teacher* b) {
    return compareText(a->name, b->name) < 0;
  });
}

Paper paperFor(const PrintOptions& options, Paper kindDefault) {
  return options.paper.value_or(kindDefault);
}

Orientation orientationFor(const PrintOptions& options, Orientation kindDefault) {
  return options.orientation.value_or(kindDefault);
}

std::string sheetName(std::string_view text) {
  std::string cleaned = cleanName(text, "[]:*?/\\", 31);
  return cleaned.empty() ? "Folha" : cleaned;
}

std::string joinNonEmpty(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    // Testing the output rather than the position avoids a leading separator: "", "a", "", "b"
    // gives a and b with one separator between them.
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

std::optional<std::string> unplacedNote(const SheetContext& context,
                                        const std::function<bool(const Lesson&)>& passes) {
  std::string items;
  for (size_t i = 0; i < context.doc.lessons.size(); ++i) {
    const Lesson& lesson = context.doc.lessons[i];
    if (!passes(lesson)) continue;
    const int hours = context.hoursOf(i);
    if (hours <= 0) continue;
    const int placed = context.placedOf(i);
    // A lesson with 5 weekly periods and 3 placed is listed with 2; one placed in full or beyond
    // is left out.
    if (placed >= hours) continue;
    const SchoolClass* cls = context.index.cls(lesson.classId);
    if (!items.empty()) items += "; ";
    items += (cls ? cls->name : std::string()) + " — " +
             subjectName(context.index.subject(lesson.subjectId)) + ": " +
             std::to_string(hours - placed) + " tempo(s)";
  }
  if (items.empty()) return std::nullopt;
  return "Atenção — aulas ainda por colocar no horário: " + items + ".";
}

std::vector<std::vector<CellSlot>> fillGrid(int rows, int columns, std::vector<GridItem> items) {
  std::vector<std::vector<CellSlot>> cells(rows, std::vector<CellSlot>(columns));
  // Sorting by column and then period means an earlier block is drawn before one that meets it
  // further down; equal starts keep the given order.
  std::stable_sort(items.begin(), items.end(), [](const GridItem& a, const GridItem& b) {
    return a.column != b.column ? a.column < b.column : a.period < b.period;
  });
  for (const GridItem& item : items) {
    if (item.column < 0 || item.column >= columns) continue;
    const int end = item.period + item.length;
    for (int k = std::max(0, item.period); k < end && k < rows; ++k) {
      CellSlot& cell = cells[k][item.column];
      // A filled slot becomes a conflict cell of span 1 without a colour, and a further block
      // meeting there adds its lines to those gathered.
      if (cell) {
        LessonCell meeting;
        if (const auto* old = std::get_if<LessonCell>(&*cell)) meeting.lines = old->lines;
        meeting.lines.insert(meeting.lines.end(), item.lines.begin(), item.lines.end());
        meeting.conflict = true;
        cell = std::move(meeting);
      } else if (k == item.period) {
        // The span is cut at the grid's last row. With 6 rows, a block at period 4 of length 3
        // gets min(3, 6 - 4) = 2, and its continuation at k = 5 is marked last because k equals
        // rows - 1.
        cell = LessonCell{item.lines, item.color, std::min(item.length, rows - k)};
      } else {
        cell = ContCell{item.color, k == end - 1 || k == rows - 1};
      }
    }
  }
  return cells;
}

}  // namespace calvara
