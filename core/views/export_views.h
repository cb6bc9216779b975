// The JSON of the room list, which the printing page reads.
#pragma once

#include <nlohmann/json.hpp>

#include "core/model/document.h"

namespace calvara {

// [{kind: "special"|"class", id, name, capacity}]
nlohmann::json roomListJson(const SchoolDocument& doc);

}  // namespace calvara
