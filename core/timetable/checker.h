// The independent timetable checker: every rule a timetable must keep, checked from the document
// alone, with findings in Portuguese for the user; and the two measures of completeness (placed
// periods, blocks still to place). Nothing here fails: missing entities give `unknown` findings
// or "?" in labels.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/model/document.h"

namespace calvara {

// A cell a finding points at. `period` −1 means the whole day; `day` is the document day index.
struct FindingCell {
  std::optional<Id> classId;
  std::optional<Id> teacherId;
  std::optional<int> day;
  std::optional<int> period;
  bool operator==(const FindingCell&) const = default;
};

struct TimetableFinding {
  std::string code;  // unknown, day, period, double, room_flag, class, teacher, unavailable,
                     // room, daymax, teacherday, excess, room_excess
  std::string message;
  std::vector<FindingCell> cells;
  bool operator==(const TimetableFinding&) const = default;
};

struct MissingBlock {
  Id lessonId;
  int missing = 0;      // periods of the lesson not in the timetable, > 0
  int blockLength = 1;  // length in which the next block is offered
  bool operator==(const MissingBlock&) const = default;
};

struct PlacedCount {
  int placed = 0;  // periods of the placements whose lesson exists
  int total = 0;   // weekly periods of the lessons that have a teacher
  bool operator==(const PlacedCount&) const = default;
};

// Whether the block is held in its subject's special room: false when the lesson, its subject or
// the subject's room is missing; otherwise the stored `inRoom`, absent counting as true.
bool inSpecialRoom(const SchoolDocument& doc, const Placement& placement);
// The same for a placement whose lesson's subject is already looked up (nullptr when gone).
bool inSpecialRoom(const Subject* subject, const Placement& placement);

// Class name and subject name joined by " / ", "?" for either that no longer exists.
std::string lessonLabel(const SchoolDocument& doc, const Lesson& lesson);

// The name of a document day; "?" for a day outside the document's days (such a placement is
// always reported as `day` as well).
std::string dayName(const SchoolDocument& doc, int day);

// All findings, in the order found. A block whose length is not 1 or 2 is reported as `period`
// (outside the shift): such a block cannot be stored in a school file.
std::vector<TimetableFinding> checkTimetable(const SchoolDocument& doc,
                                             std::span<const Placement> placements);

PlacedCount placedCount(const SchoolDocument& doc, std::span<const Placement> placements);

// Lessons with a teacher that miss periods, in document order.
std::vector<MissingBlock> missingBlocks(const SchoolDocument& doc,
                                        std::span<const Placement> placements);

// The empty periods between the first and the last lesson of each class's day, counted as the
// engine counts them; placements the checker would reject as outside the week or the shift are
// left out.
int classGaps(const SchoolDocument& doc, std::span<const Placement> placements);
// The same for each teacher's day in each shift (the hours between two shifts never count).
int teacherGaps(const SchoolDocument& doc, std::span<const Placement> placements);

// A placement reduced to indexes into the checker's tables, so that many candidate lists of one
// document can be checked without looking ids up again (the editing rules do this per cell).
struct CheckedPlacement {
  int lesson = -1;  // index of the first lesson with the placement's id; −1 when none
  int day = 0;
  int period = 0;
  int length = 1;
  std::optional<bool> inRoom;
};

// The document's tables for checking; build once, check many lists. Holds a reference to the
// document, which must outlive it.
class TimetableChecker {
 public:
  explicit TimetableChecker(const SchoolDocument& doc);

  CheckedPlacement resolve(const Placement& placement) const;
  std::vector<CheckedPlacement> resolve(std::span<const Placement> placements) const;
  // With `positions`, each finding's place in the checker's order (see FindingDelta) as well.
  std::vector<TimetableFinding> check(std::span<const CheckedPlacement> placements,
                                      std::vector<uint64_t>* positions = nullptr) const;
  std::vector<TimetableFinding> check(std::span<const Placement> placements) const {
    return check(resolve(placements));
  }

  // Index of the first lesson with that id, −1 when none.
  int lessonIndex(std::string_view lessonId) const;
  // Index of the lesson's class in the document's classes, −1 when it has none.
  int classOfLesson(int lesson) const { return lesson < 0 ? -1 : lessons_[lesson].cls; }
  bool inSpecialRoom(const CheckedPlacement& placement) const;

 private:
  friend class FindingDelta;

