// Times the engine and the files write in ISO 8601 UTC, as pt-PT writes them in local time.
#pragma once

#include <string>
#include <string_view>

namespace calvara {

// "dd/mm/aaaa, hh:mm:ss"; the text as given when it is not an ISO 8601 UTC time.
std::string localDateTime(std::string_view isoUtc);

// "dd/mm/aaaa"; the text as given when it is not an ISO 8601 UTC time.
std::string localDate(std::string_view isoUtc);

}  // namespace calvara
