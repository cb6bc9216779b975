/*
 * Builds the lists of choices from the document's records, each entry pairing an id or index with
 * a readable label. The functions that sort or filter return pointers into the document, which
 * stay valid only while its lists are unchanged, and the JSON builders keep the order they are
 * given.
 */
#include "core/views/choices.h"

#include <string_view>
#include <unordered_set>

#include "core/export/sheet_rules.h"

namespace calvara {

using json = nlohmann::json;

std::vector<const SchoolClass*> sortedClasses(const SchoolDocument& doc) {
  std::vector<const SchoolClass*> classes;
  for (const SchoolClass& cls : doc.classes) classes.push_back(&cls);
  sortClasses(classes);
  return classes;
}

json classChoices(const std::vector<const SchoolClass*>& classes) {
  json out = json::array();
  for (const SchoolClass* cls : classes) out.push_back({{"value", cls->id}, {"label", cls->name}});
  return out;
}

json teacherNameChoices(const SchoolDocument& doc) {
  json out = json::array();
  for (const Teacher& t : doc.teachers) {
    out.push_back({{"value", t.id}, {"label", t.code + " — " + t.name}});
  }
  return out;
}

json teacherNameChoicesByName(const SchoolDocument& doc) {
  // Sorting pointers leaves the document's own teacher order alone, which teacherNameChoices
  // relies on.
  std::vector<const Teacher*> teachers;
  for (const Teacher& t : doc.teachers) teachers.push_back(&t);
  sortTeachers(teachers);
  json out = json::array();
  for (const Teacher* t : teachers) {
    out.push_back({{"value", t->id}, {"label", t->code + " — " + t->name}});
  }
  return out;
}

std::vector<const Subject*> taughtSubjects(const SchoolDocument& doc) {
  // Gathering the ids first means a subject with many lessons is listed once, and walking
  // doc.subjects afterwards keeps document order.
  std::unordered_set<std::string_view> taught;
  for (const Lesson& l : doc.lessons) taught.insert(l.subjectId);
  std::vector<const Subject*> out;
  for (const Subject& s : doc.subjects) {
    if (taught.contains(s.id)) out.push_back(&s);
  }
  return out;
}

json subjectChoices(const std::vector<const Subject*>& subjects) {
  json out = json::array();
  for (const Subject* s : subjects) {
    out.push_back({{"value", s->id}, {"label", s->code + " — " + s->name}});
  }
  return out;
}

json dayChoices(const SchoolDocument& doc, const std::vector<int>& days) {
  json out = json::array();
  // Each day must be a valid index into doc.days, as it is used unchecked.
  for (int d : days) out.push_back({{"value", std::to_string(d)}, {"label", doc.days[d].name}});
  return out;
}

}  // namespace calvara
