#include "core/views/choices.h"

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

json dayChoices(const SchoolDocument& doc, const std::vector<int>& days) {
  json out = json::array();
  for (int d : days) out.push_back({{"value", std::to_string(d)}, {"label", doc.days[d].name}});
  return out;
}

}  // namespace calvara
