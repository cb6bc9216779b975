/*
 * Builds the JSON shared by the board's views: a lesson's box and the grid of one shift. shiftGrid
 * computes the shift's times, then asks the caller's `cell` about one slot after another, so the
 * caller decides what a slot holds and may count things as it is asked.
 */
#include "core/views/board_grid.h"

#include "core/export/sheet_rules.h"
#include "core/model/period_times.h"

namespace calvara {

using json = nlohmann::json;

std::string boxColor(const Subject* subject) { return subject ? subject->color : "#777"; }

json lessonBox(const PlacedLesson& p, std::string line) {
  return {{"title", subjectShort(p.subject)},
          {"line", std::move(line)},
          {"color", boxColor(p.subject)}};
}

json shiftGrid(const SchoolDocument& doc, const std::vector<int>& days, const Shift& shift,
               const GridLayout& layout, const std::function<json(int, int)>& cell) {
  json columns = json::array();
  for (int d : days) columns.push_back(doc.days[d].name);
  json rows = json::array();
  json cells = json::array();
  const std::vector<PeriodTime> times = periodTimes(shift);
  for (size_t k = 0; k < times.size(); ++k) {
    const std::string start = formatTime(times[k].start);
    rows.push_back({{"label", std::to_string(k + 1) + ".º"},
                    {"time", layout.startOnly ? start : start + "–" + formatTime(times[k].end)}});
    // A row follows the order of `days`, while `cell` gets the index into doc.days: with days {0,
    // 2}, column 1 is asked as day 2.
    json row = json::array();
    for (int d : days) row.push_back(cell(static_cast<int>(k), d));
    cells.push_back(std::move(row));
  }
  return {{"title", layout.title},           {"labelHeader", layout.labelHeader},
          {"labelWidth", layout.labelWidth}, {"startOnly", layout.startOnly},
          {"columns", std::move(columns)},   {"rows", std::move(rows)},
          {"cells", std::move(cells)}};
}

}  // namespace calvara
