#include "engine/gap_bounds.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace calvara::engine {

namespace {

constexpr int kNever = INT_MAX / 4;  // a count of periods no day can hold
// Spreads of periods over the days tried per teacher and shift; past it, nothing is proven.
constexpr long kMostSpreads = 1 << 20;
// Past this many periods left out, each teacher is bounded as if all were theirs.
constexpr int kMostShared = 64;

// gaps[k]: the fewest idle periods on a day on which the teacher teaches k periods, all of them
// free ones: the narrowest stretch from a free period to a free period holding k of them.
std::vector<int> dayGaps(const std::vector<char>& free, int most) {
  const int n = static_cast<int>(free.size());
  std::vector<int> gaps(most + 1, kNever);
  gaps[0] = 0;
  for (int a = 0; a < n; ++a) {
    if (!free[a]) continue;
    for (int b = a, k = 0; b < n; ++b) {
      if (!free[b]) continue;
      if (++k > most) break;
      gaps[k] = std::min(gaps[k], b - a + 1 - k);
    }
  }
  return gaps;
}

// One teacher's lessons in one shift; empty when nothing is proven.
std::vector<int> leastGaps(const Model& m, int t, int shift) {
  const MTeacher& teacher = m.teachers[t];
  const MShift& s = m.shifts[shift];
  int hours = 0, dayLoad = 0;
  std::vector<std::pair<int, int>> lessons;  // (hours, daily maximum)
  for (int li : teacher.lessons) {
    const MLesson& l = m.lessons[li];
    if (m.lessonShift(li) != shift) continue;
    if (l.fixedPeriods > 0) return {};  // fixed periods take cells this bound does not follow
    const int most = std::min(l.dayMax, teacher.maxPerDay);
    lessons.push_back({l.hours, most});
    hours += l.hours;
    dayLoad += std::min(l.hours, most);
  }
  if (lessons.empty()) return {};
  // At most j days hold at most limit[j] periods of these lessons.
  std::vector<int> limit(m.days + 1, 0);
  for (int j = 1; j <= m.days; ++j)
    for (auto [h, most] : lessons) limit[j] += std::min(h, most * j);
  struct Day {
    std::vector<char> free;
    std::vector<int> gaps;
  };
  std::vector<Day> days;
  bool forced = false;
  for (int d = 0; d < m.days; ++d) {
    Day day;
    for (int q = 0; q < s.periods; ++q)
      day.free.push_back(!teacher.unavailable[d * m.teacherDay + s.teacherOffset + q]);
    const int frees = static_cast<int>(std::count(day.free.begin(), day.free.end(), 1));
    day.gaps = dayGaps(day.free, std::min({teacher.maxPerDay, frees, dayLoad}));
    for (int g : day.gaps) forced = forced || (g > 0 && g < kNever);
    days.push_back(std::move(day));
  }
  if (!forced) return {};  // every day holds its periods without an idle one
  // Days alike are interchangeable: their periods are taken in falling order.
  std::sort(days.begin(), days.end(), [](const Day& a, const Day& b) { return a.free < b.free; });
  std::vector<int> best(hours + 1, kNever), k(days.size(), 0);
  long spreads = 0;
  std::function<void(size_t, int, int)> spread = [&](size_t d, int sum, int cost) {
    if (++spreads > kMostSpreads) return;
    // The j busiest days so far hold no more than the lessons allow.
    std::vector<int> sorted(k.begin(), k.begin() + d);
    std::sort(sorted.rbegin(), sorted.rend());
    for (int j = 0, top = 0; j < static_cast<int>(sorted.size()); ++j)
      if ((top += sorted[j]) > limit[j + 1]) return;
    if (d == days.size()) {
      best[sum] = std::min(best[sum], cost);
      return;
    }
    int most = static_cast<int>(days[d].gaps.size()) - 1;
    if (d > 0 && days[d].free == days[d - 1].free) most = std::min(most, k[d - 1]);
    for (int n = 0; n <= most && sum + n <= hours; ++n) {
      if (days[d].gaps[n] >= kNever) continue;
      k[d] = n;
      spread(d + 1, sum + n, cost + days[d].gaps[n]);
    }
    k[d] = 0;
  };
  spread(0, 0, 0);
  if (spreads > kMostSpreads) return {};
  // least[u]: with at most u periods left out, at least hours − u placed.
  std::vector<int> least(hours + 1, kNever);
  int fewest = kNever;
  for (int u = 0; u <= hours; ++u) {
    fewest = std::min(fewest, best[hours - u]);
    least[u] = fewest;
  }
  return least;
}

}  // namespace

std::vector<TeacherShiftGaps> teacherGapBounds(const Model& m) {
  std::vector<TeacherShiftGaps> out;
  for (int t = 0; t < static_cast<int>(m.teachers.size()); ++t) {
    for (int s = 0; s < static_cast<int>(m.shifts.size()); ++s) {
      std::vector<int> least = leastGaps(m, t, s);
      if (!least.empty()) out.push_back({t, std::move(least)});
    }
  }
  return out;
}

int leastTeacherGaps(const std::vector<TeacherShiftGaps>& bounds, const std::vector<int>& teachers,
                     int unplaced) {
  auto at = [](const TeacherShiftGaps& b, int u) {
    return b.least[std::min<size_t>(u, b.least.size() - 1)];
  };
  // The periods left out shared among the teachers as favours them most.
  const int shared = std::min(unplaced, kMostShared);
  std::vector<int> dp(shared + 1, 0);
  for (const TeacherShiftGaps& b : bounds) {
    if (!std::binary_search(teachers.begin(), teachers.end(), b.teacher)) continue;
    if (unplaced > kMostShared) {
      dp[shared] += at(b, unplaced);
      continue;
    }
    std::vector<int> next(shared + 1, kNever);
    for (int j = 0; j <= shared; ++j)
      for (int u = 0; u <= j; ++u) next[j] = std::min(next[j], dp[j - u] + at(b, u));
    dp = std::move(next);
  }
  return dp[shared] >= kNever ? 0 : dp[shared];  // no spread at all: no proof either
}

}  // namespace calvara::engine
