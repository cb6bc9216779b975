// The JSON form of the data verification for the user interface:
//   {"issues": [{"level", "page", "message"}, …], "badges": {"escola": 0, …, "impressao": 0}}
// with a badge for every navigation page.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "core/model/check_data.h"

namespace calvara {

nlohmann::json dataIssuesToJson(const std::vector<DataIssue>& issues);

}  // namespace calvara
