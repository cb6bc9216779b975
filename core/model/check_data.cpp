/*
 * Runs a fixed series of checks over the school document and collects what they find in one list,
 * in the order the checks run. The weekly periods of each lesson are worked out once, into a
 * vector with the same indexes as the lesson list, and the class, lesson and teacher checks read
 * it by that index. The indexes built along the way hold pointers and views into the document, so
 * it must not change while the checks run. The badge functions then count the finished findings by
 * page.
 */
#include "core/model/check_data.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/model/derived.h"
#include "core/model/field_rules.h"
#include "core/model/pages.h"
#include "core/model/period_times.h"
#include "core/util/text.h"

namespace calvara {

namespace {

// Period times are compared with this as minutes since midnight, so a period may end exactly at
// 1440 but not at 1441.
constexpr int kMinutesPerDay = 1440;

class Findings {
 public:
  void error(std::string_view page, std::string message) {
    add(kIssueError, page, std::move(message));
  }
  void warning(std::string_view page, std::string message) {
    add(kIssueWarning, page, std::move(message));
  }
  std::vector<DataIssue> take() { return std::move(issues_); }

 private:
  void add(std::string_view level, std::string_view page, std::string message) {
    issues_.push_back(DataIssue{std::string(level), std::string(page), std::move(message)});
  }
  std::vector<DataIssue> issues_;
};

// The form in which names and codes are compared: trimmed, upper case.
std::string comparable(std::string_view text) { return upperText(trimText(text)); }

// Each value met a second time, once, in the order of those second meetings; blanks skipped.
template <class Range, class Value>
std::vector<std::string> repeatedValues(const Range& records, Value value) {
  // `seen` catches the second meeting and `reported` silences the third and later ones: the codes
  // "mat", "MAT " and "Mat" give "MAT" once. What comes back is the compared form, which is also
  // what the messages show.
  std::unordered_set<std::string> seen;
  std::unordered_set<std::string> reported;
  std::vector<std::string> out;
  for (const auto& record : records) {
    std::string key = comparable(value(record));
    if (key.empty()) continue;
    if (!seen.insert(key).second && reported.insert(key).second) out.push_back(key);
  }
  return out;
}

// First record of each id, as the lookups by id find them.
template <class T>
std::unordered_map<std::string_view, const T*> indexById(const CowVector<T>& records) {
  std::unordered_map<std::string_view, const T*> index;
  index.reserve(records.size());
  // emplace keeps the first record when an id occurs twice. Keys and values point into `records`,
  // so the index is usable only while that list is unchanged.
  for (const auto& r : records) index.emplace(r.id, &r);
  return index;
}

// A missing id gives the mapped type's empty value, a null pointer for the record indexes and 0
// for the load tables, and unlike operator[] this adds no entry.
template <class Map>
auto lookup(const Map& map, std::string_view id) -> typename Map::mapped_type {
  auto it = map.find(id);
  if (it == map.end()) return {};
  return it->second;
}

void checkShifts(const SchoolDocument& doc, Findings& out) {
  // One entry per shift, pushed even for a faulty one, so that times[i] belongs to doc.shifts[i]
  // in the overlap loops below.
  std::vector<std::vector<PeriodTime>> times;
  for (const auto& shift : doc.shifts) {
    times.push_back(periodTimes(shift));
    const auto& periods = times.back();
    // A shift gets at most one of these three errors. The empty test has to come before back(),
    // which needs an element.
    if (!parseTime(shift.start)) {
      out.error("calendario", "Turno " + shift.name + ": hora de início inválida.");
    } else if (periods.empty()) {
      out.error("calendario", "Turno " + shift.name + ": configuração inválida.");
    } else if (periods.back().end > kMinutesPerDay) {
      out.error("calendario", "Turno " + shift.name + ": termina depois da meia-noite.");
    }
    // With 6 periods, a break after period 6 has no period following it and is reported, while one
    // after period 5 is not; 0 skips the test.
    if (shift.bigBreakAfter > 0 && shift.bigBreakAfter >= shift.periods) {
      out.warning("calendario",
                  "Turno " + shift.name + ": o intervalo maior está depois do último tempo.");
    }
  }
  // Single periods are compared, not whole shifts, so a period that falls inside the other shift's
  // break is no overlap. Touching periods do not count either: if one ends at 720 and the other
  // starts at 720, `q.start < p.end` is false.
  auto overlap = [](const std::vector<PeriodTime>& a, const std::vector<PeriodTime>& b) {
    for (const auto& p : a) {
      for (const auto& q : b) {
        if (p.start < q.end && q.start < p.end) return true;
      }
    }
    return false;
  };
  for (size_t i = 0; i < doc.shifts.size(); ++i) {
    for (size_t j = i + 1; j < doc.shifts.size(); ++j) {
      if (overlap(times[i], times[j])) {
        out.error("calendario", "Os turnos " + doc.shifts[i].name + " e " + doc.shifts[j].name +
                                    " sobrepõem-se.");
      }
    }
  }
}

void checkCodesAndNames(const SchoolDocument& doc, Findings& out) {
  // repeatedValues passes over blanks, so subjects and teachers without a code are reported by
  // their own loops below.
  for (const auto& code : repeatedValues(doc.subjects, [](const Subject& s) { return s.code; })) {
    out.error("disciplinas", "Código de disciplina repetido: " + code + ".");
  }
  for (const auto& code : repeatedValues(doc.teachers, [](const Teacher& t) { return t.code; })) {
    out.error("professores", "Código de professor repetido: " + code + ".");
  }
  for (const auto& name :
       repeatedValues(doc.classes, [](const SchoolClass& c) { return c.name; })) {
    out.error("turmas", "Nome de turma repetido: " + name + ".");
  }
  for (const auto& subject : doc.subjects) {
    if (trimText(subject.code).empty()) {
      out.error("disciplinas", "A disciplina \"" + subject.name + "\" não tem código.");
    }
  }
  for (const auto& teacher : doc.teachers) {
    if (trimText(teacher.code).empty()) {
      out.error("professores", "O professor \"" + teacher.name + "\" não tem código.");
    }
  }
}

void checkClasses(const SchoolDocument& doc, const std::vector<int>& hours, Findings& out) {
  std::unordered_map<std::string_view, int> loads;
  for (size_t i = 0; i < doc.lessons.size(); ++i) loads[doc.lessons[i].classId] += hours[i];
  auto shifts = indexById(doc.shifts);
  int days = static_cast<int>(activeDays(doc).size());
  std::unordered_map<const Shift*, int> periodsOf;
  // The keys are the addresses of the records in doc.shifts, the same ones the `shifts` index
  // hands out, so a shift found there is also found here.
  for (const auto& shift : doc.shifts) {
    periodsOf.emplace(&shift, static_cast<int>(periodTimes(shift).size()));
  }

  for (const auto& cls : doc.classes) {
    const Shift* shift = lookup(shifts, cls.shiftId);
    if (!shift) out.error("turmas", "A turma " + cls.name + " não tem turno.");
    if (gradeHasSections(cls.grade) && cls.section.empty()) {
      out.warning("turmas", "A turma " + cls.name + " (2.º ciclo) não tem secção.");
    }
    if (!planColumnFor(doc, cls)) {
      out.warning("turmas", "Não há plano de estudos para a turma " + cls.name + ".");
    }
    int load = lookup(loads, cls.id);
    // With 5 days of 6 periods the shift offers 30, so a load of 30 passes and 31 is an error. A
    // class without a shift has capacity 0 and gets this error too once it has periods.
    int capacity = shift ? days * periodsOf[shift] : 0;
    if (load > capacity) {
      out.error("turmas", "A turma " + cls.name + " tem " + std::to_string(load) +
                              " tempos semanais, mas o turno só oferece " +
                              std::to_string(capacity) + ".");
    }
  }
}

void checkSharedRooms(const SchoolDocument& doc, Findings& out) {
  struct Group {
    std::vector<const SchoolClass*> classes;
  };
  std::vector<Group> groups;
  std::unordered_map<std::string, size_t> groupOf;
  for (const auto& cls : doc.classes) {
    std::string room = comparable(cls.room);
    if (room.empty()) continue;
    // The shift is part of the key because classes in different shifts may use one room in turn.
    // The line break keeps id and room apart, so "a" + "BC" and "a" + "B" + "C" match but "ab" +
    // "C" does not.
    std::string key = cls.shiftId + '\n' + room;
    // groups.size() is the index a new group would get; when the key exists, emplace ignores it
    // and returns the old index. The vector keeps the groups in the order of their first class.
    auto [it, added] = groupOf.emplace(std::move(key), groups.size());
    if (added) groups.emplace_back();
    groups[it->second].classes.push_back(&cls);
  }
  auto shifts = indexById(doc.shifts);
  for (const auto& group : groups) {
    if (group.classes.size() < 2) continue;
    std::string names;
    for (const SchoolClass* cls : group.classes) {
      if (!names.empty()) names += ", ";
      names += cls->name;
    }
    const SchoolClass& first = *group.classes.front();
    const Shift* shift = lookup(shifts, first.shiftId);
    out.warning("turmas", "As turmas " + names + " (turno " + (shift ? shift->name : "") +
                              ") têm a mesma sala (" + std::string(trimText(first.room)) +
                              "), mas não podem estar lá ao mesmo tempo. Indique uma sala "
                              "diferente para cada turma.");
  }
}

void checkLessons(const SchoolDocument& doc, const std::vector<int>& hours, Findings& out) {
  auto classes = indexById(doc.classes);
  auto subjects = indexById(doc.subjects);
  auto teachers = indexById(doc.teachers);
  for (size_t i = 0; i < doc.lessons.size(); ++i) {
    const Lesson& lesson = doc.lessons[i];
    const SchoolClass* cls = lookup(classes, lesson.classId);
    const Subject* subject = lookup(subjects, lesson.subjectId);
    if (!cls || !subject) {
      out.error("atribuicoes", "Há uma atribuição de turma ou disciplina inexistente.");
      continue;
    }
    // A lesson with no weekly periods needs no teacher.
    if (hours[i] <= 0) continue;
    if (!lesson.teacherId) {
      out.error("atribuicoes",
                "Falta o professor de " + subject->name + " na turma " + cls->name + ".");
      continue;
    }
    const Teacher* teacher = lookup(teachers, *lesson.teacherId);
    if (!teacher) {
      out.error("atribuicoes",
                "O professor de " + subject->name + " na turma " + cls->name + " já não existe.");
      continue;
    }
    if (!doc.school.genderSeparation || !subject->sameGenderTeacher || cls->gender == "X") {
      continue;
    }
    // An unknown gender is only a warning, because the rule cannot be judged until it is filled
    // in.
    if (teacher->gender.empty()) {
      out.warning("atribuicoes", subject->name +
                                     " exige professor do mesmo género: indique o "
                                     "género de " +
                                     teacher->name + ".");
    } else if (teacher->gender != cls->gender) {
      out.error("atribuicoes", subject->name + " na turma " + cls->name + ": o professor " +
                                   teacher->name + " não é do mesmo género da turma.");
    }
  }

  // A pair with a blank id names no record the program made; it is left to the check above.
  auto pairKey = [](const Lesson& l) -> std::string {
    std::string cls = comparable(l.classId);
    std::string subject = comparable(l.subjectId);
    if (cls.empty() || subject.empty()) return {};
    return cls + '\n' + subject;
  };
  // Three lessons for one class and subject count as 1 here, since repeatedValues lists each pair
  // once.
  size_t repeated = repeatedValues(doc.lessons, pairKey).size();
  if (repeated > 0) {
    out.error("atribuicoes",
              "Há " + std::to_string(repeated) + " disciplina(s) repetida(s) na mesma turma.");
  }
}

void checkTeacherLoads(const SchoolDocument& doc, const std::vector<int>& hours, Findings& out) {
  std::unordered_map<std::string_view, int> loads;
  for (size_t i = 0; i < doc.lessons.size(); ++i) {
    if (doc.lessons[i].teacherId) loads[*doc.lessons[i].teacherId] += hours[i];
  }
  for (const auto& teacher : doc.teachers) {
    int load = lookup(loads, teacher.id);
    // The teacher's own limit wins over the school rule, even when it is 0 or higher than the
    // rule. A load equal to the limit passes.
    int max = teacher.maxPerWeek.value_or(doc.rules.teacherMaxPerWeek);
    if (load > max) {
      out.warning("professores", teacher.name + " tem " + std::to_string(load) +
                                     " tempos semanais (máximo " + std::to_string(max) + ").");
    }
  }
}

}  // namespace

std::vector<DataIssue> checkData(const SchoolDocument& doc) {
  Findings out;
  if (trimText(doc.school.name).empty()) out.error("escola", "Falta o nome da escola.");
  if (activeDays(doc).empty()) out.error("calendario", "Não há nenhum dia lectivo activo.");
  checkShifts(doc, out);
  checkCodesAndNames(doc, out);

  // Weekly periods of every lesson (lessonHours, with the class found through an index), computed
  // once for the class, lesson and teacher checks.
  auto classes = indexById(doc.classes);
  std::vector<int> hours;
  hours.reserve(doc.lessons.size());
  for (const auto& lesson : doc.lessons) {
    const SchoolClass* cls = lookup(classes, lesson.classId);
    // An override wins over the plan even when it is 0, which also spares the lesson the teacher
    // checks. A lesson whose class is missing counts 0 unless it has an override.
    hours.push_back(lesson.hoursOverride ? *lesson.hoursOverride
                    : cls                ? planHours(doc, *cls, lesson.subjectId)
                                         : 0);
  }

  checkClasses(doc, hours, out);
  checkSharedRooms(doc, out);
  checkLessons(doc, hours, out);
  checkTeacherLoads(doc, hours, out);
  return out.take();
}

int navigationBadge(const std::vector<DataIssue>& issues, std::string_view page) {
  const PageInfo* info = findPage(page);
  if (!info || info->badge == PageBadge::kNone) return 0;
  int n = 0;
  // Warnings do not count. With two errors on "turmas" and one on "escola", a kAllErrors page
  // shows 3, while a "turmas" page counting only its own would show 2.
  for (const auto& issue : issues) {
    if (issue.level == kIssueError && (info->badge == PageBadge::kAllErrors || issue.page == page))
      ++n;
  }
  return n;
}

std::vector<std::pair<std::string, int>> navigationBadges(const std::vector<DataIssue>& issues) {
  std::vector<std::pair<std::string, int>> out;
  // Pages without a badge are listed too, with 0.
  for (const PageInfo& page : kPages) {
    out.emplace_back(std::string(page.key), navigationBadge(issues, page.key));
  }
  return out;
}

std::string_view issuePageLabel(std::string_view page) {
  const PageInfo* info = findPage(page);
  return info ? info->findingLabel : std::string_view();
}

}  // namespace calvara
