/*
 * Keeps the occupancy tables, the load counters and the weighted cost in step while blocks are
 * placed, removed and put back. place and remove journal a change and hand it to applyPlace and
 * applyRemove, which take the affected costs out, update the tables and add the costs again. undo
 * runs the journal backwards through the same two functions, which do not journal themselves.
 * assign rebuilds the whole state from a list of positions and empties the journal, so earlier
 * marks lose their meaning.
 */
#include "engine/state.h"

#include <algorithm>
#include <cassert>

namespace calvara::engine {

// Linear in the parts, so a change of parts can be weighted by itself and added to cost_, even
// with negative counts. The weights are 64-bit and so are the products: three unplaced periods
// already give 3,000,000,000.
int64_t weighted(const CostParts& p) {
  return p.unplacedPeriods * Weights::kUnplacedPeriod + p.unplacedBlocks * Weights::kUnplacedBlock +
         p.moved * Weights::kMoved + p.roomShortfall * Weights::kRoomShortfall +
         p.classGaps * Weights::kClassGap + p.pref * Weights::kPref + p.spread * Weights::kSpread +
         p.teacherGaps * Weights::kTeacherGap;
}

State::State(const Model& model) : m_(&model) {
  const Model& m = model;
  pos_.assign(m.blocks.size(), -1);
  inRoom_.assign(m.blocks.size(), 0);
  // A class row has one cell per period of its own shift: with 6 periods a day, slot 14 is day 2,
  // period 2. Teacher and room rows have teacherDay cells a day instead, so their indexes must
  // come from teacherSlot.
  for (const MClass& c : m.classes) classOcc_.emplace_back(m.days * m.shifts[c.shift].periods, -1);
  teacherOcc_.assign(m.teachers.size(), std::vector<int>(m.days * m.teacherDay, -1));
  roomCnt_.assign(m.rooms.size(), std::vector<int>(m.days * m.teacherDay, 0));
  roomOcc_.assign(m.rooms.size(), std::vector<std::vector<int>>(m.days * m.teacherDay));
  lessonDay_.assign(m.lessons.size() * m.days, 0);
  lessonDayBlocks_.assign(m.lessons.size() * m.days, 0);
  teacherDay_.assign(m.teachers.size() * m.days, 0);
  teacherWeek_.assign(m.teachers.size(), 0);
  for (const MBlock& b : m.blocks) {
    parts_.unplacedPeriods += b.length;
    parts_.unplacedBlocks += 1;
  }
  // With nothing placed, no reference period is held; each placed block then subtracts its hits
  // from this total.
  parts_.moved = m.referencePeriods;
  cost_ = weighted(parts_);
}

// With 6 periods in the shift, teacherDay 12 and teacherOffset 6, class slot 14 becomes 2 * 12 + 6
// + 2 = 32.
int State::teacherSlot(int lesson, int slot) const {
  const MShift& s = m_->shifts[m_->lessonShift(lesson)];
  return (slot / s.periods) * m_->teacherDay + s.teacherOffset + slot % s.periods;
}

// The block must be unplaced, or its own periods would count twice in the loads and block its own
// cells. The day is taken from the first period alone, so the caller must give a start from which
// the whole block stays within one day.
bool State::canPlace(int block, int startSlot, bool room) const {
  const MBlock& b = m_->blocks[block];
  const MLesson& l = m_->lessons[b.lesson];
  int periods = m_->periodsOf(l.cls);
  int day = startSlot / periods;
  if (lessonDay_[b.lesson * m_->days + day] + b.length > l.dayMax) return false;
  const auto& cls = classOcc_[l.cls];
  int ts = teacherSlot(b.lesson, startSlot);
  for (int k = 0; k < b.length; ++k) {
    if (cls[startSlot + k] >= 0) return false;
    if (l.teacher >= 0 && teacherOcc_[l.teacher][ts + k] >= 0) return false;
    if (room && roomCnt_[l.room][ts + k] >= m_->rooms[l.room].capacity) return false;
  }
  // The weekly maximum too: the exact phase may have placed blocks that the model left out
  // for it, and then others must stay out.
  if (l.teacher >= 0 &&
      (teacherDay_[l.teacher * m_->days + day] + b.length > m_->teachers[l.teacher].maxPerDay ||
       teacherWeek_[l.teacher] + b.length > m_->teachers[l.teacher].maxPerWeek))
    return false;
  return true;
}

namespace {

// Empty periods between the first and the last busy one of a day, with the periods from
// `addFrom` on for `addLength` counted as busy too.
int dayGaps(const int* row, int periods, int addFrom, int addLength) {
  int first = -1, last = -1, used = 0;
  for (int p = 0; p < periods; ++p) {
    if (row[p] >= 0 || (p >= addFrom && p < addFrom + addLength)) {
      if (first < 0) first = p;
      last = p;
      ++used;
    }
  }
  // Busy periods 0 and 3 give 3 - 0 + 1 - 2 = 2 gaps; counting period 1 as busy too leaves 1. An
  // empty day has none.
  return first < 0 ? 0 : last - first + 1 - used;
}

}  // namespace

int State::classDayGaps(int cls, int day, int addFrom, int addLength) const {
  int periods = m_->shifts[m_->classes[cls].shift].periods;
  return dayGaps(classOcc_[cls].data() + day * periods, periods, addFrom, addLength);
}

// The row begins at the shift's part of the teacher's day and ends with its periods, so free time
// between lessons of two different shifts is no gap.
int State::teacherDayGaps(int teacher, int day, int shift, int addFrom, int addLength) const {
  const MShift& s = m_->shifts[shift];
  return dayGaps(teacherOcc_[teacher].data() + day * m_->teacherDay + s.teacherOffset, s.periods,
                 addFrom, addLength);
}

int State::classGaps(int cls) const {
  int n = 0;
  for (int d = 0; d < m_->days; ++d) n += classDayGaps(cls, d);
  return n;
}

int State::teacherGaps(int teacher) const {
  int n = 0;
  for (int d = 0; d < m_->days; ++d)
    for (size_t s = 0; s < m_->shifts.size(); ++s)
      n += teacherDayGaps(teacher, d, static_cast<int>(s));
  return n;
}

int State::lessonPref(int lesson) const {
  const MLesson& l = m_->lessons[lesson];
  const int periods = m_->periodsOf(l.cls);
  int n = 0;
  for (int b : l.blocks)
    if (pos_[b] >= 0) n += wrongHalf(l.pref, pos_[b] % periods, m_->blocks[b].length, periods);
  return n;
}

// Each block after the first on a day counts one: three blocks on one day give 2. A double block
// counts as one block, not as two periods.
int State::lessonSpread(int lesson) const {
  int n = 0;
  for (int d = 0; d < m_->days; ++d) n += std::max(0, lessonDayBlocks_[lesson * m_->days + d] - 1);
  return n;
}

int State::lessonMoved(int lesson) const {
  const MLesson& l = m_->lessons[lesson];
  int n = static_cast<int>(l.reference.size());
  for (int b : l.blocks)
    if (pos_[b] >= 0) n -= m_->referenceHits(lesson, pos_[b], m_->blocks[b].length);
  return n;
}

// Assumes the block is unplaced, because the unplaced penalty is subtracted at the end. A new cost
// term must be added here as well as in the add functions and assign, or the prediction drifts
// from cost_.
int64_t State::costIfPlaced(int block, int startSlot, bool room) const {
  const MBlock& b = m_->blocks[block];
  const MLesson& l = m_->lessons[b.lesson];
  const int periods = m_->periodsOf(l.cls);
  const int day = startSlot / periods, period = startSlot % periods;
  const int shift = m_->classes[l.cls].shift;
  int64_t delta = 0;
  // The day's costs, as addUnitCosts counts them, before and after.
  delta +=
      (classDayGaps(l.cls, day, period, b.length) - classDayGaps(l.cls, day)) * Weights::kClassGap;
  if (l.teacher >= 0)
    delta += (teacherDayGaps(l.teacher, day, shift, period, b.length) -
              teacherDayGaps(l.teacher, day, shift)) *
             Weights::kTeacherGap;
  // One more block adds to the spread only when the day already has one; the first block of a day
  // is free.
  if (lessonDayBlocks_[b.lesson * m_->days + day] > 0) delta += Weights::kSpread;
  // The block's own costs, as addBlockCost counts them.
  CostParts after;
  after.moved = -m_->referenceHits(b.lesson, startSlot, b.length);
  if (b.wantsRoom && !room) after.roomShortfall = b.length;
  after.pref = wrongHalf(l.pref, period, b.length, periods);
  // What the block costs now, while unplaced: for a double block 2 * 1,000,000,000 + 200,000,000,
  // which the placement saves.
  CostParts before;
  before.unplacedPeriods = b.length;
  before.unplacedBlocks = 1;
  return cost_ + delta + weighted(after) - weighted(before);
}

// Costs that depend on a whole day: the class's gaps, the teacher's gaps in the lesson's shift
// and the spread of the lesson over the days.
void State::addUnitCosts(int lesson, int day, int sign) {
  const MLesson& l = m_->lessons[lesson];
  int cg = classDayGaps(l.cls, day);
  int tg = l.teacher >= 0 ? teacherDayGaps(l.teacher, day, m_->classes[l.cls].shift) : 0;
  int sp = std::max(0, lessonDayBlocks_[lesson * m_->days + day] - 1);
  // Called with -1 before the tables change and +1 after, so the difference is what stays: class
  // gaps going from 2 to 1 change the cost by -10,000 + 5,000.
  parts_.classGaps += sign * cg;
  parts_.teacherGaps += sign * tg;
  parts_.spread += sign * sp;
  cost_ += sign * (cg * Weights::kClassGap + tg * Weights::kTeacherGap + sp * Weights::kSpread);
}

// Reads pos_ and inRoom_ as they stand, so the same call gives the unplaced penalty or the costs
// of the placement, depending on when it is made.
void State::addBlockCost(int block, int sign) {
  const MBlock& b = m_->blocks[block];
  const MLesson& l = m_->lessons[b.lesson];
  int p = pos_[block];
  CostParts d;
  if (p < 0) {
    d.unplacedPeriods = b.length;
    d.unplacedBlocks = 1;
  } else {
    int periods = m_->periodsOf(l.cls);
    int period = p % periods;
    d.moved = -m_->referenceHits(b.lesson, p, b.length);
    if (b.wantsRoom && !inRoom_[block]) d.roomShortfall = b.length;
    d.pref = wrongHalf(l.pref, period, b.length, periods);
  }
  parts_.unplacedPeriods += sign * d.unplacedPeriods;
  parts_.unplacedBlocks += sign * d.unplacedBlocks;
  parts_.moved += sign * d.moved;
  parts_.roomShortfall += sign * d.roomShortfall;
  parts_.pref += sign * d.pref;
  cost_ += sign * weighted(d);
}

void State::applyPlace(int block, int startSlot, bool room) {
  const MBlock& b = m_->blocks[block];
  const MLesson& l = m_->lessons[b.lesson];
  int day = startSlot / m_->periodsOf(l.cls);
  // Both subtractions must see the old state: the block still unplaced, and the day's gaps and
  // spread without it. Done after the tables change, they would take out costs that were never
  // added.
  addBlockCost(block, -1);
  addUnitCosts(b.lesson, day, -1);
  pos_[block] = startSlot;
  inRoom_[block] = room;
  int ts = teacherSlot(b.lesson, startSlot);
  for (int k = 0; k < b.length; ++k) {
    classOcc_[l.cls][startSlot + k] = block;
    if (l.teacher >= 0) teacherOcc_[l.teacher][ts + k] = block;
    if (room) {
      ++roomCnt_[l.room][ts + k];
      roomOcc_[l.room][ts + k].push_back(block);
    }
  }
  lessonDay_[b.lesson * m_->days + day] += b.length;
  lessonDayBlocks_[b.lesson * m_->days + day] += 1;
  if (l.teacher >= 0) {
    teacherDay_[l.teacher * m_->days + day] += b.length;
    teacherWeek_[l.teacher] += b.length;
  }
  addUnitCosts(b.lesson, day, +1);
  addBlockCost(block, +1);
}

void State::applyRemove(int block) {
  const MBlock& b = m_->blocks[block];
  const MLesson& l = m_->lessons[b.lesson];
  int startSlot = pos_[block];
  int day = startSlot / m_->periodsOf(l.cls);
  addBlockCost(block, -1);
  addUnitCosts(b.lesson, day, -1);
  int ts = teacherSlot(b.lesson, startSlot);
  for (int k = 0; k < b.length; ++k) {
    classOcc_[l.cls][startSlot + k] = -1;
    if (l.teacher >= 0) teacherOcc_[l.teacher][ts + k] = -1;
    if (inRoom_[block]) {
      --roomCnt_[l.room][ts + k];
      auto& occ = roomOcc_[l.room][ts + k];
      // The block is in the list because applyPlace added it to each of its cells. When undo puts
      // a block back it goes to the end, so the order of occupants may differ from before.
      occ.erase(std::find(occ.begin(), occ.end(), block));
    }
  }
  lessonDay_[b.lesson * m_->days + day] -= b.length;
  lessonDayBlocks_[b.lesson * m_->days + day] -= 1;
  if (l.teacher >= 0) {
    teacherDay_[l.teacher * m_->days + day] -= b.length;
    teacherWeek_[l.teacher] -= b.length;
  }
  // Cleared only now, since the subtraction of the block's cost and the room test in the loop
  // still needed the old values.
  pos_[block] = -1;
  inRoom_[block] = 0;
  addUnitCosts(b.lesson, day, +1);
  addBlockCost(block, +1);
}

void State::place(int block, int startSlot, bool room) {
  assert(pos_[block] < 0 && canPlace(block, startSlot, room));
  // Taken before the change, because it builds on the current cost_. The assert below then holds
  // the prediction and the step-by-step bookkeeping to the same result.
  [[maybe_unused]] const int64_t predicted = costIfPlaced(block, startSlot, room);
  applyPlace(block, startSlot, room);
  assert(cost_ == predicted);
  journal_.push_back({block, -1, room});
}

void State::remove(int block) {
  assert(pos_[block] >= 0);
  // Journalled first, since applyRemove clears the position and the room flag that undo needs.
  journal_.push_back({block, pos_[block], static_cast<bool>(inRoom_[block])});
  applyRemove(block);
}

// Newest change first, so each step finds the tables as they were just after that change, and the
// cells a removed block returns to are free again. That is why canPlace is not asked. A point at
// or beyond the journal's end undoes nothing.
void State::undo(size_t point) {
  while (journal_.size() > point) {
    Op op = journal_.back();
    journal_.pop_back();
    if (op.start < 0)
      applyRemove(op.block);
    else
      applyPlace(op.block, op.start, op.room);
  }
}

std::vector<int> State::unplacedList() const {
  std::vector<int> out;
  for (size_t b = 0; b < pos_.size(); ++b)
    if (pos_[b] < 0) out.push_back(static_cast<int>(b));
  return out;
}

// In one pass rather than block by block: a large school's timetable is taken in whole after the
// search and at the start of every cycle.
void State::assign(const std::vector<int>& positions, const std::vector<char>& rooms) {
  const Model& m = *m_;
  // The arguments must not be this state's own positions() or rooms(), which are wiped here before
  // they are read.
  std::fill(pos_.begin(), pos_.end(), -1);
  std::fill(inRoom_.begin(), inRoom_.end(), 0);
  for (auto& row : classOcc_) std::fill(row.begin(), row.end(), -1);
  for (auto& row : teacherOcc_) std::fill(row.begin(), row.end(), -1);
  for (auto& row : roomCnt_) std::fill(row.begin(), row.end(), 0);
  for (auto& row : roomOcc_)
    for (auto& occupants : row) occupants.clear();
  std::fill(lessonDay_.begin(), lessonDay_.end(), 0);
  std::fill(lessonDayBlocks_.begin(), lessonDayBlocks_.end(), 0);
  std::fill(teacherDay_.begin(), teacherDay_.end(), 0);
  std::fill(teacherWeek_.begin(), teacherWeek_.end(), 0);
  journal_.clear();
  parts_ = CostParts{};
  parts_.moved = m.referencePeriods;
  for (size_t b = 0; b < m.blocks.size(); ++b) {
    const MBlock& blk = m.blocks[b];
    // Blocks beyond the end of positions stay unplaced. rooms is read for placed blocks only, and
    // must reach that far. Nothing is checked against the hard rules, so the positions must
    // already keep them.
    const int start = b < positions.size() ? positions[b] : -1;
    if (start < 0) {
      parts_.unplacedPeriods += blk.length;
      parts_.unplacedBlocks += 1;
      continue;
    }
    const MLesson& l = m.lessons[blk.lesson];
    const bool room = rooms[b];
    const int periods = m.periodsOf(l.cls);
    const int day = start / periods;
    pos_[b] = start;
    inRoom_[b] = room;
    const int ts = teacherSlot(blk.lesson, start);
    for (int k = 0; k < blk.length; ++k) {
      classOcc_[l.cls][start + k] = static_cast<int>(b);
      if (l.teacher >= 0) teacherOcc_[l.teacher][ts + k] = static_cast<int>(b);
      if (room) {
        ++roomCnt_[l.room][ts + k];
        roomOcc_[l.room][ts + k].push_back(static_cast<int>(b));
      }
    }
    // The block's own costs, as addBlockCost counts them.
    parts_.pref += wrongHalf(l.pref, start % periods, blk.length, periods);
    parts_.moved -= m.referenceHits(blk.lesson, start, blk.length);
    if (blk.wantsRoom && !room) parts_.roomShortfall += blk.length;
    lessonDay_[blk.lesson * m.days + day] += blk.length;
    lessonDayBlocks_[blk.lesson * m.days + day] += 1;
    if (l.teacher >= 0) {
      teacherDay_[l.teacher * m.days + day] += blk.length;
      teacherWeek_[l.teacher] += blk.length;
    }
  }
  // The day costs, as addUnitCosts keeps them: every class's and teacher's (per shift) gaps and
  // every lesson's spread.
  for (size_t c = 0; c < m.classes.size(); ++c) parts_.classGaps += classGaps(static_cast<int>(c));
  for (size_t t = 0; t < m.teachers.size(); ++t)
    parts_.teacherGaps += teacherGaps(static_cast<int>(t));
  for (int n : lessonDayBlocks_) parts_.spread += std::max(0, n - 1);
  cost_ = weighted(parts_);
}

}  // namespace calvara::engine
