// The room view, the free rooms of a day and shift, and the substitutes for an absent teacher.
#include <algorithm>

#include "core/export/rooms.h"
#include "core/export/sheet_rules.h"
#include "core/export/substitutes.h"
#include "core/model/derived.h"
#include "core/model/period_times.h"
#include "core/util/text.h"
#include "core/views/board_grid.h"
#include "core/views/board_views.h"
#include "core/views/choices.h"

namespace calvara {

namespace {

using json = nlohmann::json;

// The chosen active day, else the first; none without active days.
std::optional<int> chosenDay(const std::vector<int>& days, std::optional<int> day) {
  if (days.empty()) return std::nullopt;
  // A day that exists but is not active is treated like no choice, so the views are not asked for
  // a column they lack.
  if (day && std::find(days.begin(), days.end(), *day) != days.end()) return day;
  return days.front();
}

// Pointers into `doc`, in its own order, in the form chosenOr takes; they hold as long as `doc` is
// not changed.
std::vector<const Teacher*> teacherList(const SchoolDocument& doc) {
  std::vector<const Teacher*> out;
  for (const Teacher& t : doc.teachers) out.push_back(&t);
  return out;
}

// How a substitute of a given rank looks. A rank is used directly as an index into kCandidates, so
// the order of its entries must follow the ranks.
struct Candidate {
  const char* color;
  const char* tooltip;
};
// By rank: adjacent, present in the shift, would have to come, at the daily limit.
constexpr Candidate kCandidates[] = {
    {"green", "Tem aula no tempo ao lado"},
    {"teal", "Já está na escola neste turno"},
    {"blue", "Teria de vir à escola"},
    {"gray", "Já atingiu o máximo diário"},
};
// Further candidates are left out with no sign of it in the view, so the order in which they come
// decides who is seen.
constexpr size_t kCandidatesShown = 12;

}  // namespace

// Offers the rooms in two groups and shows the chosen one, or the first of roomList, with a
// section per shift that uses it. Unlike the teacher view, a section here wraps the grid together
// with a heading that tells the free periods.
json roomView(const SchoolDocument& doc, std::span<const Placement> placements,
              std::optional<std::string_view> roomId) {
  const std::vector<RoomEntry> rooms = roomList(doc);
  json groups = json::array();
  for (auto [kind, name] : {std::pair{RoomEntry::Kind::kSpecial, "Salas especiais"},
                            std::pair{RoomEntry::Kind::kClass, "Salas de aula"}}) {
    json items = json::array();
    for (const RoomEntry& r : rooms) {
      if (r.kind == kind) items.push_back({{"value", r.id}, {"label", r.name}});
    }
    // A kind without rooms gets no group, so no bare heading is offered.
    if (!items.empty()) groups.push_back({{"group", name}, {"items", std::move(items)}});
  }
  json view{{"groups", std::move(groups)},
            {"roomId", nullptr},
            {"empty", nullptr},
            {"badge", nullptr},
            {"sections", json::array()}};
  if (rooms.empty()) {
    view["empty"] =
        "Não há salas: crie salas especiais (Disciplinas e salas) ou indique a sala de cada turma "
        "(Turmas).";
    return view;
  }
  // The test of `roomId` inside the lambda guards the dereference: without a choice nothing
  // matches and the first room is taken.
  auto it = std::find_if(rooms.begin(), rooms.end(),
                         [&](const RoomEntry& r) { return roomId && r.id == *roomId; });
  const RoomEntry& room = it == rooms.end() ? rooms.front() : *it;
  const bool special = room.kind == RoomEntry::Kind::kSpecial;
  view["roomId"] = room.id;
  if (special) {
    view["badge"] = "Lotação: " + std::to_string(room.capacity) +
                    (room.capacity > 1 ? " turmas em simultâneo" : " turma em simultâneo");
  }
  const TimetableIndex index(doc, placements);
  const std::vector<int> days = activeDays(doc);
  for (size_t s = 0; s < doc.shifts.size(); ++s) {
    if (!shiftUsesRoom(doc, room, doc.shifts[s].id)) continue;
    // Counted by the callback while the grid is built, so shiftGrid must have returned before the
    // heading below reads it. That is why the grid is made in a variable of its own and not inside
    // the section's initializer.
    int freeCount = 0;
    json grid = shiftGrid(doc, days, doc.shifts[s], {}, [&](int k, int day) {
      const auto occupants = roomOccupants(index, room, day, static_cast<int>(s), k);
      if (occupants.empty()) {
        // Each active day and period is asked about once, so this counts slots: 5 days of 6
        // periods with 10 of them occupied give 20.
        ++freeCount;
        return json{{"text", "Livre"}, {"tone", "free"}};
      }
      json lines = json::array();
      // The teacher's code: a cell has no room for the name, which the line's tooltip gives.
      for (const PlacedLesson* p : occupants) {
        std::string rest = " · " + subjectShort(p->subject);
        std::string tip = p->cls->name + " · " + subjectName(p->subject);
        if (p->teacher) {
          // A code that is blank once trimmed would leave a bare separator, so the name stands in
          // for it. The trimming serves the test alone; the code is written as stored.
          rest +=
              " · " + (trimText(p->teacher->code).empty() ? p->teacher->name : p->teacher->code);
          tip += " · " + p->teacher->name;
        }
        lines.push_back(
            {{"bold", p->cls->name}, {"rest", std::move(rest)}, {"tooltip", std::move(tip)}});
      }
      json cell{{"lines", std::move(lines)}};
      // Places left, below zero when overbooked. With capacity 2, one class gives 1 and the note
      // "+1 lugar(es)", two give 0 and no mark, three give -1 and the tone "over". The note is for
      // special rooms.
      const int free = room.capacity - static_cast<int>(occupants.size());
      if (free < 0) cell["tone"] = "over";
      if (special && free > 0) cell["note"] = "+" + std::to_string(free) + " lugar(es)";
      return cell;
    });
    view["sections"].push_back({{"heading", doc.shifts[s].name + " — " + std::to_string(freeCount) +
                                                " tempo(s) livre(s) na semana"},
                                {"grid", std::move(grid)}});
  }
  return view;
}

// A table of one day and one shift, periods down and rooms across. The choices of day and shift
// are filled in first, so they are there even when the view goes back early for want of rooms or
// of an active day.
json freeRoomsView(const SchoolDocument& doc, std::span<const Placement> placements,
                   std::optional<int> day, std::optional<std::string_view> shiftId) {
  const std::vector<int> days = activeDays(doc);
  std::vector<const Shift*> shifts;
  for (const Shift& s : doc.shifts) shifts.push_back(&s);
  const std::optional<int> shownDay = chosenDay(days, day);
  const Shift* shift = chosenOr(shifts, shiftId);
  json shiftChoices = json::array();
  for (const Shift* s : shifts) shiftChoices.push_back({{"value", s->id}, {"label", s->name}});
  json view{{"days", dayChoices(doc, days)},
            {"shifts", std::move(shiftChoices)},
            {"day", shownDay ? json(*shownDay) : json(nullptr)},
            {"shiftId", shift ? json(shift->id) : json(nullptr)},
            {"empty", nullptr},
            {"width", 0},
            {"rooms", json::array()},
            {"rows", json::array()},
            {"cells", json::array()}};
  // Without a shift the list stays empty, and the test below then returns before `shift` is
  // dereferenced.
  const std::vector<RoomEntry> rooms =
      shift ? shiftRooms(doc, roomList(doc), shift->id) : std::vector<RoomEntry>{};
  if (rooms.empty()) {
    view["empty"] =
        "Indique a sala de cada turma (página Turmas) e as salas especiais para ver a ocupação.";
    return view;
  }
  // A fixed part for the period column and an equal share for each room: 5 rooms give 100 + 96 * 5
  // = 580.
  view["width"] = 100 + 96 * static_cast<int>(rooms.size());
  for (const RoomEntry& r : rooms) view["rooms"].push_back(r.name);
  // With rooms but no active day the header is still given; rows and cells stay empty.
  if (!shownDay) return view;
  const TimetableIndex index(doc, placements);
  // roomOccupants takes the shift's position in the document, not its id; roomView has that number
  // from its loop.
  const int position = index.shiftPosition(shift->id);
  const std::vector<PeriodTime> times = periodTimes(*shift);
  for (size_t k = 0; k < times.size(); ++k) {
    view["rows"].push_back(
        {{"label", std::to_string(k + 1) + ".º"}, {"time", formatTime(times[k].start)}});
    json row = json::array();
    for (const RoomEntry& r : rooms) {
      const auto occupants = roomOccupants(index, r, *shownDay, position, static_cast<int>(k));
      const int free = r.capacity - static_cast<int>(occupants.size());
      // A room with some places left counts as free: capacity 3 with one class reads "Livre (2)",
      // and an empty room plain "Livre" whatever its capacity. At zero or below, the classes'
      // names are listed instead.
      if (free > 0) {
        row.push_back({{"text", occupants.empty() ? std::string("Livre")
                                                  : "Livre (" + std::to_string(free) + ")"},
                       {"free", true}});
        continue;
      }
      std::vector<std::string> names;
      for (const PlacedLesson* p : occupants) names.push_back(p->cls->name);
      row.push_back({{"text", joinNonEmpty(names, ", ")}, {"free", false}});
    }
    view["cells"].push_back(std::move(row));
  }
  return view;
}

// For an absent teacher and a day, lists what substitutionItems finds to be covered, with the
// teachers who could step in. Both choices fall back to the first entry, and if either has none
// the view returns without items.
json substitutionsView(const SchoolDocument& doc, std::span<const Placement> placements,
                       std::optional<std::string_view> teacherId, std::optional<int> day) {
  const std::vector<int> days = activeDays(doc);
  // The list is a temporary, but chosenOr returns one of the pointers held in it, which leads into
  // `doc`, so the result outlives the list.
  const Teacher* teacher = chosenOr(teacherList(doc), teacherId);
  const std::optional<int> shownDay = chosenDay(days, day);
  json view{{"teachers", teacherNameChoices(doc)},
            {"days", dayChoices(doc, days)},
            {"teacherId", teacher ? json(teacher->id) : json(nullptr)},
            {"day", shownDay ? json(*shownDay) : json(nullptr)},
            {"empty", nullptr},
            {"items", json::array()}};
  if (!teacher || !shownDay) return view;
  const TimetableIndex index(doc, placements);
  const auto items = substitutionItems(index, teacher->id, *shownDay);
  // No return is needed here: with no items the loop below does nothing and the message stands
  // alone.
  if (items.empty()) view["empty"] = "Este professor não tem aulas neste dia.";
  for (const SubstitutionItem& item : items) {
    const Shift& shift = doc.shifts[item.shift];
    const std::vector<PeriodTime> times = periodTimes(shift);
    // A placement can start beyond the periods the shift now has; its time is then shown as "?"
    // instead of reading past the end of `times`.
    const std::string time =
        item.period < static_cast<int>(times.size())
            ? formatTime(times[item.period].start) + "–" + formatTime(times[item.period].end)
            : "?";
    json candidates = json::array();
    // Candidates are taken in the order substitutionItems gives them, so the cut keeps the first
    // ones.
    for (size_t c = 0; c < item.candidates.size() && c < kCandidatesShown; ++c) {
      const SubstituteCandidate& candidate = item.candidates[c];
      // Unchecked index: a rank has to lie between 0 and 3.
      const Candidate& look = kCandidates[candidate.rank];
      candidates.push_back(
          {{"label", candidate.teacher->name + " · " + std::to_string(candidate.lessonsToday) +
                         " t" + (candidate.atDailyLimit ? " (no limite)" : "")},
           {"color", look.color},
           {"outline", candidate.atDailyLimit},
           {"tooltip", look.tooltip}});
    }
    // `period` counts from 0 and the heading from 1, so period 2 reads "3.º tempo".
    view["items"].push_back(
        {{"heading", shift.name + ", " + std::to_string(item.period + 1) + ".º tempo (" + time +
                         ") — " + item.lesson->cls->name + ", " +
                         subjectName(item.lesson->subject)},
         {"candidates", candidates},
         {"none",
          candidates.empty() ? json("Nenhum professor livre neste tempo.") : json(nullptr)}});
  }
  return view;
}

}  // namespace calvara
