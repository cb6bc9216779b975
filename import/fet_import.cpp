// From a FET file to a new school. The students' level that becomes the classes is chosen per
// year: the year itself, its groups or its subgroups, whichever lets the most periods of
// activities map to exactly one whole class. Activities of several classes, of part of a class
// or without a teacher are left out (a lesson here is one subject, one class, one teacher);
// leaving out only ever frees the timetable, so a school FET can timetable stays one we can.
#include "import/fet_import.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <numeric>
#include <set>

#include "core/model/document_format.h"
#include "core/model/new_school.h"
#include "core/util/text.h"
#include "import/fet_file.h"
#include "import/fet_times.h"
#include "import/names.h"

namespace calvara {

namespace {

using Atoms = std::set<std::string>;

// A lesson as it is gathered from the activities of one class and one subject.
struct Draft {
  size_t classIndex = 0, subjectIndex = 0, teacherIndex = 0;
  // blocks[i] is the duration of the activity activityIds[i]; readConstraints finds a block
  // through its id, so both grow together and keep their order until makeLessons drops the zeros.
  std::vector<int> blocks;  // the activities' durations
  std::vector<int> activityIds;
  bool spread = false;          // a hard rule puts its activities on different days
  std::optional<int> dailyMax;  // a hard rule of the class's most periods a day
};

std::string joined(const std::vector<std::string>& items, std::string_view separator = ", ") {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : std::string(separator)) + item;
  return out;
}

// Sorted longest first, so the same blocks in another order give the same text: {1, 2, 2} becomes
// "2+2+1". makeLessons groups its notes by this text.
std::string joinedNumbers(std::vector<int> blocks) {
  std::sort(blocks.rbegin(), blocks.rend());
  std::string out;
  for (int b : blocks) out += (out.empty() ? "" : "+") + std::to_string(b);
  return out;
}

// The blocks a lesson of `hours` periods is given here: doubles and one single when odd, or all
// singles.
std::vector<int> ourBlocks(int hours, bool doubles) {
  // 5 periods give {2, 2, 1} with doubles and {1, 1, 1, 1, 1} without.
  std::vector<int> blocks(doubles ? hours / 2 : 0, 2);
  blocks.insert(blocks.end(), doubles ? hours % 2 : hours, 1);
  return blocks;
}

// A whole number of the file; 0 when it is not one (or does not fit an int).
int wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must take up the whole text: "3.5" stops at the point and gives 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Compares the blocks regardless of order, sorting its own copies: {1, 2} equals {2, 1}.
bool sameBlocks(std::vector<int> a, std::vector<int> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

// Builds one school from one FetFile and is used for a single run. Classes, subjects, teachers,
// rooms and drafts are gathered in the private vectors, which refer to each other by index, and
// are copied into the document once they are settled. The steps depend on their order: the week
// gives the periods, the classes need those to weigh activities, the activities make the drafts,
// the constraints change the drafts, and only then do lessons and rules follow.
class FetImporter {
 public:
  FetImporter(const FetFile& file, IdGenerator& ids) : file_(file), ids_(ids) {}

  Result<FetImport> run(std::string_view fileName, int year);

 private:
  // `count` is how many things of the file the note stands for, as one message may sum up several.
  void note(std::string kind, std::string message, int count = 1) {
    out_.report.push_back({std::move(kind), std::move(message), count});
  }
  std::string activityName(const FetActivity& a) const {
    return "Actividade " + std::to_string(a.id) + " (" + a.subject + ", " + joined(a.students) +
           ")";
  }

  // Needs periods_, so readWeek must have run. readClasses and readActivities share this test, so
  // an activity too long to import has no say in which level becomes the classes.
  bool fitsADay(const FetActivity& a) const { return a.duration >= 1 && a.duration <= periods_; }

  Status readWeek();
  void readClasses();
  void readActivities();
  void readConstraints();
  void makeLessons();
  void finishRules();

  size_t subjectIndex(const std::string& name);
  size_t teacherIndex(const std::string& name);
  std::optional<std::pair<int, int>> slot(std::string_view day, std::string_view hour) const;
  Atoms atomsOf(const std::vector<std::string>& sets) const;
  std::set<size_t> classesTouching(const Atoms& atoms) const;
  // The classes that `sets` cover whole.
  std::vector<size_t> wholeClasses(const std::vector<std::string>& sets) const;

  // Held by reference and never changed: activityDraft_ keeps pointers to its activities, so the
  // file must outlive the importer.
  const FetFile& file_;
  IdGenerator& ids_;
  FetImport out_;
  SchoolDocument& doc() { return out_.doc; }

  // Keyed by the exact name in the file. The transparent comparison lets slot() search with a
  // string_view without making a string.
  std::map<std::string, int, std::less<>> dayIndex_, hourIndex_;
  std::vector<int> periodOf_;  // per FET hour: the period, or -1 for a break
  int periods_ = 0;
  std::set<std::pair<int, int>> blockedSlots_;  // breaks on some days only: (day, period)
  int longestGap_ = 0;

  std::vector<SchoolClass> classes_;
  // classAtoms_[i] belongs to classes_[i]; both are filled in the same step.
  std::vector<Atoms> classAtoms_;
  std::map<std::string, Atoms, std::less<>> atoms_;  // of every students set by name
  // One atom can lead to several classes, as when two groups that become classes share a subgroup.
  std::map<std::string, std::vector<size_t>> classesOfAtom_;

  // Entries are only ever appended until the run ends, so an index into this vector, teachers_ or
  // drafts_ stays good, while a reference may not survive the next insertion.
  std::vector<Subject> subjects_;
  std::map<std::string, size_t, std::less<>> subjectByName_;
  std::vector<Teacher> teachers_;
  std::map<std::string, size_t, std::less<>> teacherByName_;
  std::vector<Room> rooms_;
  std::map<std::string, size_t, std::less<>> roomByName_;

  std::vector<Draft> drafts_;
  std::map<std::pair<size_t, size_t>, size_t> draftOf_;  // (class, subject) → draft
  // Holds imported activities only; readConstraints takes a missing id to mean that the activity
  // was left out.
  std::map<int, std::pair<size_t, const FetActivity*>> activityDraft_;  // id → draft, activity
  // Kept by draft index because the lessons have no ids until makeLessons creates them.
  std::vector<std::tuple<size_t, int, int>> fixed_;                     // draft, day, period
  std::optional<int> teachersMaxPerDay_;
  // The part before the tab picks the wording of the note and the part after it is the
  // constraint's kind. Counting here gives one note per kind however often it occurs.
  std::map<std::string, int> unmapped_;  // "kind\tmessage" → how many
};

// Sets up the day and hour lookups, the period numbering and the only shift, all of which the
// later steps read. It fails when the week has no days or hours, is all breaks, or exceeds what a
// school here can hold.
Status FetImporter::readWeek() {
  const size_t days = file_.days.size(), hours = file_.hours.size();
  if (days == 0 || hours == 0) return Error{"O ficheiro FET não tem dias ou horas."};
  if (days > 6) {
    return Error{"O ficheiro FET tem " + std::to_string(days) +
                 " dias por semana; uma escola do Calvara tem no máximo 6 (de segunda-feira a "
                 "sábado)."};
  }
  // emplace keeps the first entry, so a repeated day or hour name leads to its first position.
  for (size_t d = 0; d < days; ++d) dayIndex_.emplace(file_.days[d], static_cast<int>(d));
  for (size_t h = 0; h < hours; ++h) hourIndex_.emplace(file_.hours[h], static_cast<int>(h));

  // Break times on every day leave the hour out; on some days only, nobody teaches then.
  std::set<std::pair<int, int>> breaks;
  for (const FetConstraint& c : file_.constraints) {
    // A break below 100% is not a break here: readConstraints later reports it as a preference.
    if (c.kind != "ConstraintBreakTimes" || !c.active || c.weight < 100) continue;
    for (const FetSlot& s : c.slots) {
      const auto d = dayIndex_.find(s.day);
      const auto h = hourIndex_.find(s.hour);
      if (d != dayIndex_.end() && h != hourIndex_.end()) breaks.emplace(d->second, h->second);
    }
  }
  std::vector<bool> isBreak(hours, false);
  for (size_t h = 0; h < hours; ++h) {
    bool everyDay = true;
    for (size_t d = 0; d < days; ++d) everyDay = everyDay && breaks.count({int(d), int(h)});
    isBreak[h] = everyDay;
  }
  // Numbers the remaining hours without holes: four hours with the third a break on every day give
  // 0, 1, -1, 2, and periods_ ends at 3.
  for (size_t h = 0; h < hours; ++h) periodOf_.push_back(isBreak[h] ? -1 : periods_++);
  if (periods_ == 0) return Error{"O ficheiro FET não tem horas fora dos intervalos."};
  // Tested after the breaks are taken out, so 13 hours with one daily break still fit as 12
  // periods.
  if (periods_ > 12) {
    return Error{"O ficheiro FET tem " + std::to_string(periods_) +
                 " horas por dia; um turno do Calvara tem no máximo 12 tempos."};
  }
  // Such an hour keeps its period, so the hour index is turned into a period: with the numbering
  // 0, 1, -1, 2, a break on day 4 at hour 3 becomes (4, 2). finishRules then makes it unavailable
  // to each teacher.
  for (const auto& [d, h] : breaks) {
    if (!isBreak[h]) blockedSlots_.emplace(d, periodOf_[h]);
  }
  if (!blockedSlots_.empty()) {
    note("intervalos-parciais",
         std::to_string(blockedSlots_.size()) +
             " intervalo(s) do FET em só alguns dias ficaram como tempos indisponíveis de todos "
             "os professores.",
         static_cast<int>(blockedSlots_.size()));
  }

  FetShiftTimes times = fetShiftTimes(file_.hours, isBreak);
  for (auto& n : times.notes) out_.report.push_back(std::move(n));
  longestGap_ = times.longestGap;
  Shift shift = std::move(times.shift);
  // The id is set before the shift is stored, as the classes and the teachers' unavailable times
  // refer to the shift by it.
  shift.id = ids_.newId();
  doc().shifts = {shift};
  auto& days_ = doc().days.edit();
  // Six days are visited whatever the file has: those past its last day are switched off and keep
  // the name they already had.
  for (size_t d = 0; d < 6; ++d) {
    if (d < days) days_[d].name = firstChars(file_.days[d], kMaxTextChars);
    days_[d].active = d < days;
  }
  return okStatus();
}

// Nothing is returned for an unknown day or hour, or for an hour that is a break on every day. An
// hour blocked on some days only still has its period and is returned.
std::optional<std::pair<int, int>> FetImporter::slot(std::string_view day,
                                                     std::string_view hour) const {
  const auto d = dayIndex_.find(day);
  const auto h = hourIndex_.find(hour);
  if (d == dayIndex_.end() || h == hourIndex_.end() || periodOf_[h->second] < 0)
    return std::nullopt;
  return std::pair{d->second, periodOf_[h->second]};
}

// The union of the sets' atoms, so naming a group twice, or a group beside its own year, adds
// nothing. Unknown names are passed over, and a list of only such names gives an empty set.
Atoms FetImporter::atomsOf(const std::vector<std::string>& sets) const {
  Atoms atoms;
  for (const auto& name : sets) {
    if (const auto found = atoms_.find(name); found != atoms_.end()) {
      atoms.insert(found->second.begin(), found->second.end());
    }
  }
  return atoms;
}

// One shared atom is enough for a class to be hit. The result lists each class once, in ascending
// index.
std::set<size_t> FetImporter::classesTouching(const Atoms& atoms) const {
  std::set<size_t> hit;
  for (const auto& atom : atoms) {
    if (const auto found = classesOfAtom_.find(atom); found != classesOfAtom_.end()) {
      hit.insert(found->second.begin(), found->second.end());
    }
  }
  return hit;
}

// With classes A {A1, A2} and B {B1, B2}, sets that cover A1, A2 and B1 touch both classes but
// return only A. std::includes relies on both ranges being sorted, which std::set gives.
std::vector<size_t> FetImporter::wholeClasses(const std::vector<std::string>& sets) const {
  const Atoms atoms = atomsOf(sets);
  std::vector<size_t> whole;
  for (size_t c : classesTouching(atoms)) {
    if (std::includes(atoms.begin(), atoms.end(), classAtoms_[c].begin(), classAtoms_[c].end())) {
      whole.push_back(c);
    }
  }
  return whole;
}

void FetImporter::readClasses() {
  // The atoms of a set are its subgroups (a group without any is its own, and so is a year
  // without groups), as FET counts students.
  for (const FetYear& y : file_.years) {
    // This reference stays valid while groups and subgroups are added below, since inserting into
    // a std::map does not move its other entries.
    Atoms& yearAtoms = atoms_[y.name];
    if (y.groups.empty()) yearAtoms.insert(y.name);
    for (const FetGroup& g : y.groups) {
      Atoms& groupAtoms = atoms_[g.name];
      if (g.subgroups.empty()) groupAtoms.insert(g.name);
      for (const auto& s : g.subgroups) {
        groupAtoms.insert(s);
        // A subgroup is its own single atom, so an activity or constraint that names it directly
        // can be resolved too.
        atoms_[s].insert(s);
      }
      yearAtoms.insert(groupAtoms.begin(), groupAtoms.end());
    }
  }

  // Class names already taken, trimmed and in capitals, over all the years: the first unit with a
  // name becomes the class and later ones are skipped.
  std::set<std::string> named;
  for (const FetYear& y : file_.years) {
    // The candidate units at each level, by name.
    std::vector<std::vector<std::string>> levels = {{y.name}};
    if (!y.groups.empty()) {
      std::vector<std::string> groups, subgroups;
      for (const FetGroup& g : y.groups) {
        groups.push_back(g.name);
        for (const auto& s : g.subgroups) {
          // A subgroup shared by two groups is listed once; listed twice, it would count as two
          // hits below and its activities could never map to exactly one class.
          if (std::find(subgroups.begin(), subgroups.end(), s) == subgroups.end()) {
            subgroups.push_back(s);
          }
        }
      }
      // The order from year to groups to subgroups matters, as a tie goes to the earlier level.
      levels.push_back(groups);
      if (!subgroups.empty()) levels.push_back(subgroups);
    }
    const Atoms& yearAtoms = atoms_[y.name];
    std::vector<std::pair<Atoms, int>> touching;  // the year's activities: atoms, periods
    for (const FetActivity& a : file_.activities) {
      // The same activities that readActivities turns away for being inactive or of an impossible
      // duration are kept out of the count.
      if (!a.active || !fitsADay(a)) continue;
      Atoms atoms = atomsOf(a.students);
      if (std::any_of(atoms.begin(), atoms.end(),
                      [&](const auto& s) { return yearAtoms.count(s); })) {
        touching.emplace_back(std::move(atoms), a.duration);
      }
    }
    // Takes a year of groups A and B, where A and B have 4 periods each on their own and 1
    // together. At year level only the joint period counts, as the others cover part of the year;
    // at group level the 8 separate ones count, as the joint one hits two units. 8 beats 1, so the
    // groups become the classes.
    size_t bestLevel = 0;
    int bestPeriods = -1;
    for (size_t level = 0; level < levels.size(); ++level) {
      int periods = 0;
      for (const auto& activity : touching) {
        const Atoms& atoms = activity.first;  // named, for the lambda below to see
        int hits = 0;
        bool whole = false;
        for (const auto& unit : levels[level]) {
          const Atoms& u = atoms_[unit];
          if (std::none_of(u.begin(), u.end(), [&](const auto& s) { return atoms.count(s); })) {
            continue;
          }
          ++hits;
          // Overwritten by each unit hit, so it means something only when there was a single hit,
          // which is why both are tested together.
          whole = std::includes(atoms.begin(), atoms.end(), u.begin(), u.end());
        }
        if (hits == 1 && whole) periods += activity.second;
      }
      // Strictly more is needed to replace a level, so ties keep the coarser one; starting from -1
      // lets the year itself win when no activity maps at any level.
      if (periods > bestPeriods) {
        bestPeriods = periods;
        bestLevel = level;
      }
    }
    for (const auto& unit : levels[bestLevel]) {
      if (!named.insert(upperText(trimText(unit))).second) continue;
      SchoolClass c;
      c.id = ids_.newId();
      c.name = firstChars(unit, kMaxTextChars);
      c.grade = gradeFromNames(unit, y.name);
      c.gender = "X";
      c.shiftId = doc().shifts[0].id;
      // classes_.size() is the index the new class is about to get, so this must come before the
      // push_back below.
      for (const auto& atom : atoms_[unit]) classesOfAtom_[atom].push_back(classes_.size());
      classAtoms_.push_back(atoms_[unit]);
      classes_.push_back(std::move(c));
    }
  }
}

// Finds the subject or creates it, so one that only an activity names is added as well. The lookup
// uses the full name and only the stored name is cut, which keeps two long names with the same
// beginning apart.
size_t FetImporter::subjectIndex(const std::string& name) {
  if (const auto found = subjectByName_.find(name); found != subjectByName_.end()) {
    return found->second;
  }
  Subject s;
  s.id = ids_.newId();
  s.name = firstChars(name, kMaxTextChars);
  s.color = subjectColor(subjects_.size());
  subjectByName_.emplace(name, subjects_.size());
  subjects_.push_back(std::move(s));
  return subjects_.size() - 1;
}

// Works as subjectIndex does, and constraints use it too, so teachers_ can still grow after the
// activities are read. Take the index first and the reference after, since a new teacher may move
// the vector.
size_t FetImporter::teacherIndex(const std::string& name) {
  if (const auto found = teacherByName_.find(name); found != teacherByName_.end()) {
    return found->second;
  }
  Teacher t;
  t.id = ids_.newId();
  t.name = firstChars(name, kMaxTextChars);
  teacherByName_.emplace(name, teachers_.size());
  teachers_.push_back(std::move(t));
  return teachers_.size() - 1;
}

// Each active activity either joins the draft of its class and subject or is left out with one
// note giving the first reason met. It needs the classes and their atoms, so readClasses comes
// first.
void FetImporter::readActivities() {
  int inactive = 0;
  // Activities of a class and subject that already has another teacher: (lesson, teacher) → ids.
  std::map<std::pair<size_t, size_t>, std::vector<int>> moved;
  for (const FetActivity& a : file_.activities) {
    if (!a.active) {
      ++inactive;
      continue;
    }
    if (!fitsADay(a)) {
      note("actividade-duracao", activityName(a) + ": dura " + std::to_string(a.duration) +
                                     " tempos, e um dia tem " + std::to_string(periods_) +
                                     "; não foi importada.");
      continue;
    }
    const Atoms atoms = atomsOf(a.students);
    const std::set<size_t> hit = classesTouching(atoms);
    // Also the case when students are named but none of them leads to a class.
    if (hit.empty()) {
      note("actividade-sem-alunos", activityName(a) + ": não tem alunos; não foi importada.");
      continue;
    }
    // Tested before the part-of-a-class case, so an activity for one whole class and half of
    // another is reported as joining classes.
    if (hit.size() > 1) {
      std::vector<std::string> names;
      for (size_t c : hit) names.push_back(classes_[c].name);
      note("actividade-varias-turmas", activityName(a) + ": junta as turmas " + joined(names) +
                                           "; uma aula do Calvara é de uma só turma, e não foi "
                                           "importada.");
      continue;
    }
    const size_t classIndex = *hit.begin();
    const Atoms& whole = classAtoms_[classIndex];
    // One class is touched but not covered: an activity for A1 alone, when the class is {A1, A2}.
    if (!std::includes(atoms.begin(), atoms.end(), whole.begin(), whole.end())) {
      note("actividade-parte-da-turma", activityName(a) + ": é só para parte da turma " +
                                            classes_[classIndex].name + "; não foi importada.");
      continue;
    }
    if (a.teachers.empty()) {
      note("actividade-sem-professor", activityName(a) + ": não tem professor; não foi importada.");
      continue;
    }
    if (a.teachers.size() > 1) {
      note("actividade-varios-professores",
           activityName(a) + ": tem " + std::to_string(a.teachers.size()) + " professores (" +
               joined(a.teachers) + "); ficou só com " + a.teachers[0] + ".");
    }
    const size_t subject = subjectIndex(a.subject);
    const size_t teacher = teacherIndex(a.teachers[0]);
    // The first activity of a class and subject creates the draft and settles its teacher; for
    // later ones emplace finds the existing entry and ignores the new index.
    auto [at, added] = draftOf_.emplace(std::pair{classIndex, subject}, drafts_.size());
    if (added) drafts_.push_back({classIndex, subject, teacher});
    Draft& draft = drafts_[at->second];
    // The activity still adds its periods to the draft. If Ana has activities 5 and 6 and Rui has
    // 7 for the same class and subject, the lesson is Ana's with three blocks, and 7 is noted
    // under Rui.
    if (draft.teacherIndex != teacher) moved[{at->second, teacher}].push_back(a.id);
    draft.blocks.push_back(a.duration);
    draft.activityIds.push_back(a.id);
    activityDraft_[a.id] = {at->second, &a};
  }
  for (const auto& [key, ids] : moved) {
    const Draft& d = drafts_[key.first];
    std::vector<std::string> names;
    for (int id : ids) names.push_back(std::to_string(id));
    note("atribuicao-outro-professor",
         classes_[d.classIndex].name + ", " + subjects_[d.subjectIndex].name +
             ": a(s) actividade(s) " + joined(names) + " de " + teachers_[key.second].name +
             " ficaram com " + teachers_[d.teacherIndex].name +
             ", o professor da atribuição (uma atribuição tem um "
             "só professor).",
         static_cast<int>(ids.size()));
  }
  if (inactive > 0) {
    note("actividades-inactivas",
         std::to_string(inactive) + " actividade(s) inactiva(s) no FET não foram importadas.",
         inactive);
  }
}

// Each active constraint ends in one of three ways: passed over as already covered, mapped onto a
// teacher, draft, class or subject, or counted in unmapped_. A branch that recognises the kind but
// cannot apply it leaves `mapped` false, so the constraint is still reported.
void FetImporter::readConstraints() {
  for (const FetConstraint& c : file_.constraints) {
    const bool hard = c.weight >= 100;
    if (!c.active) {
      // The tab is added though no kind follows, because the loop that writes the notes splits
      // each key at it.
      ++unmapped_["restricoes-inactivas\t"];
      continue;
    }
    if (c.kind == "ConstraintBasicCompulsoryTime" || c.kind == "ConstraintBasicCompulsorySpace" ||
        (c.kind == "ConstraintBreakTimes" && hard)) {
      continue;  // the rules every timetable here keeps, and the breaks read with the week
    }
    bool mapped = false;
    if (hard && c.kind == "ConstraintTeacherNotAvailableTimes") {
      std::string name(c.value("Teacher"));
      // The name is accepted under either element, Teacher or Teacher_Name.
      if (name.empty()) name = c.value("Teacher_Name");
      Teacher& t = teachers_[teacherIndex(name)];
      for (const FetSlot& s : c.slots) {
        if (const auto at = slot(s.day, s.hour)) {
          // The form is day|shift id|period, with day and period counted from 0. finishRules
          // writes the breaks the same way, so that equal slots can be merged.
          t.unavailable.push_back(std::to_string(at->first) + "|" + doc().shifts[0].id + "|" +
                                  std::to_string(at->second));
        }
      }
      mapped = true;
    } else if (hard && c.kind == "ConstraintTeacherMaxHoursDaily") {
      std::string name(c.value("Teacher_Name"));
      if (name.empty()) name = c.value("Teacher");
      const int n = std::clamp(wholeNumber(c.value("Maximum_Hours_Daily")), 1, 20);
      Teacher& t = teachers_[teacherIndex(name)];
      // Several limits for one teacher leave the strictest: 6 and then 4 give 4, in either order.
      t.maxPerDay = std::min(t.maxPerDay.value_or(n), n);
      mapped = true;
    } else if (hard && c.kind == "ConstraintTeachersMaxHoursDaily") {
      const int n = std::clamp(wholeNumber(c.value("Maximum_Hours_Daily")), 1, 20);
      // Kept aside until finishRules, where it becomes the school's rule for all teachers.
      teachersMaxPerDay_ = std::min(teachersMaxPerDay_.value_or(n), n);
      mapped = true;
    } else if (hard && c.kind == "ConstraintActivityPreferredStartingTime") {
      const auto found = activityDraft_.find(wholeNumber(c.value("Activity_Id")));
      const auto at = slot(c.value("Preferred_Day"), c.value("Preferred_Hour"));
      if (found != activityDraft_.end() && at) {
        // Each period the activity covers is fixed on its own: 2 periods starting at period 3 fix
        // 3 and 4.
        for (int k = 0; k < found->second.second->duration; ++k) {
          fixed_.emplace_back(found->second.first, at->first, at->second + k);
        }
        mapped = true;
      }
    } else if (hard && c.kind == "ConstraintMinDaysBetweenActivities" &&
               wholeNumber(c.value("MinDays")) >= 1) {
      // Mapped when its activities are exactly those of one lesson: that lesson's blocks then go
      // on different days, which is the lesson's most periods a day.
      std::set<size_t> lessons;
      // Gathered as a set, so the order of the ids in the constraint does not matter in the
      // comparison below.
      std::set<int> ids;
      bool known = true;
      for (auto id : c.all("Activity_Id")) {
        const auto found = activityDraft_.find(wholeNumber(id));
        if (found == activityDraft_.end()) {
          known = false;
          break;
        }
        lessons.insert(found->second.first);
        ids.insert(found->first);
      }
      if (known && lessons.size() == 1) {
        Draft& d = drafts_[*lessons.begin()];
        // The ids must match exactly because `spread` binds the whole lesson: a rule for 11 and 12
        // in a lesson of 11, 12 and 13 would also hold 13 apart.
        if (std::set<int>(d.activityIds.begin(), d.activityIds.end()) == ids) {
          d.spread = true;
          mapped = true;
        }
      }
    } else if (hard && c.kind == "ConstraintStudentsSetActivityTagMaxHoursDaily") {
      // Mapped when, in each class the set covers, the tag marks the activities of one lesson.
      const int n = wholeNumber(c.value("Maximum_Hours_Daily"));
      const std::string tag(c.value("Activity_Tag"));
      const std::vector<size_t> classes = wholeClasses({std::string(c.value("Students"))});
      // A limit of 0, or one that is not a number, leaves the rule unmapped, as does a set that
      // covers no whole class.
      mapped = !classes.empty() && n >= 1;
      // Limits are collected first and applied only when each class qualifies, so a rule reported
      // as not imported leaves no trace on some of the lessons.
      std::vector<size_t> limited;
      for (size_t cls : classes) {
        // Holds drafts, not activities, so several tagged activities of one lesson count once.
        std::set<size_t> tagged;
        for (const auto& [id, entry] : activityDraft_) {
          const auto& tags = entry.second->tags;
          if (drafts_[entry.first].classIndex == cls &&
              std::find(tags.begin(), tags.end(), tag) != tags.end()) {
            tagged.insert(entry.first);
          }
        }
        if (tagged.size() != 1) {
          mapped = false;
          break;
        }
        limited.push_back(*tagged.begin());
      }
      if (mapped) {
        for (size_t d : limited) drafts_[d].dailyMax = std::min(drafts_[d].dailyMax.value_or(n), n);
      }
    } else if (hard && (c.kind == "ConstraintTwoActivitiesConsecutive" ||
                        c.kind == "ConstraintTwoActivitiesGrouped")) {
      // Two single periods of one lesson, one beside the other: a double block.
      const auto first = activityDraft_.find(wholeNumber(c.value("First_Activity_Id")));
      const auto second = activityDraft_.find(wholeNumber(c.value("Second_Activity_Id")));
      // Both activities must be imported and belong to the same lesson; the last test stops one
      // activity from being paired with itself.
      if (first != activityDraft_.end() && second != activityDraft_.end() &&
          first->second.first == second->second.first && first != second) {
        Draft& d = drafts_[first->second.first];
        const auto at = [&](int id) {
          return std::find(d.activityIds.begin(), d.activityIds.end(), id) - d.activityIds.begin();
        };
        int& a = d.blocks[at(first->first)];
        int& b = d.blocks[at(second->first)];
        if (a == 1 && b == 1) {
          // The second block becomes 0 rather than being erased, so the blocks still line up with
          // activityIds and the total is unchanged: {1, 1, 1} becomes {2, 0, 1}. As neither block
          // is 1 any more, a further pair that shares one of these activities is not joined.
          a = 2;
          b = 0;  // dropped with the lesson's blocks
          mapped = true;
        }
      }
    } else if (c.kind == "ConstraintStudentsSetHomeRoom") {
      const std::vector<size_t> classes = wholeClasses({std::string(c.value("Students"))});
      // Unlike the other mapped kinds this one is taken at any weight, as a room name on the class
      // and not as a link to an entry of rooms_.
      if (classes.size() == 1) {
        classes_[classes[0]].room = firstChars(c.value("Room"), kMaxTextChars);
        mapped = true;
      }
    } else if (hard && c.kind == "ConstraintSubjectPreferredRoom") {
      // Both must already be known here, which is why the run loads rooms and subjects before the
      // constraints. A later constraint for the same subject replaces the room.
      const auto room = roomByName_.find(c.value("Room"));
      const auto subject = subjectByName_.find(c.value("Subject"));
      if (room != roomByName_.end() && subject != subjectByName_.end()) {
        subjects_[subject->second].roomId = rooms_[room->second].id;
        mapped = true;
      }
    }
    if (mapped) continue;
    // A rule of activities that were all left out goes with them.
    bool ofActivities = false, ofImported = false;
    for (const auto& [name, value] : c.values) {
      // Matching the ending also catches First_Activity_Id and Second_Activity_Id.
      if (!name.ends_with("Activity_Id")) continue;
      ofActivities = true;
      // One imported activity is enough for the rule to be reported as not applied, since it would
      // still have concerned this timetable.
      ofImported = ofImported || activityDraft_.count(wholeNumber(value));
    }
    if (ofActivities && !ofImported) {
      ++unmapped_["sem-actividade\t" + c.kind];
    } else {
      ++unmapped_[(hard ? "restricao\t" : "preferencia\t") + c.kind];
    }
  }
  for (const auto& [key, count] : unmapped_) {
    const size_t tab = key.find('\t');
    const std::string kind = key.substr(0, tab), name = key.substr(tab + 1);
    const std::string n = std::to_string(count);
    if (kind == "sem-actividade") {
      note(kind + ":" + name, n + " × " + name + ": são de actividades que não foram importadas.",
           count);
    } else if (kind == "restricoes-inactivas") {
      note(kind, n + " restrição(ões) inactiva(s) no FET não foram lidas.", count);
    } else if (kind == "preferencia") {
      note(kind + ":" + name,
           n + " × " + name +
               " com peso abaixo de 100% (uma preferência): não foi "
               "importada; as regras do Calvara são obrigatórias.",
           count);
    } else {
      note(kind + ":" + name,
           n + " × " + name +
               ": o Calvara não tem esta regra, ou não a "
               "pode aplicar assim; não foi importada.",
           count);
    }
  }
}

// Turns draft i into lesson i after settling what the subjects share: double periods and the most
// periods a day. It must follow readConstraints, which still changes blocks, `spread` and
// `dailyMax`. It also writes to subjects_, so the document's subjects have to be copied
// afterwards.
void FetImporter::makeLessons() {
  // At least 1, as readWeek refuses a week without days; the divisions below depend on it.
  const int activeDays = static_cast<int>(file_.days.size());
  // Removes the blocks that were joined into a double. From here on the blocks no longer line up
  // with activityIds.
  for (Draft& d : drafts_) std::erase(d.blocks, 0);
  // Double periods are a subject's: it has them when more of its lessons come in FET's blocks
  // that way than as single periods.
  std::vector<int> doubleVotes(subjects_.size(), 0), singleVotes(subjects_.size(), 0);
  for (const Draft& d : drafts_) {
    const int hours = std::accumulate(d.blocks.begin(), d.blocks.end(), 0);
    // Each comparison adds 0 or 1: {2, 2, 1} votes for doubles, {1, 1, 1} for singles and {3, 1}
    // for neither. A lesson of a single period matches both ways, so its votes cancel out.
    doubleVotes[d.subjectIndex] += sameBlocks(d.blocks, ourBlocks(hours, true));
    singleVotes[d.subjectIndex] += sameBlocks(d.blocks, ourBlocks(hours, false));
  }
  for (size_t s = 0; s < subjects_.size(); ++s) {
    // A tie means single periods.
    subjects_[s].doublePeriods = doubleVotes[s] > singleVotes[s];
  }
  // The most periods a day a lesson may have in FET. A lesson's limit here is the subject's, or
  // its weekly periods spread over the days when that is more; the subject's is the largest
  // that some lesson needs, so that none is held tighter than FET held it.
  std::vector<int> allowance(drafts_.size());
  std::vector<int> subjectLimit(subjects_.size(), 0);
  for (size_t i = 0; i < drafts_.size(); ++i) {
    const Draft& d = drafts_[i];
    const int hours = std::accumulate(d.blocks.begin(), d.blocks.end(), 0);
    // A lesson of {2, 2, 1} in days of 6 periods starts at 5, falls to 2 when spread over
    // different days, and to 1 with a daily maximum of 1. The blocks are not empty here, as each
    // draft began with an activity of at least one period.
    int a = std::min(hours, periods_);
    if (d.spread) a = std::min(a, *std::max_element(d.blocks.begin(), d.blocks.end()));
    if (d.dailyMax) a = std::min(a, *d.dailyMax);
    allowance[i] = std::max(a, 1);
    // The right side is the weekly periods over the days, rounded up: 5 over 5 days give 1, 6 give
    // 2. A lesson allowed no more than that asks nothing of its subject.
    if (allowance[i] > (hours + activeDays - 1) / activeDays) {
      subjectLimit[d.subjectIndex] = std::max(subjectLimit[d.subjectIndex], allowance[i]);
    }
  }
  for (size_t s = 0; s < subjects_.size(); ++s) {
    // 0 means that no lesson needed more than its spread, and the subject then keeps the school's
    // default, as it does when the limit equals it.
    const int limit = std::clamp(subjectLimit[s], 1, 10);
    if (subjectLimit[s] > 0 && limit != doc().rules.maxPerDayDefault)
      subjects_[s].maxPerDay = limit;
  }

  // Lessons changed alike are reported together: (kind, subject, FET's, ours) → classes.
  std::map<std::tuple<std::string, size_t, std::string, std::string>, std::vector<std::string>>
      changed;
  auto& lessons = doc().lessons.edit();
  for (size_t i = 0; i < drafts_.size(); ++i) {
    const Draft& d = drafts_[i];
    const Subject& subject = subjects_[d.subjectIndex];
    const std::string& className = classes_[d.classIndex].name;
    int hours = std::accumulate(d.blocks.begin(), d.blocks.end(), 0);
    if (hours > 40) {
      note("tempos-a-mais", className + ", " + subject.name + ": " + std::to_string(hours) +
                                " tempos semanais ficaram 40, o máximo de uma atribuição.");
      // Only the lesson's periods are cut; the draft keeps its blocks, so the comparison below
      // still shows what FET had.
      hours = 40;
    }
    const std::vector<int> ours = ourBlocks(hours, subject.doublePeriods);
    if (!sameBlocks(d.blocks, ours)) {
      changed[{"blocos", d.subjectIndex, joinedNumbers(d.blocks), joinedNumbers(ours)}].push_back(
          className);
    }
    // With a subject limit of 2, a lesson of 12 periods over 5 days gets 3, since (12 + 4) / 5 is
    // 3.
    const int limit = std::max(subject.maxPerDay.value_or(doc().rules.maxPerDayDefault),
                               (hours + activeDays - 1) / activeDays);
    // Reported only when a hard FET rule held the lesson and the limit here is looser than that
    // rule.
    if ((d.spread || d.dailyMax) && limit > allowance[i]) {
      changed[{"maximo-diario", d.subjectIndex, std::to_string(allowance[i]),
               std::to_string(limit)}]
          .push_back(className);
    }
    Lesson lesson;
    lesson.id = ids_.newId();
    lesson.classId = classes_[d.classIndex].id;
    lesson.subjectId = subject.id;
    lesson.teacherId = teachers_[d.teacherIndex].id;
    lesson.hoursOverride = hours;
    // The lessons must stay in the order of the drafts: the fixed slots below find theirs by draft
    // index.
    lessons.push_back(std::move(lesson));
  }

  // One note per group: two classes whose "3+1" of a subject became "2+2" share a message that
  // names both.
  for (const auto& [key, classes] : changed) {
    const auto& [kind, subject, theirs, ours] = key;
    const Subject& s = subjects_[subject];
    const std::string where =
        " (" + std::to_string(classes.size()) + " turma(s): " + joined(classes) + ").";
    if (kind == "blocos") {
      note(kind,
           s.name + ": os blocos " + theirs + " do FET ficaram " + ours +
               (s.doublePeriods ? ", porque a disciplina tem tempos duplos"
                                : ", porque a disciplina não tem tempos duplos") +
               where,
           static_cast<int>(classes.size()));
    } else {
      note(kind,
           s.name + ": no FET, no máximo " + theirs + " tempo(s) por dia; no Calvara, " + ours +
               ", o máximo da disciplina" + where,
           static_cast<int>(classes.size()));
    }
  }

  std::set<std::tuple<size_t, int, int>> seen;
  auto& fixed = doc().fixed.edit();
  for (const auto& [draft, day, period] : fixed_) {
    // A long activity starting late can reach past the last period, and two constraints can fix
    // the same slot of a lesson; neither gives an entry.
    if (period >= periods_ || !seen.emplace(draft, day, period).second) continue;
    fixed.push_back({ids_.newId(), doc().lessons[draft].id, day, period});
  }
}

// Fits the school's rules to what was imported. It reads the teacher and periods of each lesson,
// so makeLessons must have set both.
void FetImporter::finishRules() {
  Rules& rules = doc().rules;
  // Without a limit for all teachers in the file, a teacher may fill the whole day, up to 20
  // periods.
  rules.teacherMaxPerDay = teachersMaxPerDay_.value_or(std::min(periods_, 20));
  std::map<std::string, int> load;
  for (const Lesson& l : doc().lessons) load[*l.teacherId] += *l.hoursOverride;
  int most = 0;
  for (const auto& [id, periods] : load) most = std::max(most, periods);
  // FET has no weekly limit of a teacher: the rule is raised so that no load passes it.
  rules.teacherMaxPerWeek = std::clamp(std::max(rules.teacherMaxPerWeek, most), 1, 60);
  // Only raised to the longest gap between the file's hours, never lowered to it, and then kept
  // from 0 to 60.
  rules.maxGapConsecutive = std::clamp(std::max(rules.maxGapConsecutive, longestGap_), 0, 60);

  for (Teacher& t : teachers_) {
    // Done this late because constraints may have added teachers, and the partial breaks apply to
    // all of them.
    for (const auto& [day, period] : blockedSlots_) {
      t.unavailable.push_back(std::to_string(day) + "|" + doc().shifts[0].id + "|" +
                              std::to_string(period));
    }
    // Sorting brings equal slots together, which std::unique needs; a teacher's own unavailable
    // time may coincide with a break.
    std::sort(t.unavailable.begin(), t.unavailable.end());
    t.unavailable.erase(std::unique(t.unavailable.begin(), t.unavailable.end()),
                        t.unavailable.end());
  }
}

Result<FetImport> FetImporter::run(std::string_view fileName, int year) {
  std::string name(trimText(file_.institution));
  if (name.empty()) name = fileStem(fileName);
  // This replaces the whole document, so it comes before readWeek, which writes the shift and the
  // days into it.
  doc() =
      newSchool(firstChars(name, kMaxTextChars), "", year, SchoolTemplate::kBlank, false, 7, ids_);
  if (Status s = readWeek(); !s) return Error{s.error()};

  for (const auto& r : file_.rooms) {
    // A repeated room name is kept once, with the first entry's id.
    if (roomByName_.count(r)) continue;
    roomByName_.emplace(r, rooms_.size());
    rooms_.push_back({ids_.newId(), std::string(firstChars(r, kMaxTextChars)), 1});
  }
  // Adding the listed subjects first gives them the file's order and colours; those that only
  // activities name come after.
  for (const auto& s : file_.subjects) subjectIndex(s);
  for (const FetTeacher& t : file_.teachers) {
    // The reference is used before the next teacherIndex call, which may grow the vector and move
    // its elements.
    Teacher& teacher = teachers_[teacherIndex(t.name)];
    teacher.subjects = firstChars(joined(t.qualifiedSubjects), kMaxTextChars);
  }
  readClasses();
  readActivities();
  readConstraints();

  // The codes handed out so far; clearing it in between lets a teacher and a subject have the same
  // code. This waits for the constraints because they can still add teachers.
  std::set<std::string> codes;
  for (Subject& s : subjects_) s.code = uniqueCode(s.name, codes);
  codes.clear();
  for (Teacher& t : teachers_) t.code = uniqueCode(t.name, codes);

  doc().rooms = CowVector<Room>(rooms_);
  doc().subjects = CowVector<Subject>(subjects_);
  doc().classes = CowVector<SchoolClass>(classes_);
  makeLessons();
  // Copied again because makeLessons has just set the double periods and daily limits in
  // subjects_.
  doc().subjects = CowVector<Subject>(subjects_);
  doc().teachers = CowVector<Teacher>(teachers_);
  finishRules();
  // Copied again because finishRules has just completed the unavailable times in teachers_.
  doc().teachers = CowVector<Teacher>(teachers_);

  // One plan column per grade, so each class has its plan; the periods are the lessons' own.
  std::set<int> grades;
  // The set gives each grade once, in ascending order, however many classes share it.
  for (const SchoolClass& c : classes_) grades.insert(c.grade);
  auto& columns = doc().plan.columns.edit();
  for (int g : grades) columns.push_back({ids_.newId(), g, "", "Importado do FET"});
  auto& rows = doc().plan.rows.edit();
  // The rows come after the columns, since makePlanRow is handed the plan as it stands.
  for (const Subject& s : subjects_) rows.push_back(makePlanRow(doc().plan, s.id));
  // Moves the result out, which leaves the importer spent.
  return std::move(out_);
}

}  // namespace

// The parsed file stays in this function for the whole run, as the importer only refers to it. An
// error in reading or importing is passed on with its message.
Result<FetImport> importFet(std::string_view xml, std::string_view fileName, int year,
                            IdGenerator& ids) {
  Result<FetFile> file = readFetFile(xml);
  if (!file) return Error{file.error()};
  return FetImporter(*file, ids).run(fileName, year);
}

}  // namespace calvara
