// The teacher view, the subject or area view and the special rooms' occupancy.
#include <algorithm>

#include "core/export/sheet_rules.h"
#include "core/model/derived.h"
#include "core/views/board_grid.h"
#include "core/views/board_views.h"
#include "core/views/choices.h"

namespace calvara {

namespace {

using json = nlohmann::json;

// False for an empty list, so callers use it to leave out the section of a shift that would be a
// blank grid.
bool anyInShift(const std::vector<const PlacedLesson*>& placed, int shift) {
  return std::any_of(placed.begin(), placed.end(),
                     [&](const PlacedLesson* p) { return p->shift == shift; });
}

// "(lotação 1 turma)", "(lotação 3 turmas)".
std::string capacityText(int capacity) {
  return "(lotação " + std::to_string(capacity) + (capacity > 1 ? " turmas)" : " turma)");
}

}  // namespace

// Lists the teachers and, for the chosen or first one, gives the weekly total and one grid per
// shift with lessons. Without teachers the view goes back early with its nulls and empty sections,
// before an index is built.
json teacherView(const SchoolDocument& doc, std::span<const Placement> placements,
                 std::optional<std::string_view> teacherId) {
  std::vector<const Teacher*> teachers;
  for (const Teacher& t : doc.teachers) teachers.push_back(&t);
  const Teacher* teacher = chosenOr(teachers, teacherId);
  json view{{"teachers", teacherNameChoices(doc)},
            {"teacherId", teacher ? json(teacher->id) : json(nullptr)},
            {"total", nullptr},
            {"sections", json::array()}};
  if (!teacher) return view;
  const TimetableIndex index(doc, placements);
  const auto span = index.ofTeacher(teacher->id);
  // Copied into a vector of pointers because anyInShift takes one. The pointers lead into `index`,
  // which has to live until the sections are built.
  const std::vector<const PlacedLesson*> lessons(span.begin(), span.end());
  int total = 0;
  // Counts periods, not placements: lengths 2, 2 and 1 give 5. Day and shift are not tested here,
  // so a placement on a day that is not active still counts although no column shows it.
  for (const PlacedLesson* p : lessons) total += p->placement->length;
  view["total"] = std::to_string(total) + " tempos por semana no horário.";
  const std::vector<int> days = activeDays(doc);
  for (size_t s = 0; s < doc.shifts.size(); ++s) {
    const int shift = static_cast<int>(s);
    if (!anyInShift(lessons, shift)) continue;
    GridLayout layout{.title = doc.shifts[s].name, .labelWidth = 110};
    view["sections"].push_back(shiftGrid(doc, days, doc.shifts[s], layout, [&](int k, int day) {
      json boxes = json::array();
      for (const PlacedLesson* p : lessons) {
        if (p->shift == shift && p->covers(day, k)) {
          boxes.push_back(lessonBox(*p, p->cls ? p->cls->name : ""));
        }
      }
      if (boxes.empty()) return json(nullptr);
      json cell{{"boxes", boxes}};
      // Two or more lessons of one teacher in the same slot: the boxes stay side by side and the
      // tone marks the cell.
      if (boxes.size() > 1) cell["tone"] = "clash";
      return cell;
    }));
  }
  return view;
}

// Works for one subject or for a whole curricular area: both cases end in a list of subject ids,
// `chosen`, and share the code that collects and draws the lessons. `choice` is a subject id or an
// area name, depending on `byArea`.
json subjectView(const SchoolDocument& doc, std::span<const Placement> placements, bool byArea,
                 std::optional<std::string_view> choice) {
  // Only subjects that some lesson teaches are offered, and only areas holding one of them.
  const std::vector<const Subject*> taught = taughtSubjects(doc);
  // Takes an id because areaSubjects gives ids, while taughtSubjects gives pointers.
  auto isTaught = [&](std::string_view id) {
    return std::any_of(taught.begin(), taught.end(), [&](const Subject* s) { return s->id == id; });
  };
  json subjects = subjectChoices(taught);
  json areas = json::array();
  std::vector<std::string> areaNames;
  for (const std::string& area : curricularAreas(doc)) {
    const auto ids = areaSubjects(doc, area);
    if (std::any_of(ids.begin(), ids.end(), isTaught)) {
      areas.push_back({{"value", area}, {"label", area}});
      areaNames.push_back(area);
    }
  }
  json view{{"subjects", std::move(subjects)},
            {"areas", std::move(areas)},
            {"subjectId", nullptr},
            {"area", nullptr},
            {"noArea", nullptr},
            {"badge", nullptr},
            {"sections", json::array()}};

  std::vector<Id> chosen;
  if (byArea) {
    if (areaNames.empty()) {
      view["noArea"] =
          "Indique a área curricular de cada disciplina na página Disciplinas e salas.";
      return view;
    }
    // `it` is the end both without a choice and with an area no longer offered, and either way the
    // first area is shown. The test above has made sure that there is a first one.
    const auto it =
        choice ? std::find(areaNames.begin(), areaNames.end(), *choice) : areaNames.end();
    const std::string& area = it == areaNames.end() ? areaNames.front() : *it;
    view["area"] = area;
    chosen = areaSubjects(doc, area);
  } else {
    const Subject* subject = chosenOr(taught, choice);
    // Reached when no subject is taught: the view keeps its nulls, the badge included.
    if (!subject) return view;
    view["subjectId"] = subject->id;
    chosen = {subject->id};
  }

  const TimetableIndex index(doc, placements);
  // The placements of each chosen subject, in the order of the chosen subjects.
  std::vector<const PlacedLesson*> placed;
  int total = 0;
  // The chosen subjects form the outer loop so that, inside a cell, the lines of an area's first
  // subject come before those of its second.
  for (const Id& id : chosen) {
    for (const PlacedLesson& p : index.placed()) {
      if (p.lesson->subjectId != id) continue;
      // Added before the class is tested: a placement whose class cannot be found counts in the
      // badge but is not drawn, since a line needs the class's name.
      total += p.placement->length;
      if (p.cls) placed.push_back(&p);
    }
  }
  view["badge"] = std::to_string(total) + " tempos por semana na escola";
  const std::vector<int> days = activeDays(doc);
  for (size_t s = 0; s < doc.shifts.size(); ++s) {
    const int shift = static_cast<int>(s);
    if (!anyInShift(placed, shift)) continue;
    GridLayout layout{.title = doc.shifts[s].name};
    view["sections"].push_back(shiftGrid(doc, days, doc.shifts[s], layout, [&](int k, int day) {
      json lines = json::array();
      for (const PlacedLesson* p : placed) {
        if (p->shift != shift || !p->covers(day, k)) continue;
        // The subject is named just in the area view; with a single subject it would be the same
        // on each line. For an area a line reads "7A · Mat · P03 · sala esp.", the last part
        // marking a lesson in a special room.
        std::string rest = byArea ? " · " + subjectShort(p->subject) : "";
        if (p->teacher) rest += " · " + p->teacher->code;
        if (p->special) rest += " · sala esp.";
        lines.push_back({{"bold", p->cls->name}, {"rest", std::move(rest)}});
      }
      return lines.empty() ? json(nullptr) : json{{"lines", std::move(lines)}};
    }));
  }
  return view;
}

// Gives an entry to each special room, also to one without lessons, which carries a message and no
// sections. A section is one shift in which the room is used.
json specialRoomsView(const SchoolDocument& doc, std::span<const Placement> placements) {
  json view{{"empty", doc.rooms.empty() ? json("Não há salas especiais.") : json(nullptr)},
            {"rooms", json::array()}};
  const TimetableIndex index(doc, placements);
  const std::vector<int> days = activeDays(doc);
  for (const Room& room : doc.rooms) {
    std::vector<const PlacedLesson*> held;
    for (const PlacedLesson& p : index.placed()) {
      // `special` is tested first because the right side dereferences the subject and its roomId,
      // so the flag must be set only on lessons that have both.
      if (p.special && *p.subject->roomId == room.id) held.push_back(&p);
    }
    json entry{{"title", room.name},
               {"capacity", capacityText(room.capacity)},
               {"empty", held.empty() ? json("Sem aulas.") : json(nullptr)},
               {"sections", json::array()}};
    for (size_t s = 0; s < doc.shifts.size(); ++s) {
      const int shift = static_cast<int>(s);
      if (!anyInShift(held, shift)) continue;
      // The shift's name goes in the corner above the period labels instead of in a title, which
      // stays empty.
      GridLayout layout{.labelHeader = doc.shifts[s].name, .labelWidth = 110, .startOnly = true};
      entry["sections"].push_back(shiftGrid(doc, days, doc.shifts[s], layout, [&](int k, int day) {
        std::vector<std::string> names;
        for (const PlacedLesson* p : held) {
          if (p->shift == shift && p->covers(day, k)) names.push_back(p->cls->name);
        }
        if (names.empty()) return json(nullptr);
        json cell{{"text", joinNonEmpty(names, ", ")}};
        // A full room is still in order: with capacity 2, two classes leave the cell plain and a
        // third gives it the tone "over".
        if (static_cast<int>(names.size()) > room.capacity) cell["tone"] = "over";
        return cell;
      }));
    }
    view["rooms"].push_back(std::move(entry));
  }
  return view;
}

}  // namespace calvara
