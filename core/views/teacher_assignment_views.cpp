/*
 * Turns the school document into display data without changing it: small views as JSON trees, the
 * assignments table as JSON text. Period totals come from one allLoads call per function and are
 * then looked up by teacher or by lesson position. The functions keep no state between calls, so
 * their order does not matter. An unknown teacher id passed as an argument gives an Error, whereas
 * a lesson naming a missing class, subject or teacher still gets a row with substitute values.
 * Indexes and ranks hold views and pointers into the document, which must stay unchanged until the
 * function returns.
 */
#include "core/views/teacher_assignment_views.h"

#include <algorithm>
#include <climits>
#include <set>
#include <tuple>
#include <unordered_map>

#include "core/model/class_groups.h"
#include "core/model/collation.h"
#include "core/model/derived.h"
#include "core/model/period_times.h"
#include "core/util/json_text.h"

namespace calvara {

namespace {

using json = nlohmann::json;

// Periods are counted from 0 in the data and from 1 on screen: index 0 gives "1.º".
std::string periodLabel(size_t index) { return std::to_string(index + 1) + ".º"; }

// The first `count` characters of UTF-8 text, so "Sábado" gives "Sáb".
std::string firstLetters(const std::string& text, size_t count) {
  size_t end = 0;
  for (size_t seen = 0; end < text.size() && seen < count; ++seen) {
    // Steps over one lead byte, then over its continuation bytes (10xxxxxx), so a character is
    // never cut in half. "Sábado" with count 3 ends at byte 4, because "á" takes two; a shorter
    // text comes back whole.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

// The gender rule of one assignment row; empty when it holds or does not apply.
std::string genderWarning(const SchoolDocument& doc, const SchoolClass* cls, const Subject* subject,
                          const Teacher* teacher) {
  // The rule needs the school's setting, the subject's flag, a class whose gender is not "X" and a
  // teacher; a null pointer for one of them means there is nothing to compare.
  if (!doc.school.genderSeparation || !subject || !subject->sameGenderTeacher || !cls ||
      cls->gender == "X" || !teacher) {
    return {};
  }
  // Tested before the comparison below, which would otherwise report a gender not filled in as a
  // mismatch.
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
  // Null keeps "no limit of its own" distinct from a number; the placeholders above carry the
  // school's limits for that case.
  const auto optional = [](const std::optional<int>& v) { return v ? json(*v) : json(nullptr); };
  const Loads loads = allLoads(doc);
  for (const Teacher& t : doc.teachers) {
    const int load = loads.ofTeacher(t.id);
    // The teacher's own weekly limit wins over the school's. Reaching it is still green: 22 / 22
    // is green, 23 / 22 is red.
    const int most = t.maxPerWeek.value_or(doc.rules.teacherMaxPerWeek);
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
         {"load",
          {{"text", std::to_string(load) + " / " + std::to_string(most)},
           {"color", load > most ? "red" : "green"}}},
         {"marksLabel", marks > 0 ? std::to_string(marks) + " tempos" : "Definir"}});
  }
  return view;
}

Result<std::string> teacherDeleteQuestion(const SchoolDocument& doc, std::string_view teacherId) {
  const Teacher* teacher = findTeacher(doc, teacherId);
  if (!teacher) return Error{"Professor não encontrado."};
  // Lessons without a teacher must be ruled out before the optional is read. Lessons are counted
  // here, not their weekly periods.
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
  // Views into the teacher's own strings, so looking up a cell neither copies the marks nor scans
  // the list.
  const std::set<std::string_view> marked(teacher->unavailable.begin(), teacher->unavailable.end());
  const std::vector<int> days = activeDays(doc);
  json view{{"title", "Indisponibilidade — " + teacher->name}, {"grids", json::array()}};
  for (const Shift& shift : doc.shifts) {
    const std::vector<PeriodTime> times = periodTimes(shift);
    // The key of one cell, "day|shift id|period" with day and period counted from 0: day 0, shift
    // "m", third period gives "0|m|2", although its label says "3.º". It must match the spelling
    // stored in the teacher's unavailable list, or a marked cell would show as available.
    const auto mark = [&](int day, size_t period) {
      return std::to_string(day) + "|" + shift.id + "|" + std::to_string(period);
    };
    json grid{{"shiftId", shift.id},
              {"name", shift.name},
              {"days", json::array()},
              {"rows", json::array()}};
    // The columns, each with the marks of its whole day. The rows below walk the same days in the
    // same order, which is what lines cells up with headings.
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
        cells.push_back(
            {{"mark", m},
             {"marked", on},
             {"tooltip", on ? "Indisponível" : "Disponível"},
             {"label", doc.days[static_cast<size_t>(day)].name + " " + periodLabel(p) + " tempo"}});
      }
      grid["rows"].push_back(
          {{"heading", periodLabel(p) + " " + formatTime(times[p].start)}, {"cells", cells}});
    }
    view["grids"].push_back(std::move(grid));
  }
  return view;
}

