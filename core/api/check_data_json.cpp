#include "core/api/check_data_json.h"

namespace calvara {

nlohmann::json dataIssuesToJson(const std::vector<DataIssue>& issues) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& issue : issues) {
    list.push_back({{"level", issue.level}, {"page", issue.page}, {"message", issue.message}});
  }
  nlohmann::json badges = nlohmann::json::object();
  for (const auto& [page, count] : navigationBadges(issues)) badges[page] = count;
  return {{"issues", list}, {"badges", badges}};
}

}  // namespace calvara
