// The data verification run before a timetable is made: findings (errors and warnings), each tied
// to the page on which it is mended, and the error counts the navigation bar shows per page. The
// shortages the engine would prove by counting are core/timetable/counting_check.h: they cost a
// model of the problem, so only the verification page and `calvara-cli check` ask for them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/document.h"

namespace calvara {

struct DataIssue {
  std::string level;  // "error" or "warning"
  std::string page;   // page key: "escola", "calendario", "disciplinas", "turmas", …
  std::string message;
  bool operator==(const DataIssue&) const = default;
};

inline constexpr std::string_view kIssueError = "error";
inline constexpr std::string_view kIssueWarning = "warning";

// Every finding, in the order of the checks (school, days, shifts, repeated codes and names,
// blank codes, classes, shared rooms, lessons, repeated lessons, teacher loads) and within a
// check in the order of the records.
std::vector<DataIssue> checkData(const SchoolDocument& doc);

// The number on a page's navigation entry, by what its badge counts (core/model/pages.h).
int navigationBadge(const std::vector<DataIssue>& issues, std::string_view page);
// The badges of every navigation page, in navigation order.
std::vector<std::pair<std::string, int>> navigationBadges(const std::vector<DataIssue>& issues);

// The label of the button that takes a finding to its page ("Calendário" for "calendario");
// empty for a page no finding is mended on, or an unknown key.
std::string_view issuePageLabel(std::string_view page);

}  // namespace calvara
