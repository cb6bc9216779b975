#include "core/model/record_edits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include "core/model/document_format.h"
#include "core/model/field_rules.h"
#include "core/model/period_times.h"
#include "core/util/text.h"

namespace calvara {

namespace {

using json = nlohmann::json;

// A JSON number without a fractional part, as a whole number.
std::optional<long long> wholeNumber(const json& v) {
  if (v.is_number_integer()) return v.get<long long>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
      return static_cast<long long>(d);
    }
  }
  return std::nullopt;
}

Status setWhole(int& out, const json& v, const FieldRule& rule) {
  const auto n = wholeNumber(v);
  if (!n || *n < rule.min || *n > rule.max) return rangeError(rule);
  out = static_cast<int>(*n);
  return okStatus();
}

// Null means "not set" (the school's default applies).
Status setOptionalWhole(std::optional<int>& out, const json& v, const FieldRule& rule) {
  if (v.is_null() && rule.allowEmpty) {
    out.reset();
    return okStatus();
  }
  int n = 0;
  if (Status s = setWhole(n, v, rule); !s) return s;
  out = n;
  return okStatus();
}

Status setFlag(bool& out, const json& v, const FieldRule& rule) {
  if (!v.is_boolean()) return fieldError(rule, "precisa de verdadeiro ou falso");
  out = v.get<bool>();
  return okStatus();
}

bool isColour(const std::string& text) {
  return text.size() == 7 && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool isChoice(const std::string& text, const FieldRule& rule) {
  return (rule.allowEmpty && text.empty()) ||
         std::any_of(rule.choices.begin(), rule.choices.end(),
                     [&](const FieldChoice& c) { return c.value == text; });
}

// What a text field of this kind needs, said when the value is not one.
Error textNeeded(const FieldRule& rule) {
  switch (rule.kind) {
    case FieldKind::kTime:
      return fieldError(rule, "precisa de uma hora no formato hh:mm");
    case FieldKind::kColour:
      return fieldError(rule, "precisa de uma cor no formato #rrggbb");
    case FieldKind::kChoice: {
      const auto& choices = rule.choices;
      std::string names;
      for (size_t i = 0; i < choices.size(); ++i) {
        names += (i == 0 ? "" : i + 1 == choices.size() ? " ou " : ", ");
        names += choices[i].value;
      }
      return fieldError(rule, "aceita " + names);
    }
    default:
      return fieldError(rule, "precisa de um texto");
  }
}

// A text the file could not hold: what is saved must open again.
Error tooLong(const FieldRule& rule) {
  return fieldError(rule, "aceita no máximo 10 000 caracteres");
}

// A text field, stored as its kind says: trimmed, upper case, a time, a colour in lower case as
// colours are written everywhere else, one of the choices.
Status setTextOfKind(std::string& out, const json& v, const FieldRule& rule) {
  // A cleared choice is the empty one, where the field has one.
  if (v.is_null() && rule.kind == FieldKind::kChoice && rule.allowEmpty) {
    out.clear();
    return okStatus();
  }
  if (!v.is_string()) return textNeeded(rule);
  const std::string& text = v.get_ref<const std::string&>();
  if (longerThan(text, kMaxTextChars)) return tooLong(rule);
  switch (rule.kind) {
    case FieldKind::kRequiredText:
      if (trimText(text).empty()) return fieldError(rule, "é obrigatório");
      out = text;
      return okStatus();
    case FieldKind::kTrimmedText:
      out = std::string(trimText(text));
      return okStatus();
    case FieldKind::kCode: {
      std::string code = upperText(trimText(text));
      if (code.empty()) return fieldError(rule, "é obrigatório");
      out = std::move(code);
      return okStatus();
    }
    case FieldKind::kTime:
      if (!parseTime(text)) return textNeeded(rule);
      out = std::string(trimText(text));
      return okStatus();
    case FieldKind::kColour:
      if (!isColour(text)) return textNeeded(rule);
      out = text;
      std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      });
      return okStatus();
    case FieldKind::kChoice:
      if (!isChoice(text, rule)) return textNeeded(rule);
      out = text;
      return okStatus();
    default:
      out = text;
      return okStatus();
  }
}

template <class>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
  using Record = R;
  using Type = T;
};

