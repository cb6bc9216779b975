// What the run panel and the class editor show of a timetable adjusted from a reference
// ("Reajustar"): the count of moved periods against the engine's least, the "Mudanças" list of
// each moved lesson with its old and new times, and the mark on each moved card.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <tuple>

#include "core/model/document.h"

namespace calvara {

// {"summary", "title", "items": [{"lesson", "from", "to"}], "showMore", "showLess"}; null when
// the timetable keeps no reference.
nlohmann::json changesView(const SchoolDocument& doc, const Timetable& tt);

// The (lesson, day, period) cells held that the reference did not, each with its lesson's mark:
// "Antes: Segunda 2.º". Empty without a reference.
using MovedCells = std::map<std::tuple<std::string, int, int>, std::string, std::less<>>;
MovedCells movedCells(const SchoolDocument& doc, std::span<const Placement> placements);

}  // namespace calvara
