/*
 * Reads the date and time fields of a UTC text, converts them to the process's local time zone and
 * prints them in a fixed day-first layout.
 */
#include "core/util/local_time.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace calvara {

namespace {

std::string localTime(std::string_view isoUtc, const char* format) {
  std::tm utc{};
  int year = 0, month = 0;
  const std::string text(isoUtc);
  // Whatever follows the seconds is ignored.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &utc.tm_mday,
                  &utc.tm_hour, &utc.tm_min, &utc.tm_sec) != 6) {
    return text;
  }
  // std::tm counts years from 1900 and months from 0.
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  const std::time_t when = timegm(&utc);
  std::tm local{};
  if (when == -1 || !localtime_r(&when, &local)) return text;
  char out[32];
  std::strftime(out, sizeof out, format, &local);
  return out;
}

}  // namespace

std::string localDateTime(std::string_view isoUtc) {
  return localTime(isoUtc, "%d/%m/%Y, %H:%M:%S");
}

std::string localDate(std::string_view isoUtc) { return localTime(isoUtc, "%d/%m/%Y"); }

}  // namespace calvara