// Stores the field held in `Member` by its rule: a whole number (or none), a flag, a text of the
// rule's kind.
template <auto Member>
Status stored(typename MemberOf<decltype(Member)>::Record& record, const FieldRule& rule,
              const json& v, const SchoolDocument&) {
  using T = typename MemberOf<decltype(Member)>::Type;
  if constexpr (std::is_same_v<T, int>) {
    return setWhole(record.*Member, v, rule);
  } else if constexpr (std::is_same_v<T, std::optional<int>>) {
    return setOptionalWhole(record.*Member, v, rule);
  } else if constexpr (std::is_same_v<T, bool>) {
    return setFlag(record.*Member, v, rule);
  } else {
    static_assert(std::is_same_v<T, std::string>);
    return setTextOfKind(record.*Member, v, rule);
  }
}

// How each field of a record is stored; its rule (label, kind, range) is the form's.
template <class Record>
struct FieldSetter {
  std::string_view key;
  Status (*set)(Record&, const FieldRule&, const json&, const SchoolDocument&);
};

// The setter and the rule of `field`, or why there is none.
template <class Record, size_t N>
Result<std::pair<const FieldSetter<Record>*, const FieldRule*>> findField(
    const FieldSetter<Record> (&setters)[N], std::string_view form, std::string_view field) {
  const FieldRule* rule = fieldRule(form, field);
  const auto it = std::find_if(std::begin(setters), std::end(setters),
                               [&](const FieldSetter<Record>& s) { return s.key == field; });
  if (!rule || it == std::end(setters))
    return Error{"Campo desconhecido: " + std::string(field) + "."};
  return std::pair{&*it, rule};
}

// Applies the rule to a copy of the record; the list is unshared only when the value changes, so
// an edit that stores what was already there leaves the document equal to the previous version.
template <class Record, size_t N>
Status setListField(SchoolDocument& doc, CowVector<Record>& list, std::string_view id,
                    const char* notFound, std::string_view form,
                    const FieldSetter<Record> (&setters)[N], std::string_view field,
                    const json& value) {
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const Record& r) { return r.id == id; });
  if (it == list.end()) return Error{notFound};
  auto found = findField(setters, form, field);
  if (!found) return Error{found.error()};
  Record changed = *it;
  if (Status s = found->first->set(changed, *found->second, value, doc); !s) return s;
  if (changed == *it) return okStatus();
  const auto index = static_cast<size_t>(it - list.begin());  // before edit() unshares the list
  list.edit()[index] = std::move(changed);
  return okStatus();
}

// For the records held once in the document (school, rules).
template <class Record, size_t N>
Status setSingleField(Record& record, const SchoolDocument& doc, std::string_view form,
                      const FieldSetter<Record> (&setters)[N], std::string_view field,
                      const json& value) {
  auto found = findField(setters, form, field);
  if (!found) return Error{found.error()};
  Record changed = record;
  if (Status s = found->first->set(changed, *found->second, value, doc); !s) return s;
  record = std::move(changed);
  return okStatus();
}

// Null, or the id of a record `find` finds.
template <class Find>
Status setReference(std::optional<Id>& out, const json& v, const FieldRule& rule, Find find,
                    const char* notFound) {
  if (v.is_null() && rule.allowEmpty) {
    out.reset();
    return okStatus();
  }
  if (!v.is_string() || !find(v.get_ref<const std::string&>())) return Error{notFound};
  out = v.get<std::string>();
  return okStatus();
}

Status setTeacherRef(std::optional<Id>& out, const json& v, const FieldRule& rule,
                     const SchoolDocument& doc) {
  return setReference(
      out, v, rule, [&](const std::string& id) { return findTeacher(doc, id) != nullptr; },
      "Professor não encontrado.");
}

const FieldSetter<SchoolInfo> kSchoolFields[] = {
    {"name", stored<&SchoolInfo::name>},
    {"locality", stored<&SchoolInfo::locality>},
    {"year", stored<&SchoolInfo::year>},
    {"primaryColor", stored<&SchoolInfo::primaryColor>},
    {"accentColor", stored<&SchoolInfo::accentColor>},
    {"logo",
     [](SchoolInfo& r, const FieldRule&, const json& v, const SchoolDocument&) -> Status {
       if (v.is_null()) {
         r.logo.reset();
         return okStatus();
       }
       // Only what the image-read command returns: a base64 data URL of an image.
       const std::string* text = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
       if (!text || !text->starts_with("data:image/") ||
           text->find(";base64,") == std::string::npos) {
         return Error{"O logótipo tem de ser uma imagem lida do disco."};
       }
       r.logo = *text;
       return okStatus();
     }},
    {"genderSeparation", stored<&SchoolInfo::genderSeparation>},
    {"genderSeparationFromGrade", stored<&SchoolInfo::genderSeparationFromGrade>},
};

