/*
 * Reads clock times from the hours' names as minutes since midnight and fits them to one regular
 * shift. The fit takes the most common length and gap and the largest gap as the big break, then
 * rebuilds the times through periodTimes to count how many periods moved. When a name has no time,
 * or the times cannot form a shift, the fit gives nothing and a shift starting at 07:00 with fixed
 * lengths takes its place. Hours marked as breaks never become periods on either path.
 */
#include "import/fet_times.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/model/period_times.h"

namespace calvara {

namespace {

// The clock times in a name: "h:mm", "hh:mm", also with "." or "h" for ":", never inside a longer
// run of digits.
std::vector<int> clockTimes(std::string_view name) {
  std::vector<int> times;
  auto digit = [&](size_t p) { return p < name.size() && name[p] >= '0' && name[p] <= '9'; };
  for (size_t p = 0; p < name.size(); ++p) {
    // Only the first digit of a run may start a time, so the tail of a longer number is never read
    // as one.
    if (!digit(p) || (p > 0 && digit(p - 1))) continue;
    size_t q = p;
    int hours = 0;
    while (digit(q) && q - p < 2) hours = hours * 10 + (name[q++] - '0');
    // At most two digits were taken, so a third one here rejects the run: "123:45" holds no time.
    if (digit(q) || q >= name.size()) continue;
    if (name[q] != ':' && name[q] != '.' && name[q] != 'h') continue;
    // Exactly two minute digits are needed, so "8:5" and "8:005" are refused. Positions past the
    // end count as no digit.
    if (!digit(q + 1) || !digit(q + 2) || digit(q + 3)) continue;
    const int minutes = (name[q + 1] - '0') * 10 + (name[q + 2] - '0');
    if (hours > 23 || minutes > 59) continue;
    times.push_back(hours * 60 + minutes);
    // Leaves p on the last minute digit for the loop to step over: "07:30-08:15" gives 450 and
    // 495.
    p = q + 2;
  }
  return times;
}

// The most common value (the smallest of equals).
int mostCommon(const std::vector<int>& values) {
  std::map<int, int> counts;
  for (int v : values) ++counts[v];
  int best = 0, bestCount = 0;
  for (const auto& [v, c] : counts) {
    // The map runs in ascending order, so a strict comparison keeps the smallest value on a tie.
    if (c > bestCount) {
      best = v;
      bestCount = c;
    }
  }
  return best;
}

// Needs one flag in `isBreak` for each hour and at least one hour that is not a break. Times that
// differ from a regular shift are still accepted, with a note; only missing, unordered,
// overlapping or past-midnight times give nothing.
std::optional<FetShiftTimes> fitted(const std::vector<std::string>& hours,
                                    const std::vector<bool>& isBreak) {
  std::vector<int> starts, ends;
  bool allEnds = true;
  for (size_t h = 0; h < hours.size(); ++h) {
    if (isBreak[h]) continue;
    const std::vector<int> t = clockTimes(hours[h]);
    if (t.empty()) return std::nullopt;
    starts.push_back(t[0]);
    if (t.size() >= 2 && t[1] > t[0]) {
      ends.push_back(t[1]);
    } else {
      allEnds = false;
    }
  }
  const size_t n = starts.size();
  for (size_t i = 1; i < n; ++i) {
    if (starts[i] <= starts[i - 1]) return std::nullopt;
  }
  // One name without a usable end discards all the ends, since `ends` no longer lines up with
  // `starts`. Starts 480, 530, 580, 650 have steps 50, 50, 70, so the length is 50 and the ends
  // are 530, 580, 630, 700. A step shorter than the length cuts the period at the next start.
  if (!allEnds) {
    if (n < 2) return std::nullopt;
    std::vector<int> steps;
    for (size_t i = 1; i < n; ++i) steps.push_back(starts[i] - starts[i - 1]);
    const int length = mostCommon(steps);
    ends.clear();
    for (size_t i = 0; i < n; ++i)
      ends.push_back(i + 1 < n ? std::min(starts[i] + length, starts[i + 1]) : starts[i] + length);
  }
  std::vector<int> lengths, gaps;
  for (size_t i = 0; i < n; ++i) lengths.push_back(ends[i] - starts[i]);
  for (size_t i = 0; i + 1 < n; ++i) {
    if (starts[i + 1] < ends[i]) return std::nullopt;
    gaps.push_back(starts[i + 1] - ends[i]);
  }
  FetShiftTimes out;
  Shift& s = out.shift;
  s.start = formatTime(starts[0]);
  s.duration = mostCommon(lengths);
  s.gap = gaps.empty() ? 0 : mostCommon(gaps);
  s.periods = static_cast<int>(n);
  if (!gaps.empty()) {
    // The first of the largest gaps becomes the big break. Gaps 5, 5, 20, 5 give a gap of 5 and a
    // break of 20 after period 3.
    const auto big = std::max_element(gaps.begin(), gaps.end());
    if (*big > s.gap) {
      s.bigBreakAfter = static_cast<int>(big - gaps.begin()) + 1;
      s.bigBreakDuration = *big;
    }
    for (size_t i = 0; i < gaps.size(); ++i) {
      // Only the big break's own position is left out, so a second gap of the same size still
      // counts. These are the gaps read from the names, not the fitted ones.
      if (static_cast<int>(i) + 1 != s.bigBreakAfter)
        out.longestGap = std::max(out.longestGap, gaps[i]);
    }
  }
  // Rebuilds the times from the fitted shift, since that is all the school keeps; a shift running
  // past midnight (1440) is refused.
  const std::vector<PeriodTime> times = periodTimes(s);
  if (times.size() != n || times.back().end > 1440) return std::nullopt;
  int differ = 0;
  for (size_t i = 0; i < n; ++i) {
    if (times[i].start != starts[i] || times[i].end != ends[i]) ++differ;
  }
  if (differ > 0) {
    out.notes.push_back(
        {"horas-irregulares",
         "As horas do FET não seguem um horário regular: " + std::to_string(differ) + " de " +
             std::to_string(n) +
             " tempos ficaram com outra hora de início ou de fim (o turno "
             "começa às " +
             s.start + ", com tempos de " + std::to_string(s.duration) + " min e " +
             std::to_string(s.gap) + " min entre eles" +
             (s.bigBreakAfter > 0
                  ? ", e um intervalo maior de " + std::to_string(s.bigBreakDuration) +
                        " min após o " + std::to_string(s.bigBreakAfter) + ".º tempo"
                  : std::string()) +
             ")."});
  }
  return out;
}

}  // namespace

FetShiftTimes fetShiftTimes(const std::vector<std::string>& hours,
                            const std::vector<bool>& isBreak) {
  if (auto fit = fitted(hours, isBreak)) {
    fit->shift.name = "Turno único";
    return *std::move(fit);
  }
  FetShiftTimes out;
  Shift& s = out.shift;
  s.name = "Turno único";
  s.start = "07:00";
  s.duration = 45;
  s.gap = 5;
  int kept = 0;
  // Only the first break with kept hours on both sides becomes the big break. Two hours, a break
  // and two hours give 4 periods with 25 minutes after the second.
  for (size_t h = 0; h < hours.size(); ++h) {
    if (!isBreak[h]) {
      ++kept;
    } else if (kept > 0 && s.bigBreakAfter == 0 &&
               std::find(isBreak.begin() + h, isBreak.end(), false) != isBreak.end()) {
      s.bigBreakAfter = kept;  // a break between two hours is where the big break goes
      s.bigBreakDuration = 25;
    }
  }
  s.periods = kept;
  out.longestGap = s.gap;
  out.notes.push_back(
      {"horas-sem-relogio",
       "As horas do FET não dizem a que horas começam (\"" + hours.front() +
           "\"…): o turno começa às 07:00, com tempos de 45 min e 5 min entre eles; corrija-o "
           "em \"Calendário e turnos\"."});
  return out;
}

}  // namespace calvara
