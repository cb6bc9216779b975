// The findings of one list of placements together with the keys behind them (who takes each
// class, teacher and room period, each lesson's and teacher's periods per day, each lesson's
// totals), so that the first new finding of a list that differs in a few blocks is known without
// checking that whole list again. The drag verdicts ask this for every cell of a grid; a cell then
// costs what the changed blocks touch, whatever the size of the list or its number of findings.
//
// Exactly what the full check gives: the first finding of checkTimetable(candidate) that
// newFindings(checkTimetable(current), …) keeps. For a code and message with k findings in the
// current list, the candidate's findings of that code and message after its k-th are new; the
// first new one overall is the earliest of these in the checker's order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/timetable/checker.h"

namespace calvara {

class FindingDelta {
 public:
  // Holds references to the checker and the list, which must outlive it.
  FindingDelta(const TimetableChecker& checker, std::span<const CheckedPlacement> current);

  // One block of the candidate: `index` below the list's size replaces that block in place; from
  // the size on, blocks are appended in the order of their indexes (size, size + 1, …).
  struct Change {
    size_t index = 0;
    CheckedPlacement placement;
  };

  // The message of the candidate's first new finding; none when it adds no problem. Each index at
  // most once.
  std::optional<std::string> firstNewFinding(std::span<const Change> changes) const;

 private:
  struct Key {
    int owner = 0;  // class, teacher, room key or lesson index
    int day = 0;
    int slot = 0;  // period within the shift (classes) or across the shifts (teachers, rooms)
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t h = static_cast<uint32_t>(k.owner);
      h = h * 0x9E3779B97F4A7C15ULL ^ static_cast<uint32_t>(k.day);
      h = h * 0x9E3779B97F4A7C15ULL ^ static_cast<uint32_t>(k.slot);
      return static_cast<size_t>(h ^ (h >> 29));
    }
  };
  // A block that takes a key: its index in the list and, for period keys, which of its periods.
  struct Taker {
    size_t index = 0;
    int offset = 0;
    int length = 0;
    bool operator==(const Taker&) const = default;
  };
  using Takers = std::vector<Taker>;  // in list order
  using KeyMap = std::unordered_map<Key, Takers, KeyHash>;

  enum Kind { kClass, kTeacher, kRoom, kLessonDay, kTeacherDay, kKinds };
  struct Emission {
    std::string key;  // code|message
    uint64_t position;
    bool added;  // a finding of the candidate, else one of the current list
  };

  // Calls visit(kind, key, taker) for every key a block that takes its periods takes.
  template <class Visit>
  void visitKeys(size_t index, const CheckedPlacement& p, Visit&& visit) const;
  void emitOwn(size_t index, const CheckedPlacement& p, bool added,
               std::vector<Emission>& out) const;
  void emitKey(Kind kind, const Key& key, const Takers& takers, bool added,
               std::vector<Emission>& out) const;

  const TimetableChecker& checker_;
  std::span<const CheckedPlacement> current_;
  KeyMap keys_[kKinds];
  std::vector<int> lessonTotal_, lessonSpecial_;  // by the lesson's first index
  std::vector<std::vector<int>> sameId_;          // lessons sharing each first index, in order
  // Positions of the current findings, by code|message, in order.
  std::unordered_map<std::string, std::vector<uint64_t>> found_;
};

}  // namespace calvara