const FieldSetter<Shift> kShiftFields[] = {
    {"name", stored<&Shift::name>},
    {"start", stored<&Shift::start>},
    {"duration", stored<&Shift::duration>},
    {"gap", stored<&Shift::gap>},
    {"periods", stored<&Shift::periods>},
    {"bigBreakAfter", stored<&Shift::bigBreakAfter>},
    {"bigBreakDuration", stored<&Shift::bigBreakDuration>},
};

const FieldSetter<Rules> kRuleFields[] = {
    {"maxPerDayDefault", stored<&Rules::maxPerDayDefault>},
    {"teacherMaxPerDay", stored<&Rules::teacherMaxPerDay>},
    {"teacherMaxPerWeek", stored<&Rules::teacherMaxPerWeek>},
    {"maxGapConsecutive", stored<&Rules::maxGapConsecutive>},
    // Whole seconds, held as a number of seconds.
    {"timeLimit",
     [](Rules& r, const FieldRule& rule, const json& v, const SchoolDocument&) {
       int seconds = 0;
       Status s = setWhole(seconds, v, rule);
       if (s) r.timeLimit = seconds;
       return s;
     }},
    {"seed", stored<&Rules::seed>},
};

const FieldSetter<Subject> kSubjectFields[] = {
    {"code", stored<&Subject::code>},
    {"name", stored<&Subject::name>},
    {"short", stored<&Subject::shortName>},
    {"area", stored<&Subject::area>},
    {"color", stored<&Subject::color>},
    {"maxPerDay", stored<&Subject::maxPerDay>},
    {"double", stored<&Subject::doublePeriods>},
    {"roomId",
     [](Subject& r, const FieldRule& rule, const json& v, const SchoolDocument& doc) {
       return setReference(
           r.roomId, v, rule,
           [&](const std::string& id) {
             return std::any_of(doc.rooms.begin(), doc.rooms.end(),
                                [&](const Room& room) { return room.id == id; });
           },
           "Sala especial não encontrada.");
     }},
    {"roomHours", stored<&Subject::roomHours>},
    {"pref", stored<&Subject::pref>},
    {"sameGenderTeacher", stored<&Subject::sameGenderTeacher>},
};

const FieldSetter<Room> kRoomFields[] = {
    {"name", stored<&Room::name>},
    {"capacity", stored<&Room::capacity>},
};

const FieldSetter<SchoolClass> kClassFields[] = {
    {"name", stored<&SchoolClass::name>},
    // A section belongs only to the grades that have them; stored as the plan's columns write it.
    {"section",
     [](SchoolClass& r, const FieldRule& rule, const json& v, const SchoolDocument&) -> Status {
       if (!v.is_string()) return fieldError(rule, "precisa de um texto");
       std::string section = upperText(trimText(v.get_ref<const std::string&>()));
       if (!gradeHasSections(r.grade) && !section.empty()) {
         return Error{"A secção só se aplica da 10.ª à 12.ª classe."};
       }
       r.section = std::move(section);
       return okStatus();
     }},
    {"gender", stored<&SchoolClass::gender>},
    {"shiftId",
     [](SchoolClass& r, const FieldRule&, const json& v, const SchoolDocument& doc) -> Status {
       if (!v.is_string() || !findShift(doc, v.get_ref<const std::string&>())) {
         return Error{"Turno não encontrado."};
       }
       r.shiftId = v.get<std::string>();
       return okStatus();
     }},
    {"room", stored<&SchoolClass::room>},
    {"directorId",
     [](SchoolClass& r, const FieldRule& rule, const json& v, const SchoolDocument& doc) {
       return setTeacherRef(r.directorId, v, rule, doc);
     }},
};

const FieldSetter<Teacher> kTeacherFields[] = {
    {"code", stored<&Teacher::code>},           {"name", stored<&Teacher::name>},
    {"gender", stored<&Teacher::gender>},       {"subjects", stored<&Teacher::subjects>},
    {"phone", stored<&Teacher::phone>},         {"maxPerWeek", stored<&Teacher::maxPerWeek>},
    {"maxPerDay", stored<&Teacher::maxPerDay>},
};

const FieldSetter<Lesson> kLessonFields[] = {
    {"hoursOverride", stored<&Lesson::hoursOverride>},
    {"teacherId",
     [](Lesson& r, const FieldRule& rule, const json& v, const SchoolDocument& doc) {
       return setTeacherRef(r.teacherId, v, rule, doc);
     }},
};

}  // namespace

Status setSchoolField(SchoolDocument& doc, std::string_view field, const json& value) {
  return setSingleField(doc.school, doc, "school", kSchoolFields, field, value);
}