  // Findings come in this order: the placements' own and clash findings in list order, then
  // rooms, lessons per day and teachers per day (each in the order first seen), then the
  // lessons' totals in document order. A position names a finding's place in that order.
  enum Phase : uint64_t { kPlacements, kRooms, kLessonDays, kTeacherDays, kLessonTotals };
  static uint64_t position(Phase phase, size_t index, int step) {
    return (static_cast<uint64_t>(phase) << 60) | (static_cast<uint64_t>(index) << 8) |
           static_cast<uint64_t>(step);
  }
  // Steps within one placement: its own findings, then per covered period (offset 0 or 1) the
  // class clash, the teacher clash and the unavailable teacher.
  enum Step { kUnknownStep, kDayStep, kPeriodStep, kDoubleStep, kRoomFlagStep, kFirstClashStep };
  static int clashStep(int offset, int kind) { return kFirstClashStep + 3 * offset + kind; }

  struct OwnFinding {
    int step;
    const char* code;
    std::string message;
  };
  // The findings of one placement that depend on nothing else (unknown, day, period, double,
  // room_flag); true when it then takes its periods (its class and shift exist and it fits).
  bool ownFindings(const CheckedPlacement& p, std::vector<OwnFinding>& out) const;

  // check() by family of rules, in the order of the findings: each placement's own rules and
  // then its clashes (class, teacher, unavailable teacher), counting what the later families
  // judge; then room capacity, the daily maxima of lessons and teachers, the lessons' totals.
  struct Tally;
  bool checkOwnRules(size_t i, const CheckedPlacement& p, std::vector<OwnFinding>& own,
                     Tally& tally) const;
  void checkClashes(size_t i, const CheckedPlacement& p, Tally& tally) const;
  void checkRoomCapacity(Tally& tally) const;
  void checkDailyMaxima(Tally& tally) const;
  void checkLessonTotals(Tally& tally) const;
  bool takesPeriods(const CheckedPlacement& p) const;
  int dayMaximum(int lesson) const;
  int teacherDayMaximum(int teacher) const;
  // A day's name; "dia inexistente" beyond the six days.
  std::string dayOf(int day) const;
  // Where a finding is: "Segunda-feira, Manhã, 1.º tempo" (the period left out when negative).
  std::string place(int day, int shift, int period) const;
  // The shift whose periods hold `slot` of the periods of all shifts, and the period in it.
  std::pair<int, int> shiftPeriod(int slot) const;
  std::string classClash(int cls, int day, int period) const;
  std::string teacherClash(int teacher, int day, int shift, int period) const;
  std::string unavailableClash(int teacher, int day, int shift, int period) const;
  std::string roomOver(const Room& room, int count, int day, int shift, int period) const;
  std::string dayOver(int lesson, int count, int day) const;
  std::string teacherDayOver(int teacher, int day, int count) const;
  std::string excess(int lesson, int placed) const;
  std::string roomExcess(int lesson, int periods) const;

  struct LessonInfo {
    int cls = -1;      // first class with the lesson's classId
    int subject = -1;  // first subject with the lesson's subjectId
    int teacher = -1;  // first teacher with the lesson's teacherId
    int shift = -1;    // first shift with the class's shiftId
    int roomKey = -1;  // index into roomKeys_ of the subject's roomId
    int hours = 0;     // lessonHours
    int roomPeriods = 0;
    int canonical = -1;  // first lesson with the same id
  };
  struct ShiftInfo {
    int offset = 0;  // first slot of the shift among all shifts' periods
    std::vector<int> starts, ends;
  };
  struct RoomKey {
    const Room* room = nullptr;  // nullptr when no room has the id
  };

  std::string label(int lesson) const;
  bool unavailable(int teacher, int day, int shift, int period) const;

  const SchoolDocument& doc_;
  std::vector<LessonInfo> lessons_;
  std::vector<ShiftInfo> shifts_;
  std::vector<RoomKey> roomKeys_;
  std::vector<bool> dayActive_;
  int activeDayCount_ = 0;
  int maxPeriods_ = 0;
  int totalPeriods_ = 0;
  std::unordered_map<std::string_view, int> lessonIds_;  // first index of each id
  // (teacher, day, shift, period) of every unavailable entry that names an existing shift, sorted.
  std::vector<std::tuple<int, int, int, int>> unavailable_;
};

}  // namespace calvara