namespace {

// The first record of each id, as findById finds it.
template <class T>
std::unordered_map<std::string_view, const T*> byId(const CowVector<T>& records) {
  // Keys and pointers refer to the records themselves, so the loop must bind by reference: a copy
  // would leave both dangling.
  std::unordered_map<std::string_view, const T*> out;
  // emplace leaves an existing entry alone, so a repeated id keeps its first record; assigning
  // through [] would keep the last.
  for (const T& r : records) out.emplace(r.id, &r);
  return out;
}

// Gives null for an id that is not in the index, so callers must test the result.
template <class T>
const T* lookUp(const std::unordered_map<std::string_view, const T*>& index, std::string_view id) {
  const auto it = index.find(id);
  return it == index.end() ? nullptr : it->second;
}

// Ranks of texts in Portuguese order, equal texts sharing a rank: sorting rows by rank gives the
// order of sorting them by the texts, with one collation per text instead of one per comparison.
std::unordered_map<std::string_view, int> ranks(std::vector<std::string_view> texts, bool numeric) {
  std::stable_sort(texts.begin(), texts.end(), TextLess{numeric});
  std::unordered_map<std::string_view, int> out;
  int rank = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    // The rank rises only where neighbours differ in collation: B, A, B sorts to A, B, B with
    // ranks 0, 1, 1. Texts spelled differently that compare equal each get a key, with the same
    // rank.
    if (i > 0 && compareText(texts[i - 1], texts[i], numeric) != 0) ++rank;
    out.emplace(texts[i], rank);
  }
  return out;
}

// "CODE — Name (L t)" with L the teacher's weekly load.
std::string teacherChoiceLabel(const Teacher& t, const Loads& loads) {
  return t.code + " — " + t.name + " (" + std::to_string(loads.ofTeacher(t.id)) + " t)";
}

}  // namespace

