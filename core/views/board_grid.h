// What the board's views share: the grid of a shift's periods by the active days in the form
// board_views.h describes, lesson boxes, colours, and the record a tab shows.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/export/timetable_index.h"
#include "core/model/document.h"

namespace calvara {

// The subject's colour, grey when the subject is gone.
std::string boxColor(const Subject* subject);

// A lesson box: the subject's short label (or code) in bold and a second line.
nlohmann::json lessonBox(const PlacedLesson& p, std::string line);

// The record the tab shows: the one chosen when it still exists, else the first; null when
// there is none.
template <class T, class Id>
const T* chosenOr(const std::vector<const T*>& list, const std::optional<Id>& chosen) {
  if (list.empty()) return nullptr;
  if (chosen) {
    for (const T* item : list) {
      if (item->id == *chosen) return item;
    }
  }
  return list.front();
}

struct GridLayout {
  std::string title;
  std::string labelHeader = "Tempo";
  int labelWidth = 100;
  bool startOnly = false;  // rows "{n}.º " and the start time, instead of both times below
};

// The grid of the shift's computed periods by the active days; `cell`(period, day index) gives
// each cell's JSON (null for an empty one).
nlohmann::json shiftGrid(const SchoolDocument& doc, const std::vector<int>& days,
                         const Shift& shift, const GridLayout& layout,
                         const std::function<nlohmann::json(int, int)>& cell);

}  // namespace calvara
