/*
 * Loads the problem file into memory, parses it and refuses the first value outside fixed limits,
 * so a caller gets either a problem within those limits or one Portuguese message. Reading comes
 * first, then the parse, then the range check, and a failure at one step returns before the next
 * begins. The range check goes from days and shifts through rooms, subjects, teachers and lessons
 * to the general settings. It changes nothing in the problem and keeps no state between calls.
 */
#include "engine/read_problem.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace calvara::engine {

namespace {

// The document's ranges, as its pages accept them.
constexpr int kMaxDays = 6;
constexpr int kMaxPeriods = 12;
constexpr int kMinutesPerDay = 1440;
constexpr int kMaxLessonHours = 40;
constexpr int kMaxSubjectPerDay = 10;
constexpr int kMaxTeacherPerDay = 20;
constexpr int kMaxTeacherPerWeek = 60;
constexpr int kMaxGapMinutes = 60;
constexpr double kMaxTimeLimit = 3600;

// Whole numbers are written without decimals: 3600.0 gives "3600", while 12.5 goes through the
// stream and gives "12.5". Testing for finite values and below 1e15 first keeps the cast to long
// long within its range; NaN and infinity take the stream too.
std::string numberText(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
    return std::to_string(static_cast<long long>(v));
  std::ostringstream text;
  text << v;
  return text.str();
}

Error outOfRange(const std::string& what, double value, double lo, double hi) {
  return Error{"Valor fora dos limites do programa — " + what + ": " + numberText(value) +
               " (aceita-se de " + numberText(lo) + " a " + numberText(hi) + ")."};
}

Error atLeast(const std::string& what, double value, double lo) {
  return Error{"Valor fora dos limites do programa — " + what + ": " + numberText(value) +
               " (aceita-se " + numberText(lo) + " ou mais)."};
}

// A linear search is enough because names are looked up only once a value has been refused. An id
// that matches nothing gives "?", so the message can still be built.
template <class T>
std::string nameOf(const std::vector<T>& list, const std::string& id) {
  for (const T& x : list)
    if (x.id == id) return x.name;
  return "?";
}

std::string lessonLabel(const EngineProblem& p, const EngineLesson& l) {
  return nameOf(p.classes, l.classId) + " / " + nameOf(p.subjects, l.subjectId);
}

// An absent value passes, so a false result guarantees that the optional holds a number. The
// callers rely on that when they dereference it for the message.
bool inRange(std::optional<int> v, int lo, int hi) { return !v || (*v >= lo && *v <= hi); }

}  // namespace

Status checkProblemRanges(const EngineProblem& p) {
  if (p.days.size() > kMaxDays)
    return outOfRange("dias lectivos", static_cast<double>(p.days.size()), 0, kMaxDays);
  for (const EngineShift& s : p.shifts) {
    if (s.periods.size() > kMaxPeriods)
      return outOfRange("tempos do turno " + s.name, static_cast<double>(s.periods.size()), 1,
                        kMaxPeriods);
    // The start must come strictly before the end, so a period of no length is refused, while an
    // end of exactly 1440 is accepted.
    for (const EnginePeriod& t : s.periods) {
      if (t.start < 0 || t.end > kMinutesPerDay || t.start >= t.end)
        return outOfRange("minutos de um tempo do turno " + s.name, t.start < 0 ? t.start : t.end,
                          0, kMinutesPerDay);
    }
  }
  // A room's capacity has no upper limit in the file: only a room that takes no class is refused.
  for (const EngineRoom& r : p.rooms)
    if (r.capacity < 1) return atLeast("lotação da sala " + r.name, r.capacity, 1);
  // A subject or teacher without a maximum of its own passes here; the general maxima are checked
  // separately, further down.
  for (const EngineSubject& s : p.subjects)
    if (!inRange(s.maxPerDay, 1, kMaxSubjectPerDay))
      return outOfRange("máximo por dia da disciplina " + s.name, *s.maxPerDay, 1,
                        kMaxSubjectPerDay);
  for (const EngineTeacher& t : p.teachers) {
    if (!inRange(t.maxPerDay, 1, kMaxTeacherPerDay))
      return outOfRange("máximo por dia de " + t.name, *t.maxPerDay, 1, kMaxTeacherPerDay);
    if (!inRange(t.maxPerWeek, 1, kMaxTeacherPerWeek))
      return outOfRange("máximo por semana de " + t.name, *t.maxPerWeek, 1, kMaxTeacherPerWeek);
  }
  for (const EngineLesson& l : p.lessons) {
    // Lessons without periods are left out by the model, whatever their number.
    if (l.hours > kMaxLessonHours)
      return outOfRange("tempos semanais de " + lessonLabel(p, l), l.hours, 1, kMaxLessonHours);
    if (!inRange(l.roomHours, 0, kMaxLessonHours))
      return outOfRange("tempos na sala especial de " + lessonLabel(p, l), *l.roomHours, 0,
                        kMaxLessonHours);
  }
  const EngineSettings& s = p.settings;
  // These settings are plain integers, always present, so one table serves for all four. Its order
  // decides which is reported when several are out of range.
  const struct {
    const char* label;
    int value, lo, hi;
  } rules[] = {
      {"Máx. tempos da mesma disciplina por dia", s.maxPerDayDefault, 1, kMaxSubjectPerDay},
      {"Máx. tempos por dia (professor)", s.teacherMaxPerDay, 1, kMaxTeacherPerDay},
      {"Máx. tempos por semana (professor)", s.teacherMaxPerWeek, 1, kMaxTeacherPerWeek},
      {"Folga máxima para tempos seguidos (min)", s.maxGapConsecutive, 0, kMaxGapMinutes},
  };
  for (const auto& r : rules)
    if (r.value < r.lo || r.value > r.hi)
      return outOfRange(std::string(r.label) + " (Regras gerais)", r.value, r.lo, r.hi);
  // A limit of 0 or less means the shortest run; only an impossible one is refused.
  if (!std::isfinite(s.timeLimitSeconds) || s.timeLimitSeconds > kMaxTimeLimit)
    return outOfRange("Tempo máximo de cálculo (segundos) (Regras gerais)", s.timeLimitSeconds, 10,
                      kMaxTimeLimit);
  return okStatus();
}

Result<EngineProblem> readProblemFile(const std::string& path, const RunControl& control) {
  // Read by hand into one string: a stream that grows a buffer itself would swallow running out
  // of memory.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{"Não foi possível ler o ficheiro do problema."};
  std::string text;
  std::error_code ec;
  // The size only saves reallocations: if it can't be had, the text grows as it is read.
  if (const auto size = std::filesystem::file_size(path, ec); !ec) text.reserve(size);
  std::vector<char> chunk(1 << 16);
  // The last, short read fails but still delivers bytes, hence the gcount test. A file of 150000
  // bytes arrives as 65536, 65536 and 18928; the next read delivers 0 and ends the loop.
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
    text.append(chunk.data(), static_cast<size_t>(in.gcount()));
  // Reaching the end also sets the stream's fail state, so only bad() tells a real read error from
  // a normal finish.
  if (in.bad()) return Error{"Não foi possível ler o ficheiro do problema."};
  // Only a user's stop is asked about here, since the time limit is itself part of the problem
  // being parsed.
  auto problem = readEngineProblem(text, [&] { return !control.stopRequested(); });
  if (!problem) return problem;
  if (Status s = checkProblemRanges(*problem); !s) return Error{s.error()};
  return problem;
}

}  // namespace calvara::engine