std::string assignmentsView(const SchoolDocument& doc, const AssignmentFilter& filter) {
  const Loads loads = allLoads(doc);
  const auto classes = byId(doc.classes);
  const auto subjects = byId(doc.subjects);
  const auto teachers = byId(doc.teachers);
  // The extra entry in codes is the key that lessons with an unknown subject look up below, where
  // at() would throw if it were absent.
  std::vector<std::string_view> names, codes{""};
  for (const SchoolClass& c : doc.classes) names.push_back(c.name);
  for (const Subject& s : doc.subjects) codes.push_back(s.code);
  const auto nameRank = ranks(std::move(names), true);
  const auto codeRank = ranks(std::move(codes), false);

  struct Row {
    // A position rather than a pointer, because loads.lessonHours is read with the same index as
    // doc.lessons.
    size_t lesson;
    const SchoolClass* cls;
    const Subject* subject;
    // grade, name rank and code rank; a missing class sorts last
    std::tuple<int, int, int> key;
  };
  std::vector<Row> rows;
  int withoutTeacher = 0;
  for (size_t i = 0; i < doc.lessons.size(); ++i) {
    const Lesson& l = doc.lessons[i];
    // Counted ahead of the filters; below them the total would change with the selection.
    if (!l.teacherId && loads.lessonHours[i] > 0) ++withoutTeacher;
    if (filter.classId && l.classId != *filter.classId) continue;
    // An empty optional differs from any id, so lessons without a teacher drop out here. Combined
    // with the withoutTeacher filter, no row is left.
    if (filter.teacherId && l.teacherId != *filter.teacherId) continue;
    if (filter.withoutTeacher && l.teacherId) continue;
    const SchoolClass* cls = lookUp(classes, l.classId);
    const Subject* subject = lookUp(subjects, l.subjectId);
    const int code = codeRank.at(subject ? std::string_view(subject->code) : "");
    rows.push_back(
        {i, cls, subject,
         cls ? std::tuple(cls->grade, nameRank.at(cls->name), code) : std::tuple(INT_MAX, 0, 0)});
  }
  // Stable, so rows with equal keys keep document order, as do those without a class, which share
  // one key.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.key < b.key; });

  // Written as text directly: a view of a thousand rows built as a JSON tree first costs several
  // times as much in the browser.
  JsonWriter w;
  // Room estimated from the row count: 1,000 rows ask for 400 + 320 × 1,000 = 320,400.
  w.reserve(400 + 320 * rows.size());
  const auto field = [&](std::string_view key, auto value) {
    w.key(key);
    w.value(value);
  };
  // The key is written even without a value, as null; an override of 0 is written as 0.
  const auto optionalField = [&](std::string_view key, const auto& value) {
    w.key(key);
    if (value) {
      w.value(*value);
    } else {
      w.null();
    }
  };
  const auto choice = [&](std::string_view value, std::string_view label) {
    w.beginObject();
    field("value", value);
    field("label", label);
    w.endObject();
  };
  w.beginObject();
  field("withoutTeacher", withoutTeacher);
  // With no row: the school has no lesson yet, or the filters leave none.
  w.key("emptyText");
  if (!rows.empty()) {
    w.null();
  } else if (doc.lessons.empty()) {
    w.value(std::string_view("Sem atribuições. Crie turmas e preencha o plano de estudos."));
  } else {
    w.value(std::string_view("Nenhuma linha corresponde à pesquisa."));
  }
  w.key("classes");
  w.beginArray();
  for (const SchoolClass* c : filterClasses(doc, {})) choice(c->id, c->name);
  w.endArray();
  w.key("extraSubjects");
  w.beginArray();
  if (filter.classId) {
    std::set<std::string_view> taught;
    // Reads the document's lessons, not the filtered rows, so a subject hidden by another filter
    // is not offered as extra.
    for (const Lesson& l : doc.lessons) {
      if (l.classId == *filter.classId) taught.insert(l.subjectId);
    }
    for (const Subject& s : doc.subjects) {
      if (!taught.count(s.id)) choice(s.id, s.code + " — " + s.name);
    }
  }
  w.endArray();
  w.key("rows");
  w.beginArray();
  for (const Row& r : rows) {
    const Lesson& l = doc.lessons[r.lesson];
    const int plan = r.cls ? planHours(doc, *r.cls, l.subjectId) : 0;
    const int hours = loads.lessonHours[r.lesson];
    // An id that matches no teacher gives null here: the row keeps its teacherId but has no label
    // and no gender warning.
    const Teacher* teacher = l.teacherId ? lookUp(teachers, *l.teacherId) : nullptr;
    const std::string warning = genderWarning(doc, r.cls, r.subject, teacher);
    w.beginObject();
    field("id", l.id);
    field("className", r.cls ? std::string_view(r.cls->name) : "—");
    field("code", r.subject ? std::string_view(r.subject->code) : "—");
    field("name", r.subject ? std::string_view(r.subject->name) : "");
    field("color", r.subject ? std::string_view(r.subject->color) : "#868e96");
    field("plan", plan);
    optionalField("hoursOverride", l.hoursOverride);
    field("hours", hours);
    optionalField("teacherId", l.teacherId);
    w.key("teacherLabel");
    if (teacher) {
      w.value(teacherChoiceLabel(*teacher, loads));
    } else {
      w.null();
    }
    w.key("warning");
    if (warning.empty()) {
      w.null();
    } else {
      w.value(warning);
    }
    // A missing class makes the plan 0 above, so such a row can be deleted.
    field("canDelete", l.manual || plan == 0);
    // The same condition as the count at the top, so without filters the flagged rows add up to
    // withoutTeacher.
    field("missingTeacher", !l.teacherId && hours > 0);
    w.endObject();
  }
  w.endArray();
  w.endObject();
  return w.take();
}

// Shares its label function with the table's teacherLabel, so a teacher reads the same in the list
// and in a row.
json teacherChoices(const SchoolDocument& doc) {
  const Loads loads = allLoads(doc);
  json out = json::array();
  for (const Teacher& t : doc.teachers) {
    out.push_back({{"value", t.id}, {"label", teacherChoiceLabel(t, loads)}});
  }
  return out;
}

}  // namespace calvara
