/*
 * Finds the first new finding of a changed list by looking only at what the changed blocks touch.
 * The constructor runs one full check and records who takes each key and where each current
 * finding stands. firstNewFinding then collects the findings that disappear and those that appear
 * as emissions, sets them against each other per code and message, and returns the message of the
 * earliest surplus. This holds only while the emissions have the same texts, counts and positions
 * as TimetableChecker::check gives, so a rule changed there must be changed here too.
 */
#include "core/timetable/finding_delta.h"

#include <algorithm>
#include <cassert>
#include <string_view>
#include <tuple>

namespace calvara {

namespace {

bool hasIndex(std::span<const FindingDelta::Change> changes, size_t index) {
  return std::any_of(changes.begin(), changes.end(),
                     [&](const FindingDelta::Change& c) { return c.index == index; });
}

}  // namespace

// The lesson is used as an index without a test, so callers ask takesPeriods first. The shift's
// offset keeps periods of different shifts apart for teachers and rooms: with offset 6, a block of
// 2 at period 2 takes class slots 2 and 3 but teacher slots 8 and 9.
template <class Visit>
void FindingDelta::visitKeys(size_t index, const CheckedPlacement& p, Visit&& visit) const {
  const auto& info = checker_.lessons_[p.lesson];
  const int offset = checker_.shifts_[info.shift].offset;
  const bool special = checker_.inSpecialRoom(p);
  for (int q = p.period; q < p.period + p.length; ++q) {
    const Taker taker{index, q - p.period, p.length};
    visit(kClass, Key{info.cls, p.day, q}, taker);
    if (info.teacher >= 0) visit(kTeacher, Key{info.teacher, p.day, offset + q}, taker);
    if (special) visit(kRoom, Key{info.roomKey, p.day, offset + q}, taker);
  }
  const Taker taker{index, 0, p.length};
  visit(kLessonDay, Key{p.lesson, p.day, 0}, taker);
  if (info.teacher >= 0) visit(kTeacherDay, Key{info.teacher, p.day, 0}, taker);
}

FindingDelta::FindingDelta(const TimetableChecker& checker,
                           std::span<const CheckedPlacement> current)
    : checker_(checker), current_(current) {
  const size_t lessons = checker.lessons_.size();
  lessonTotal_.assign(lessons, 0);
  lessonSpecial_.assign(lessons, 0);
  sameId_.resize(lessons);
  // Lessons with the same canonical index share one placed total, but each is later held against
  // its own hours.
  for (size_t j = 0; j < lessons; ++j) {
    sameId_[checker.lessons_[j].canonical].push_back(static_cast<int>(j));
  }
  for (size_t i = 0; i < current.size(); ++i) {
    const CheckedPlacement& p = current[i];
    if (!checker.takesPeriods(p)) continue;
    visitKeys(i, p, [&](Kind kind, const Key& key, const Taker& taker) {
      keys_[kind][key].push_back(taker);
    });
    lessonTotal_[p.lesson] += p.length;
    if (checker.inSpecialRoom(p)) lessonSpecial_[p.lesson] += p.length;
  }
  // The positions run parallel to the findings. The joined text below must be built as in the
  // emissions, or the two could not be matched.
  std::vector<uint64_t> positions;
  auto findings = checker.check(current, &positions);
  for (size_t k = 0; k < findings.size(); ++k) {
    found_[findings[k].code + "|" + findings[k].message].push_back(positions[k]);
  }
  // The checker reports in position order, so each list is sorted already.
  assert(std::is_sorted(positions.begin(), positions.end()));
}

// Gives the findings that depend on this block alone. ownFindings runs even for a block that takes
// no periods; for one that does, unavailable periods are reported one by one, so a block at 3 and
// 4 with only 4 unavailable gives one such finding, at offset 1.
void FindingDelta::emitOwn(size_t index, const CheckedPlacement& p, bool added,
                           std::vector<Emission>& out) const {
  using C = TimetableChecker;
  std::vector<C::OwnFinding> own;
  const bool takes = checker_.ownFindings(p, own);
  for (auto& f : own) {
    out.push_back(
        {std::string(f.code) + "|" + f.message, C::position(C::kPlacements, index, f.step), added});
  }
  if (!takes) return;
  const auto& info = checker_.lessons_[p.lesson];
  if (info.teacher < 0) return;
  for (int q = p.period; q < p.period + p.length; ++q) {
    if (checker_.unavailable(info.teacher, p.day, info.shift, q)) {
      out.push_back({"unavailable|" + checker_.unavailableClash(info.teacher, p.day, info.shift, q),
                     C::position(C::kPlacements, index, C::clashStep(q - p.period, 2)), added});
    }
  }
}

// The takers must be in list order, because the order decides where a finding stands. For classes
// and teachers each taker after the first is a clash: blocks 2, 5 and 9 in one slot give the same
// message twice, at 5 and at 9.
void FindingDelta::emitKey(Kind kind, const Key& key, const Takers& takers, bool added,
                           std::vector<Emission>& out) const {
  using C = TimetableChecker;
  if (takers.empty()) return;
  int total = 0;
  for (const Taker& t : takers) total += t.length;
  switch (kind) {
    case kClass:
      if (takers.size() < 2) return;
      for (size_t k = 1; k < takers.size(); ++k) {
        out.push_back(
            {"class|" + checker_.classClash(key.owner, key.day, key.slot),
             C::position(C::kPlacements, takers[k].index, C::clashStep(takers[k].offset, 0)),
             added});
      }
      return;
    case kTeacher: {
      if (takers.size() < 2) return;
      const auto [shift, period] = checker_.shiftPeriod(key.slot);
      const std::string message =
          "teacher|" + checker_.teacherClash(key.owner, key.day, shift, period);
      for (size_t k = 1; k < takers.size(); ++k) {
        out.push_back(
            {message,
             C::position(C::kPlacements, takers[k].index, C::clashStep(takers[k].offset, 1)),
             added});
      }
      return;
    }
    // One finding per slot however far the capacity is exceeded, placed at the first taker: with 2
    // places, 3 blocks give one and 2 blocks give none.
    case kRoom: {
      const Room* room = checker_.roomKeys_[key.owner].room;
      const int count = static_cast<int>(takers.size());
      if (!room || count <= room->capacity) return;
      const auto [shift, period] = checker_.shiftPeriod(key.slot);
      out.push_back({"room|" + checker_.roomOver(*room, count, key.day, shift, period),
                     C::position(C::kRooms, takers[0].index, takers[0].offset), added});
      return;
    }
    // Reaching the maximum is allowed. With a maximum of 2, blocks of 2 and 1 on one day sum to 3
    // and give one finding.
    case kLessonDay:
      if (total <= checker_.dayMaximum(key.owner)) return;
      out.push_back({"daymax|" + checker_.dayOver(key.owner, total, key.day),
                     C::position(C::kLessonDays, takers[0].index, 0), added});
      return;
    case kTeacherDay:
      if (total <= checker_.teacherDayMaximum(key.owner)) return;
      out.push_back({"teacherday|" + checker_.teacherDayOver(key.owner, key.day, total),
                     C::position(C::kTeacherDays, takers[0].index, 0), added});
      return;
    case kKinds:
      return;
  }
}

std::optional<std::string> FindingDelta::firstNewFinding(std::span<const Change> changes) const {
  using C = TimetableChecker;
  const size_t size = current_.size();
  std::vector<Emission> emissions;
  // Every key and lesson that a changed block takes before or after the change.
  std::vector<std::tuple<Kind, Key, Taker, bool>> takes;  // … and whether it is the new state
  std::vector<int> lessons;
  for (const Change& c : changes) {
    for (bool isNew : {false, true}) {
      if (!isNew && c.index >= size) continue;
      const CheckedPlacement& p = isNew ? c.placement : current_[c.index];
      emitOwn(c.index, p, isNew, emissions);
      if (!checker_.takesPeriods(p)) continue;
      visitKeys(c.index, p, [&](Kind kind, const Key& key, const Taker& taker) {
        takes.emplace_back(kind, key, taker, isNew);
      });
      lessons.push_back(p.lesson);
    }
  }

  // The takers of each touched key, now and in the candidate.
  std::vector<std::pair<Kind, Key>> touched;
  for (const auto& [kind, key, taker, isNew] : takes) touched.emplace_back(kind, key);
  auto byKey = [](const std::pair<Kind, Key>& a, const std::pair<Kind, Key>& b) {
    return std::tie(a.first, a.second.owner, a.second.day, a.second.slot) <
           std::tie(b.first, b.second.owner, b.second.day, b.second.slot);
  };
  std::sort(touched.begin(), touched.end(), byKey);
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  static const Takers kNone;
  for (const auto& [kind, key] : touched) {
    auto it = keys_[kind].find(key);
    const Takers& now = it == keys_[kind].end() ? kNone : it->second;
    Takers next;
    for (const Taker& t : now) {
      if (!hasIndex(changes, t.index)) next.push_back(t);
    }
    for (const auto& [k, kk, taker, isNew] : takes) {
      if (isNew && k == kind && kk == key) next.push_back(taker);
    }
    // New takers were added at the end. Without this sort, block 2 joining block 5 would put the
    // clash at 2 instead of 5.
    std::sort(next.begin(), next.end(),
              [](const Taker& a, const Taker& b) { return a.index < b.index; });
    // Equal takers give equal findings on both sides, as for the day keys of a block moved within
    // its day. A changed offset counts as a difference, since it shifts the position.
    if (next == now) continue;
    emitKey(kind, key, now, false, emissions);
    emitKey(kind, key, next, true, emissions);
  }

  // The totals of each touched lesson, now and in the candidate.
  std::sort(lessons.begin(), lessons.end());
  lessons.erase(std::unique(lessons.begin(), lessons.end()), lessons.end());
  for (int lesson : lessons) {
    int total = lessonTotal_[lesson], special = lessonSpecial_[lesson];
    int nextTotal = total, nextSpecial = special;
    for (const Change& c : changes) {
      for (bool isNew : {false, true}) {
        if (!isNew && c.index >= size) continue;
        const CheckedPlacement& p = isNew ? c.placement : current_[c.index];
        if (p.lesson != lesson || !checker_.takesPeriods(p)) continue;
        // A moved block takes its length off and adds it back; an appended one only adds.
        const int sign = isNew ? 1 : -1;
        nextTotal += sign * p.length;
        if (checker_.inSpecialRoom(p)) nextSpecial += sign * p.length;
      }
    }
    for (int j : sameId_[lesson]) {
      const auto& info = checker_.lessons_[j];
      // Both states are reported: with 4 hours, going from 4 to 5 periods gives one new finding,
      // while 5 before and after gives a pair that cancels.
      for (bool isNew : {false, true}) {
        const int t = isNew ? nextTotal : total, s = isNew ? nextSpecial : special;
        if (t > info.hours) {
          emissions.push_back(
              {"excess|" + checker_.excess(j, t), C::position(C::kLessonTotals, j, 0), isNew});
        }
        if (s > info.roomPeriods) {
          emissions.push_back({"room_excess|" + checker_.roomExcess(j, s),
                               C::position(C::kLessonTotals, j, 1), isNew});
        }
      }
    }
  }

  // Per code|message: when the candidate has more than the k current findings, its (k+1)-th in
  // the checker's order is the first new one of that kind.
  std::sort(emissions.begin(), emissions.end(), [](const Emission& a, const Emission& b) {
    return std::tie(a.key, a.position) < std::tie(b.key, b.position);
  });
  std::optional<uint64_t> first;
  std::string_view reason;
  for (size_t begin = 0; begin < emissions.size();) {
    size_t end = begin;
    // Both lists fill in ascending order because the emissions are sorted by key and then
    // position; set_difference below requires that of gone.
    std::vector<uint64_t> gone, come;
    while (end < emissions.size() && emissions[end].key == emissions[begin].key) {
      (emissions[end].added ? come : gone).push_back(emissions[end].position);
      ++end;
    }
    // With no more coming than going, the count does not rise above the current one, so nothing of
    // this kind is new.
    if (come.size() > gone.size()) {
      auto found = found_.find(emissions[begin].key);
      static const std::vector<uint64_t> kNoPositions;
      const std::vector<uint64_t>& now = found == found_.end() ? kNoPositions : found->second;
      std::vector<uint64_t> next;
      std::set_difference(now.begin(), now.end(), gone.begin(), gone.end(),
                          std::back_inserter(next));
      assert(next.size() + gone.size() == now.size());
      next.insert(next.end(), come.begin(), come.end());
      // Puts the (k+1)-th smallest position at index k, the current count; it exists because more
      // come than go. With now 10 and 40, gone 40, and come 5 and 60, next holds 5, 10 and 60, and
      // 60 is the new one.
      std::nth_element(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(now.size()),
                       next.end());
      const uint64_t position = next[now.size()];
      // The earliest position across the kinds wins. The view points into emissions, which must
      // stay untouched until the message is copied out.
      if (!first || position < *first) {
        first = position;
        reason = emissions[begin].key;
      }
    }
    begin = end;
  }
  if (!first) return std::nullopt;
  return std::string(reason.substr(reason.find('|') + 1));
}

}  // namespace calvara
