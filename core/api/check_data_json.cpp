/*
 * Arranges one list of issues in three ways for the interface: as given, as a count per page, and
 * grouped by page.
 */
#include "core/api/check_data_json.h"

namespace calvara {

nlohmann::json dataIssuesToJson(const std::vector<DataIssue>& issues) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& issue : issues) {
    list.push_back({{"level", issue.level}, {"page", issue.page}, {"message", issue.message}});
  }
  nlohmann::json badges = nlohmann::json::object();
  for (const auto& [page, count] : navigationBadges(issues)) badges[page] = count;
  nlohmann::json findings = nlohmann::json::object();
  for (std::string_view level : {kIssueError, kIssueWarning}) {
    for (const auto& issue : issues) {
      if (issue.level != level) continue;
      // Indexing a new page gives null, which push_back turns into an array, so a page without
      // findings has no key.
      findings[issue.page].push_back({{"level", issue.level}, {"message", issue.message}});
    }
  }
  return {{"issues", list}, {"badges", badges}, {"findings", findings}};
}

}  // namespace calvara
