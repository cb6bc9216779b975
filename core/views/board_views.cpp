// The class editor's view, the class groups with their filters, and the general board.
#include "core/views/board_views.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>

#include "core/export/sheet_rules.h"
#include "core/model/collation.h"
#include "core/model/derived.h"
#include "core/model/period_times.h"
#include "core/timetable/checker.h"
#include "core/timetable/editing.h"
#include "core/util/text.h"
#include "core/views/board_grid.h"
#include "core/views/choices.h"
#include "core/views/moves_views.h"

namespace calvara {

namespace {

using json = nlohmann::json;

// The subject's short label (or code) without its first full stop, cut to 5 characters: what a
// cell of the general board has room for.
std::string boardLabel(const Subject* subject) {
  // For example "Ed. Fís." loses its first full stop, giving "Ed Fís.", and the first five
  // characters of that are "Ed Fí", six bytes long.
  std::string label = subjectShort(subject);
  if (const size_t dot = label.find('.'); dot != std::string::npos) label.erase(dot, 1);
  // `end` moves by whole characters, so an accented letter is not cut in two. utf8Length gives 0
  // for a byte that is not UTF-8; counting it as one byte keeps the loop moving.
  size_t end = 0;
  for (int n = 0; n < 5 && end < label.size(); ++n)
    end += std::max<size_t>(utf8Length(label, end), 1);
  return label.substr(0, end);
}

// The (class, day, period) cells the checker's findings point at.
using FindingCells = std::set<std::tuple<std::string, int, int>>;

// Findings can point at less than a cell, such as a class without a day; those have no place on
// the board and are passed over. The set also merges several findings on one cell, which is marked
// once.
FindingCells findingCells(const std::vector<TimetableFinding>& findings) {
  FindingCells out;
  for (const TimetableFinding& f : findings) {
    for (const FindingCell& c : f.cells) {
      if (c.classId && c.day && c.period) out.emplace(*c.classId, *c.day, *c.period);
    }
  }
  return out;
}

// Cells refer to an entry of `lessons` (0: none), which holds the texts of a lesson once: a
// school's board has some thousands of cells and a few hundred lessons.
json generalBoard(const TimetableIndex& index, const std::vector<int>& days,
                  const FindingCells& conflicts, const std::vector<const SchoolClass*>& classes) {
  const SchoolDocument& doc = index.doc();
  // All rows have the same number of columns per day, that of the shift with most periods, and at
  // least one even without shifts. Classes of shorter shifts get cells marked "beyond" at the end
  // of each day.
  int width = 1;
  for (const Shift& s : doc.shifts) width = std::max(width, s.periods);
  json dayNames = json::array();
  for (int d : days) dayNames.push_back(doc.days[d].name);

  // Entry 0 is the blank lesson that cells without a placement refer to, so it must be in place
  // before entryOf adds others.
  json lessons = json::array({{{"text", ""}}});
  std::unordered_map<const Lesson*, int> entries;
  // Gives a lesson's number in `lessons`, adding its entry on first use. The size is read before
  // the entry is pushed, so it is the index the entry is about to get: 1 for the first lesson.
  // Several placements of one lesson share the entry.
  auto entryOf = [&](const PlacedLesson* p) {
    if (!p) return 0;
    auto [it, added] = entries.emplace(p->lesson, static_cast<int>(lessons.size()));
    if (added) {
      const std::string label = boardLabel(p->subject);
      lessons.push_back(
          {{"text", label},
           {"color", boxColor(p->subject)},
           {"tooltip", subjectName(p->subject) + " — " +
                           (p->teacher ? p->teacher->name : std::string("sem professor"))}});
    }
    return it->second;
  };

  json rows = json::array();
  for (const SchoolClass* cls : classes) {
    // A class whose shift cannot be found counts as having 0 periods, so its whole row is
    // "beyond".
    const Shift* shift = findShift(doc, cls->shiftId);
    const int periods = shift ? shift->periods : 0;
    // The last placement listed covering each cell.
    std::vector<const PlacedLesson*> shown(days.size() * width, nullptr);
    for (const PlacedLesson* p : index.ofClass(cls->id)) {
      // The position in `days` is needed, not the day's own index: with days {0, 2, 3}, day 3 is
      // column 2. Placements on other days have no column.
      const auto column = std::find(days.begin(), days.end(), p->placement->day);
      if (column == days.end()) continue;
      // Clipped at both ends to the row's width, since an index outside it would fall in a
      // neighbouring day or outside the vector.
      for (int k = std::max(p->placement->period, 0);
           k < p->placement->period + p->placement->length && k < width; ++k) {
        // One flat vector holds the week, day after day: with a width of 6, column 2 and period 3
        // are at 2 * 6 + 3 = 15. A later placement overwrites an earlier one here, and a clash
        // shows through the checker's mark.
        shown[(column - days.begin()) * width + k] = p;
      }
    }
    json cells = json::array();
    for (size_t c = 0; c < days.size(); ++c) {
      for (int k = 0; k < width; ++k) {
        const PlacedLesson* p = shown[c * width + k];
        const bool beyond = k >= periods;
        // "beyond" goes before "conflict": a slot the shift does not have keeps that mark even if
        // a finding points at it.
        const bool conflict = !beyond && conflicts.count({cls->id, days[c], k}) > 0;
        if (!p && !beyond && !conflict) {
          // Most compact form for a plain empty slot. An empty one that is beyond the shift or in
          // conflict still needs its state, and gets it with lesson 0.
          cells.push_back(nullptr);
        } else {
          cells.push_back({entryOf(p), beyond ? "beyond" : conflict ? "conflict" : "lesson"});
        }
      }
    }
    rows.push_back({{"classId", cls->id}, {"name", cls->name}, {"cells", std::move(cells)}});
  }
  // A striped cell's text follows the mark: "⚠ Mat".
  return {
      {"label", "Quadro geral"},     {"conflictMark", "⚠ "},          {"periods", width},
      {"days", std::move(dayNames)}, {"lessons", std::move(lessons)}, {"rows", std::move(rows)}};
}

}  // namespace

// Gives the editor the grid's frame, the placed lessons as cards and the blocks still to be placed
// as chips. Without classes it returns early, with the days filled in but nothing else to show.
json classEditorView(const SchoolDocument& doc, std::span<const Placement> placements,
                     std::optional<std::string_view> classId) {
  const std::vector<const SchoolClass*> classes = sortedClasses(doc);
  const SchoolClass* cls = chosenOr(classes, classId);
  const std::vector<int> days = activeDays(doc);
  json view{{"classes", classChoices(classes)},
            {"classId", cls ? json(cls->id) : json(nullptr)},
            {"days", json::array()},
            {"periods", json::array()},
            {"cards", json::array()},
            {"chips", json::array()}};
  for (int d : days) view["days"].push_back({{"index", d}, {"name", doc.days[d].name}});
  if (!cls) return view;

  // If the shift cannot be found there are no times, so `rows` is 0 and the loop below drops every
  // card; the chips are still listed.
  const Shift* shift = findShift(doc, cls->shiftId);
  const std::vector<PeriodTime> times = shift ? periodTimes(*shift) : std::vector<PeriodTime>{};
  for (size_t k = 0; k < times.size(); ++k) {
    view["periods"].push_back(
        {{"label", std::to_string(k + 1) + ".º tempo"},
         {"time", formatTime(times[k].start) + "–" + formatTime(times[k].end)}});
  }
  const int rows = static_cast<int>(times.size());
  const TimetableIndex index(doc, placements);
  const MovedCells moved = movedCells(doc, placements);
  for (const PlacedLesson* p : index.ofClass(cls->id)) {
    const Placement& placement = *p->placement;
    // Cards are put on the grid by day and period, so one that starts outside the active days or
    // the shift's periods has no place and is left out.
    if (std::find(days.begin(), days.end(), placement.day) == days.end()) continue;
    if (placement.period < 0 || placement.period >= rows) continue;
    json movedText = nullptr;
    // Moves are recorded by period, a card may span several: any of its periods can supply the
    // text, and the last one found wins.
    for (int k = placement.period; k < placement.period + placement.length; ++k) {
      const auto it = moved.find(std::tuple(placement.lessonId, placement.day, k));
      if (it != moved.end()) movedText = it->second;
    }
    // `span` is what fits and `length` what the lesson has: length 2 at period 4 of a shift with 5
    // rows gives min(2, 5 - 4) = 1, while `length` stays 2.
    view["cards"].push_back(
        {{"key", placementKey(placement)},
         {"lessonId", placement.lessonId},
         {"day", placement.day},
         {"period", placement.period},
         {"span", std::min(placement.length, rows - placement.period)},
         {"length", placement.length},
         {"locked", placement.locked},
         {"color", boxColor(p->subject)},
         {"title", subjectShort(p->subject) + (placement.length == 2 ? " (2)" : "")},
         {"teacher", p->teacher ? p->teacher->name : ""},
         {"moved", std::move(movedText)}});
  }
  // missingBlocks covers the whole school, so blocks of other classes are filtered out here, as
  // are those whose lesson the index does not find.
  for (const MissingBlock& m : missingBlocks(doc, placements)) {
    const Lesson* lesson = index.lesson(m.lessonId);
    if (!lesson || lesson->classId != cls->id) continue;
    const Subject* subject = index.subject(lesson->subjectId);
    const Teacher* teacher = lesson->teacherId ? index.teacher(*lesson->teacherId) : nullptr;
    view["chips"].push_back(
        {{"lessonId", m.lessonId},
         {"length", m.blockLength},
         {"label", subjectShort(subject) + " · " + (teacher ? teacher->code : std::string()) +
                       " · faltam " + std::to_string(m.missing)},
         {"color", boxColor(subject)}});
  }
  return view;
}

// Offers values that can match some class: levels, grades and sections come from the classes
// themselves. `sections` and `genders` are null, not empty lists, when there is nothing to choose
// by them. The set puts the grades in ascending order, once each.
json classGroupChoices(const SchoolDocument& doc) {
  std::set<int> grades;
  std::vector<std::string> sections;
  for (const SchoolClass& cls : doc.classes) {
    grades.insert(cls.grade);
    if (!cls.section.empty()) sections.push_back(cls.section);
  }
  json levels = json::array();
  for (std::string_view level : {"P1", "P2", "S1", "S2"}) {
    // The level is derived from each grade, and the levels keep the order of the list above
    // whatever the order of the classes.
    if (std::any_of(grades.begin(), grades.end(), [&](int g) { return schoolLevel(g) == level; })) {
      levels.push_back({{"value", level}, {"label", schoolLevelLabel(level)}});
    }
  }
  json gradeList = json::array();
  for (int g : grades)
    gradeList.push_back({{"value", std::to_string(g)}, {"label", gradeLabel(g)}});
  std::sort(sections.begin(), sections.end(), TextLess{});
  // std::unique drops equal neighbours only, so the sort has to come first.
  sections.erase(std::unique(sections.begin(), sections.end()), sections.end());
  json sectionList = json(nullptr);
  if (!sections.empty()) {
    sectionList = json::array();
    for (const std::string& s : sections) sectionList.push_back({{"value", s}, {"label", s}});
  }
  json genders = json(nullptr);
  if (doc.school.genderSeparation) {
    genders = json::array();
    for (std::string_view g : {"M", "F", "X"}) {
      genders.push_back({{"value", g}, {"label", genderName(g)}});
    }
  }
  return {{"levels", std::move(levels)},
          {"grades", std::move(gradeList)},
          {"sections", std::move(sectionList)},
          {"genders", std::move(genders)}};
}

// Shows the classes that pass the filter in one of two forms: a single general board under
// "board", or with `eachClass` a grid for each under "classes". Just one of the two keys is set;
// heading and message are common to both.
json classGroupsView(const SchoolDocument& doc, std::span<const Placement> placements,
                     const ClassGroupFilter& filter, bool eachClass) {
  const std::vector<const SchoolClass*> classes = filterClasses(doc, filter);
  json view{{"heading", groupLabel(filter) + " — " + std::to_string(classes.size()) + " turma(s)"},
            {"empty",
             classes.empty() ? json("Nenhuma turma corresponde a estes filtros.") : json(nullptr)}};
  const TimetableIndex index(doc, placements);
  const std::vector<int> days = activeDays(doc);
  if (!eachClass) {
    // The checker runs in this branch alone, because the single grids carry no conflict marks.
    view["board"] =
        generalBoard(index, days, findingCells(checkTimetable(doc, placements)), classes);
    return view;
  }
  view["classes"] = json::array();
  for (const SchoolClass* cls : classes) {
    const Shift* shift = findShift(doc, cls->shiftId);
    std::string detail = shift ? "· " + shift->name : "";
    // The separator depends on what is there already: "· Manhã · B12" with a shift, "· B12"
    // without one. A room of nothing but blanks is left out.
    if (!trimText(cls->room).empty()) detail += (detail.empty() ? "· " : " · ") + cls->room;
    json grid = nullptr;
    // Without a shift there are no periods to draw, so the class keeps its name and detail with a
    // null grid.
    if (shift) {
      const auto lessons = index.ofClass(cls->id);
      grid = shiftGrid(doc, days, *shift, {}, [&](int k, int day) -> json {
        // Returns at the first lesson covering the slot, so a cell has one box at most; the
        // general board keeps the last one instead.
        for (const PlacedLesson* p : lessons) {
          if (p->covers(day, k)) {
            return {{"boxes", {lessonBox(*p, p->teacher ? p->teacher->name : "")}}};
          }
        }
        return nullptr;
      });
    }
    view["classes"].push_back(
        {{"name", cls->name}, {"detail", std::move(detail)}, {"grid", std::move(grid)}});
  }
  return view;
}

// The general board of the whole school: the same table as in classGroupsView, with sortedClasses
// in place of the filtered list.
json generalBoardView(const SchoolDocument& doc, std::span<const Placement> placements) {
  const TimetableIndex index(doc, placements);
  return generalBoard(index, activeDays(doc), findingCells(checkTimetable(doc, placements)),
                      sortedClasses(doc));
}

}  // namespace calvara
