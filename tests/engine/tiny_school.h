// Tiny engine problems written in a few lines, for the engine's tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/engine_contract/engine_problem.h"

namespace calvara::test {

using Json = nlohmann::json;

// One shift "Manhã" of `periods` periods of 45 minutes, 5 minutes apart, with a 25-minute break
// after period `breakAfter` (0-based; -1 for none).
class TinySchool {
 public:
  // With the defaults the periods start at minutes 420, 470, 520, 590, 640 and 690: the third ends
  // at 565 and the break of 25 replaces the usual pause of 5.
  explicit TinySchool(int days = 5, int periods = 6, int breakAfter = 2) {
    // The JSON starts out null, and push_back turns a null value into an array.
    for (int d = 0; d < days; ++d) j_["days"].push_back("Dia " + std::to_string(d + 1));
    Json ps = Json::array();
    int t = 7 * 60;
    for (int p = 0; p < periods; ++p) {
      ps.push_back({{"start", t}, {"end", t + 45}});
      t += 45 + (p == breakAfter ? 25 : 5);
    }
    j_["shifts"] = Json::array({{{"id", "M"}, {"name", "Manhã"}, {"periods", ps}}});
    // Empty lists are written out too, so a school without rooms or fixed entries still has those
    // keys in its text.
    for (const char* k : {"subjects", "rooms", "classes", "teachers", "lessons", "fixed"})
      j_[k] = Json::array();
    // The permitted gap of 10 lies between the pause of 5 and the break of 25, so double blocks
    // can cross the first but not the second.
    j_["settings"] = {{"maxPerDayDefault", 2},   {"teacherMaxPerDay", 6}, {"teacherMaxPerWeek", 30},
                      {"maxGapConsecutive", 10}, {"timeLimit", 2},        {"seed", 1}};
  }

  // The id also serves as the name, which lets tests look for it in messages. With maxPerDay null,
  // maxPerDayDefault applies.
  TinySchool& subject(const std::string& id, bool isDouble = false, Json room = nullptr,
                      Json maxPerDay = nullptr, const std::string& pref = "none") {
    j_["subjects"].push_back({{"id", id},
                              {"name", id},
                              {"maxPerDay", maxPerDay},
                              {"double", isDouble},
                              {"room", room},
                              {"pref", pref}});
    return *this;
  }
  TinySchool& room(const std::string& id, int capacity) {
    j_["rooms"].push_back({{"id", id}, {"name", id}, {"capacity", capacity}});
    return *this;
  }
  TinySchool& cls(const std::string& id, const std::string& shift = "M") {
    j_["classes"].push_back({{"id", id}, {"name", id}, {"shift", shift}});
    return *this;
  }
  // Unavailable periods are [day, shift, period] triples. A null maxPerDay leaves the general
  // teacherMaxPerDay in force.
  TinySchool& teacher(const std::string& id, Json unavailable = Json::array(),
                      Json maxPerWeek = nullptr, Json maxPerDay = nullptr) {
    j_["teachers"].push_back({{"id", id},
                              {"name", id},
                              {"maxPerWeek", maxPerWeek},
                              {"maxPerDay", maxPerDay},
                              {"unavailable", unavailable}});
    return *this;
  }
  // A number in roomHours limits how many of the weekly hours belong in the subject's room.
  TinySchool& lesson(const std::string& id, const std::string& c, const std::string& s,
                     const std::string& t, int hours, Json roomHours = nullptr) {
    j_["lessons"].push_back({{"id", id},
                             {"class", c},
                             {"subject", s},
                             {"teacher", t},
                             {"hours", hours},
                             {"roomHours", roomHours}});
    return *this;
  }
  // The lesson id is not checked here, so a test can pin a lesson that does not exist.
  TinySchool& fixed(const std::string& lesson, int day, int period) {
    j_["fixed"].push_back({{"lesson", lesson}, {"day", day}, {"period", period}});
    return *this;
  }
  // A period of the reference timetable (the key appears with the first).
  TinySchool& reference(const std::string& lesson, int day, int period) {
    j_["reference"].push_back({{"lesson", lesson}, {"day", day}, {"period", period}});
    return *this;
  }
  TinySchool& setting(const std::string& key, Json value) {
    j_["settings"][key] = std::move(value);
    return *this;
  }

  // Gives write access for changes the builder methods do not offer, such as raising a room's
  // capacity.
  Json& json() { return j_; }
  std::string text() const { return j_.dump(); }
  // Passes through the text and the contract's own reader, so tests exercise the same format as a
  // written problem. The school must be one the reader accepts.
  EngineProblem problem() const { return readEngineProblem(text()).value(); }

 private:
  Json j_;
};

}  // namespace calvara::test
