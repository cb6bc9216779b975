// A timetable under construction: where each block stands, the occupancy of classes, teachers
// and rooms, and the weighted cost of the quality measures, kept up to date on every change.
// The hard rules are never broken: place() is only called after canPlace(). Changes are
// journalled so that a rejected move is undone exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "core/engine_contract/engine_model.h"

namespace calvara::engine {

// Weights of the cost, in the order of importance of the measures.
struct Weights {
  static constexpr int64_t kUnplacedPeriod = 1'000'000'000;
  static constexpr int64_t kUnplacedBlock = 200'000'000;
  // A period of the reference timetable not held where it was: below a period left out even
  // for a thousand of them, above every measure of quality.
  static constexpr int64_t kMoved = 1'000'000;
  static constexpr int64_t kRoomShortfall = 50'000;  // per period outside its special room
  static constexpr int64_t kClassGap = 5'000;
  static constexpr int64_t kPref = 20;
  static constexpr int64_t kSpread = 30;
  static constexpr int64_t kTeacherGap = 10;
};

struct CostParts {
  int unplacedPeriods = 0;
  int unplacedBlocks = 0;
  int moved = 0;  // periods of the reference not held where it has them
  int roomShortfall = 0;
  int classGaps = 0;
  int pref = 0;
  int spread = 0;
  int teacherGaps = 0;
};

class State {
 public:
  explicit State(const Model& model);

  const Model& model() const { return *m_; }
  int start(int block) const { return pos_[block]; }
  bool inRoom(int block) const { return inRoom_[block]; }
  int classAt(int cls, int slot) const { return classOcc_[cls][slot]; }
  int teacherAt(int teacher, int tslot) const { return teacherOcc_[teacher][tslot]; }
  int lessonDay(int lesson, int day) const { return lessonDay_[lesson * m_->days + day]; }
  int teacherDayLoad(int teacher, int day) const { return teacherDay_[teacher * m_->days + day]; }
  int teacherWeekLoad(int teacher) const { return teacherWeek_[teacher]; }
  int roomCount(int room, int tslot) const { return roomCnt_[room][tslot]; }
  const std::vector<int>& roomOccupants(int room, int tslot) const { return roomOcc_[room][tslot]; }
  // Teacher slot of a class slot of a lesson's shift.
  int teacherSlot(int lesson, int slot) const;

  // Whether the block fits at the start slot without breaking a hard rule; `room` asks for the
  // block's special room as well.
  bool canPlace(int block, int startSlot, bool room) const;
  void place(int block, int startSlot, bool room);
  // The cost once an unplaced block is placed there (canPlace holds), without placing it.
  int64_t costIfPlaced(int block, int startSlot, bool room) const;
  void remove(int block);

  // The measures of one class, one teacher, one lesson, as parts() counts them.
  int classGaps(int cls) const;
  int teacherGaps(int teacher) const;
  int lessonPref(int lesson) const;
  int lessonSpread(int lesson) const;
  int lessonMoved(int lesson) const;

  int64_t cost() const { return cost_; }
  CostParts parts() const { return parts_; }
  std::vector<int> unplacedList() const;

  // Journal: mark() returns a point to which undo() returns.
  size_t mark() const { return journal_.size(); }
  void undo(size_t point);
  void clearJournal() { journal_.clear(); }

  const std::vector<int>& positions() const { return pos_; }
  const std::vector<char>& rooms() const { return inRoom_; }
  void assign(const std::vector<int>& positions, const std::vector<char>& rooms);

 private:
  struct Op {
    int block;
    int start;  // -1: the op placed the block; otherwise it removed it from here
    bool room;
  };
  void applyPlace(int block, int startSlot, bool room);
  void applyRemove(int block);
  int classDayGaps(int cls, int day, int addFrom = 0, int addLength = 0) const;
  int teacherDayGaps(int teacher, int day, int shift, int addFrom = 0, int addLength = 0) const;
  void addUnitCosts(int lesson, int day, int sign);
  void addBlockCost(int block, int sign);

  const Model* m_;
  std::vector<int> pos_;
  std::vector<char> inRoom_;
  std::vector<std::vector<int>> classOcc_;
  std::vector<std::vector<int>> teacherOcc_;
  std::vector<std::vector<int>> roomCnt_;
  std::vector<std::vector<std::vector<int>>> roomOcc_;
  std::vector<int> lessonDay_;        // periods of a lesson per day
  std::vector<int> lessonDayBlocks_;  // blocks of a lesson per day
  std::vector<int> teacherDay_;
  std::vector<int> teacherWeek_;
  std::vector<Op> journal_;
  int64_t cost_ = 0;
  CostParts parts_;
};

int64_t weighted(const CostParts& p);

}  // namespace calvara::engine
