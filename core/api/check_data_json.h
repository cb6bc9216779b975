// The JSON form of the data verification for the user interface:
//   {"issues": [{"level", "page", "message"}, …], "badges": {"escola": 0, …, "impressao": 0},
//    "findings": {"calendario": [{"level", "message"}, …], …}}
// with a badge for every navigation page, and the findings of each page that has any, its errors
// before its warnings, which the page shows at its top.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "core/model/check_data.h"

namespace calvara {

nlohmann::json dataIssuesToJson(const std::vector<DataIssue>& issues);

}  // namespace calvara
