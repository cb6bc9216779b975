/*
 * Turns the text of a FET file into a FetFile of plain strings and numbers, without checking that
 * names refer to anything. readFetFile bounds the size, parses through loadXml, asks for a "fet"
 * root and then copies list after list in document order, handing the constraints to
 * readConstraint. pugixml answers a missing element with an empty node, so absent lists and fields
 * become empty values or defaults instead of errors.
 */
#include "import/fet_file.h"

#include <cstdlib>

#include "core/util/text.h"
#include "import/xml.h"

namespace calvara {

namespace {

constexpr std::string_view kNotFet = "O ficheiro está danificado ou não é um ficheiro do FET.";

// The names that lists, activities and constraints share all pass through here, so spaces around
// one of them do not keep it from matching.
std::string textOf(const pugi::xml_node& node) {
  return wellFormedUtf8(trimText(node.text().get()));
}

std::vector<std::string> namesIn(const pugi::xml_node& list, const char* item) {
  std::vector<std::string> names;
  for (const pugi::xml_node& n : list.children(item)) {
    names.push_back(textOf(n.child("Name")));
  }
  return names;
}

// Only child elements count, so an element holding text, a comment or nothing at all is a leaf; an
// empty one later gives the value "".
bool isLeaf(const pugi::xml_node& node) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_element) return false;
  }
  return true;
}

FetConstraint readConstraint(const pugi::xml_node& node) {
  FetConstraint c;
  c.kind = node.name();
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (isLeaf(child)) {
      c.values.emplace_back(child.name(), textOf(child));
    } else if (child.child("Day") && child.child("Hour")) {
      // Both Day and Hour are needed for a slot; any other nested element is left out of the
      // constraint.
      c.slots.push_back({textOf(child.child("Day")), textOf(child.child("Hour"))});
    }
  }
  // A missing or empty weight keeps the default of 100, which makes the constraint a hard one for
  // the import. The copy into a string gives strtod the ending null a view may lack.
  if (const auto w = c.value("Weight_Percentage"); !w.empty()) {
    c.weight = std::strtod(std::string(w).c_str(), nullptr);
  }
  // Only the exact text "false" switches it off; a constraint without the element stays active.
  c.active = c.value("Active") != "false";
  return c;
}

}  // namespace

// The view points into `values`, so it lasts only while this constraint lives and its values stay
// unchanged.
std::string_view FetConstraint::value(std::string_view name) const {
  for (const auto& [n, v] : values) {
    if (n == name) return v;
  }
  return {};
}

std::vector<std::string_view> FetConstraint::all(std::string_view name) const {
  std::vector<std::string_view> out;
  for (const auto& [n, v] : values) {
    if (n == name) out.push_back(v);
  }
  return out;
}

Result<FetFile> readFetFile(std::string_view xml) {
  // Tested before parsing, so an oversized text never gets a document tree built for it.
  if (xml.size() > kMaxFetBytes) {
    return Error{"O ficheiro FET é grande demais para importar (mais de " +
                 std::to_string(kMaxFetBytes >> 20) + " MB)."};
  }
  pugi::xml_document doc;
  if (Status s = loadXml(doc, xml, kNotFet); !s) return Error{s.error()};
  const pugi::xml_node root = doc.child("fet");
  if (!root) return Error{std::string(kNotFet)};

  FetFile file;
  file.institution = textOf(root.child("Institution_Name"));
  file.days = namesIn(root.child("Days_List"), "Day");
  file.hours = namesIn(root.child("Hours_List"), "Hour");
  file.subjects = namesIn(root.child("Subjects_List"), "Subject");
  file.rooms = namesIn(root.child("Rooms_List"), "Room");
  for (const pugi::xml_node& t : root.child("Teachers_List").children("Teacher")) {
    FetTeacher& teacher = file.teachers.emplace_back();
    teacher.name = textOf(t.child("Name"));
    for (const pugi::xml_node& q : t.child("Qualified_Subjects").children("Qualified_Subject")) {
      teacher.qualifiedSubjects.push_back(textOf(q));
    }
  }
  for (const pugi::xml_node& y : root.child("Students_List").children("Year")) {
    FetYear& year = file.years.emplace_back();
    year.name = textOf(y.child("Name"));
    for (const pugi::xml_node& g : y.children("Group")) {
      FetGroup& group = year.groups.emplace_back();
      group.name = textOf(g.child("Name"));
      for (const pugi::xml_node& s : g.children("Subgroup")) {
        group.subgroups.push_back(textOf(s.child("Name")));
      }
    }
  }
  for (const pugi::xml_node& a : root.child("Activities_List").children("Activity")) {
    FetActivity& activity = file.activities.emplace_back();
    activity.id = a.child("Id").text().as_int(0);
    activity.groupId = a.child("Activity_Group_Id").text().as_int(0);
    // An activity without a duration counts as one period.
    activity.duration = a.child("Duration").text().as_int(1);
    activity.active = textOf(a.child("Active")) != "false";
    activity.subject = textOf(a.child("Subject"));
    for (const pugi::xml_node& t : a.children("Teacher")) activity.teachers.push_back(textOf(t));
    for (const pugi::xml_node& s : a.children("Students")) activity.students.push_back(textOf(s));
    for (const pugi::xml_node& t : a.children("Activity_Tag")) activity.tags.push_back(textOf(t));
  }
  for (const char* list : {"Time_Constraints_List", "Space_Constraints_List"}) {
    for (const pugi::xml_node& c : root.child(list).children()) {
      if (c.type() == pugi::node_element) file.constraints.push_back(readConstraint(c));
    }
  }
  return file;
}

}  // namespace calvara