Status setSignature(SchoolDocument& doc, int index, const json& value) {
  if (index < 0 || index > 1) return Error{"Só há duas assinaturas (posições 0 e 1)."};
  if (!value.is_string())
    return fieldError(*fieldRule("school", "signatures"), "precisa de um texto");
  auto& signatures = doc.school.signatures;
  const size_t at = static_cast<size_t>(index);
  const std::string& text = value.get_ref<const std::string&>();
  if (longerThan(text, kMaxTextChars)) return tooLong(*fieldRule("school", "signatures"));
  if (text == (at < signatures.size() ? signatures[at] : std::string())) return okStatus();
  if (signatures.size() <= at) signatures.resize(at + 1);
  signatures[at] = text;
  return okStatus();
}

Status setDayActive(SchoolDocument& doc, int index, const json& value) {
  if (index < 0 || static_cast<size_t>(index) >= doc.days.size()) {
    return Error{"Dia não encontrado."};
  }
  if (!value.is_boolean())
    return fieldError(*fieldRule("days", "active"), "precisa de verdadeiro ou falso");
  const bool active = value.get<bool>();
  if (doc.days[static_cast<size_t>(index)].active != active) {
    doc.days.edit()[static_cast<size_t>(index)].active = active;
  }
  return okStatus();
}

Status setShiftField(SchoolDocument& doc, std::string_view shiftId, std::string_view field,
                     const json& value) {
  return setListField(doc, doc.shifts, shiftId, "Turno não encontrado.", "shift", kShiftFields,
                      field, value);
}

Status setRuleField(SchoolDocument& doc, std::string_view field, const json& value) {
  return setSingleField(doc.rules, doc, "rules", kRuleFields, field, value);
}

Status setSubjectField(SchoolDocument& doc, std::string_view subjectId, std::string_view field,
                       const json& value) {
  return setListField(doc, doc.subjects, subjectId, "Disciplina não encontrada.", "subject",
                      kSubjectFields, field, value);
}

Status setRoomField(SchoolDocument& doc, std::string_view roomId, std::string_view field,
                    const json& value) {
  return setListField(doc, doc.rooms, roomId, "Sala não encontrada.", "room", kRoomFields, field,
                      value);
}

Status setClassField(SchoolDocument& doc, std::string_view classId, std::string_view field,
                     const json& value) {
  return setListField(doc, doc.classes, classId, "Turma não encontrada.", "class", kClassFields,
                      field, value);
}

Status setTeacherField(SchoolDocument& doc, std::string_view teacherId, std::string_view field,
                       const json& value) {
  return setListField(doc, doc.teachers, teacherId, "Professor não encontrado.", "teacher",
                      kTeacherFields, field, value);
}

Status setLessonField(SchoolDocument& doc, std::string_view lessonId, std::string_view field,
                      const json& value) {
  return setListField(doc, doc.lessons, lessonId, "Atribuição não encontrada.", "lesson",
                      kLessonFields, field, value);
}
Status toggleUnavailable(SchoolDocument& doc, std::string_view teacherId,
                         const std::vector<std::string>& marks) {
  const auto it = std::find_if(doc.teachers.begin(), doc.teachers.end(),
                               [&](const Teacher& t) { return t.id == teacherId; });
  if (it == doc.teachers.end()) return Error{"Professor não encontrado."};
  if (marks.empty()) return okStatus();
  std::set<std::string> now(it->unavailable.begin(), it->unavailable.end());
  const bool allPresent =
      std::all_of(marks.begin(), marks.end(), [&](const std::string& m) { return now.count(m); });
  for (const std::string& m : marks) {
    if (allPresent)
      now.erase(m);
    else
      now.insert(m);
  }
  // std::set<std::string> orders bytewise: plain text order, so "0|s|10" before "0|s|2".
  std::vector<std::string> sorted(now.begin(), now.end());
  if (sorted == it->unavailable) return okStatus();
  const auto index = static_cast<size_t>(it - doc.teachers.begin());
  doc.teachers.edit()[index].unavailable = std::move(sorted);
  return okStatus();
}

Teacher newTeacher(IdGenerator& ids) {
  Teacher t;
  t.id = ids.newId();
  t.name = "Novo professor";
  return t;
}

Subject newSubject(IdGenerator& ids) {
  Subject s;
  s.id = ids.newId();
  s.name = "Nova disciplina";
  s.color = "#6b3e1e";
  return s;
}

Room newRoom(IdGenerator& ids) {
  Room r;
  r.id = ids.newId();
  r.name = "Nova sala";
  r.capacity = 1;
  return r;
}

}  // namespace calvara
