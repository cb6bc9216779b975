/*
 * Builds the JSON and texts that show teachers, their unavailable periods and who teaches each
 * lesson, reading the document without changing it. Loads and hours are computed on each call, so
 * a result goes stale after an edit. The availability grids and the teacher records meet in one
 * text key per day, shift and period. The assignment view counts and filters the lessons in one
 * pass, sorts what is left, then writes the rows with the gender rule's warning.
 */
#include "core/api/teacher_assignment_views.h"

#include <algorithm>
#include <set>

#include "core/model/class_groups.h"
#include "core/model/collation.h"
#include "core/model/derived.h"
#include "core/model/period_times.h"

namespace calvara {

namespace {

using json = nlohmann::json;

std::string periodLabel(size_t index) { return std::to_string(index + 1) + ".º"; }

// The first `count` characters of UTF-8 text, so "Sábado" gives "Sáb".
std::string firstLetters(const std::string& text, size_t count) {
  // `end` counts bytes and `seen` counts characters: for "Sábado" and 3, "á" takes two bytes, so
  // the cut falls at byte 4. Text shorter than `count` comes back whole.
  size_t end = 0;
  for (size_t seen = 0; end < text.size() && seen < count; ++seen) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

// The gender rule of one assignment row; empty when it holds or does not apply.
std::string genderWarning(const SchoolDocument& doc, const SchoolClass* cls, const Subject* subject,
                          const Teacher* teacher) {
  // A class with gender "X" is exempt, and a row whose class, subject or teacher was not found
  // gets no warning.
  if (!doc.school.genderSeparation || !subject || !subject->sameGenderTeacher || !cls ||
      cls->gender == "X" || !teacher) {
    return {};
  }
  // Tested before the comparison, since an empty gender differs from the class's and would be
  // reported as a mismatch.
  if (teacher->gender.empty()) {
    return "Indique o género de " + teacher->name + " (regra: professor do mesmo género)";
  }
  if (teacher->gender != cls->gender) return "O professor não é do mesmo género da turma";
  return {};
}

}  // namespace

json teachersTableView(const SchoolDocument& doc) {
  json view{{"weekPlaceholder", std::to_string(doc.rules.teacherMaxPerWeek)},
            {"dayPlaceholder", std::to_string(doc.rules.teacherMaxPerDay)},
            {"rows", json::array()}};
  const auto optional = [](const std::optional<int>& v) { return v ? json(*v) : json(nullptr); };
  for (const Teacher& t : doc.teachers) {
    const int load = teacherLoad(doc, t.id);
    // The teacher's own limit wins over the school's rule. A load equal to the limit stays green:
    // 22 / 22 is green, 23 / 22 red.
    const int most = t.maxPerWeek.value_or(doc.rules.teacherMaxPerWeek);
    // Counts every stored mark, even one for a day or shift the availability grids leave out.
    const size_t marks = t.unavailable.size();
    view["rows"].push_back(
        {{"id", t.id},
         {"code", t.code},
         {"name", t.name},
         {"gender", t.gender},
         {"subjects", t.subjects},
         {"phone", t.phone},
         {"maxPerWeek", optional(t.maxPerWeek)},
         {"maxPerDay", optional(t.maxPerDay)},
         {"load", {{"text", std::to_string(load) + " / " + std::to_string(most)},
                   {"color", load > most ? "red" : "green"}}},
         {"marksLabel", marks > 0 ? std::to_string(marks) + " tempos" : "Definir"}});
  }
  return view;
}

Result<std::string> teacherDeleteQuestion(const SchoolDocument& doc, std::string_view teacherId) {
  const Teacher* teacher = findTeacher(doc, teacherId);
  if (!teacher) return Error{"Professor não encontrado."};
  // Lessons count whatever their hours, so one with 0 hours is in this number too.
  const auto lessons = std::count_if(doc.lessons.begin(), doc.lessons.end(), [&](const Lesson& l) {
    return l.teacherId && *l.teacherId == teacherId;
  });
  std::string question = "Apagar o professor " + teacher->name + "?";
  if (lessons > 0) {
    question += "\nAs suas " + std::to_string(lessons) + " atribuições ficam sem professor.";
  }
  return question;
}

Result<json> availabilityView(const SchoolDocument& doc, std::string_view teacherId) {
  const Teacher* teacher = findTeacher(doc, teacherId);
  if (!teacher) return Error{"Professor não encontrado."};
  // Holds views into the teacher's own strings, so it is valid only while the document stays
  // unchanged.
  const std::set<std::string_view> marked(teacher->unavailable.begin(), teacher->unavailable.end());
  const std::vector<int> days = activeDays(doc);
  json view{{"title", "Indisponibilidade — " + teacher->name}, {"grids", json::array()}};
  for (const Shift& shift : doc.shifts) {
    const std::vector<PeriodTime> times = periodTimes(shift);
    // Must match the stored marks character for character, or a marked period shows as available.
    // The period is zero-based: day 0, shift "m", third period gives "0|m|2", though its label
    // says "3.º".
    const auto mark = [&](int day, size_t period) {
      return std::to_string(day) + "|" + shift.id + "|" + std::to_string(period);
    };
    json grid{{"shiftId", shift.id}, {"name", shift.name}, {"days", json::array()},
              {"rows", json::array()}};
    for (int day : days) {
      const std::string& name = doc.days[static_cast<size_t>(day)].name;
      json dayMarks = json::array();
      for (size_t p = 0; p < times.size(); ++p) dayMarks.push_back(mark(day, p));
      grid["days"].push_back(
          {{"heading", firstLetters(name, 3)}, {"label", name}, {"marks", std::move(dayMarks)}});
    }
    for (size_t p = 0; p < times.size(); ++p) {
      json cells = json::array();
      for (int day : days) {
        const std::string m = mark(day, p);
        const bool on = marked.count(m) > 0;
        cells.push_back({{"mark", m},
                         {"marked", on},
                         {"tooltip", on ? "Indisponível" : "Disponível"},
                         {"label", doc.days[static_cast<size_t>(day)].name + " " + periodLabel(p) +
                                       " tempo"}});
      }
      grid["rows"].push_back(
          {{"heading", periodLabel(p) + " " + formatTime(times[p].start)}, {"cells", cells}});
    }
    view["grids"].push_back(std::move(grid));
  }
  return view;
}

std::string teacherLoadLabel(const SchoolDocument& doc, const Teacher& teacher) {
  return teacher.code + " — " + teacher.name + " (" + std::to_string(teacherLoad(doc, teacher.id)) +
         " t)";
}

json assignmentsView(const SchoolDocument& doc, const AssignmentFilter& filter) {
  json view{{"classes", json::array()}, {"teachers", json::array()},
            {"extraSubjects", json::array()}, {"rows", json::array()}};
  for (const SchoolClass* c : filterClasses(doc, {})) {
    view["classes"].push_back({{"value", c->id}, {"label", c->name}});
  }
  for (const Teacher& t : doc.teachers) {
    view["teachers"].push_back({{"value", t.id}, {"label", teacherLoadLabel(doc, t)}});
  }

  // Pointers into the document; `cls` and `subject` are null when the lesson's id matches no
  // record.
  struct Row {
    const Lesson* lesson;
    const SchoolClass* cls;
    const Subject* subject;
  };
  std::vector<Row> rows;
  int withoutTeacher = 0;
  for (const Lesson& l : doc.lessons) {
    const int hours = lessonHours(doc, l);
    // Counted before the filters, so the number covers the whole school whatever rows are shown.
    // Lessons with 0 hours are left out of it.
    if (!l.teacherId && hours > 0) ++withoutTeacher;
    if (filter.classId && l.classId != *filter.classId) continue;
    // A lesson without a teacher never equals the wanted id, so it drops out here; together with
    // `withoutTeacher` this filter leaves no rows.
    if (filter.teacherId && l.teacherId != *filter.teacherId) continue;
    if (filter.withoutTeacher && l.teacherId) continue;
    rows.push_back({&l, findClass(doc, l.classId), findSubject(doc, l.subjectId)});
  }
  view["withoutTeacher"] = withoutTeacher;
  // Lessons of a missing class go last.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    // Two lessons that both lack a class compare as equal, which a strict ordering needs; the
    // stable sort then keeps them in document order.
    if (!a.cls || !b.cls) return a.cls && !b.cls;
    if (a.cls->grade != b.cls->grade) return a.cls->grade < b.cls->grade;
    if (const int byName = compareText(a.cls->name, b.cls->name, true); byName != 0) {
      return byName < 0;
    }
    const std::string_view codeA = a.subject ? std::string_view(a.subject->code) : "";
    const std::string_view codeB = b.subject ? std::string_view(b.subject->code) : "";
    return compareText(codeA, codeB) < 0;
  });
  for (const Row& r : rows) {
    const Lesson& l = *r.lesson;
    // Without a class the plan counts as 0, which also makes the row deletable below.
    const int plan = r.cls ? planHours(doc, *r.cls, l.subjectId) : 0;
    const int hours = lessonHours(doc, l);
    // An id that matches no teacher gives null here: the row keeps the id and shows no warning.
    const Teacher* teacher = l.teacherId ? findTeacher(doc, *l.teacherId) : nullptr;
    const std::string warning = genderWarning(doc, r.cls, r.subject, teacher);
    view["rows"].push_back(
        {{"id", l.id},
         {"className", r.cls ? r.cls->name : "—"},
         {"code", r.subject ? r.subject->code : "—"},
         {"name", r.subject ? r.subject->name : ""},
         {"color", r.subject ? r.subject->color : "#868e96"},
         {"plan", plan},
         {"hoursOverride", l.hoursOverride ? json(*l.hoursOverride) : json(nullptr)},
         {"hours", hours},
         {"teacherId", l.teacherId ? json(*l.teacherId) : json(nullptr)},
         {"warning", warning.empty() ? json(nullptr) : json(warning)},
         {"canDelete", l.manual || plan == 0},
         {"missingTeacher", !l.teacherId && hours > 0}});
  }
  if (filter.classId) {
    // Gathered from all lessons, not from the filtered rows; otherwise a teacher filter would
    // offer subjects the class already has.
    std::set<std::string_view> taught;
    for (const Lesson& l : doc.lessons) {
      if (l.classId == *filter.classId) taught.insert(l.subjectId);
    }
    for (const Subject& s : doc.subjects) {
      if (!taught.count(s.id)) {
        view["extraSubjects"].push_back({{"value", s.id}, {"label", s.code + " — " + s.name}});
      }
    }
  }
  return view;
}

}  // namespace calvara
