#include "core/model/record_edits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

#include "core/model/period_times.h"
#include "core/util/text.h"

namespace calvara {

namespace {

using json = nlohmann::json;

Error fieldError(std::string_view label, std::string_view need) {
  return Error{"O campo «" + std::string(label) + "» " + std::string(need) + "."};
}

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

std::string rangeText(long long lo, long long hi) {
  return "aceita números inteiros de " + std::to_string(lo) + " a " + std::to_string(hi);
}

Status setWhole(int& out, const json& v, std::string_view label, int lo, int hi) {
  const auto n = wholeNumber(v);
  if (!n || *n < lo || *n > hi) return fieldError(label, rangeText(lo, hi));
  out = static_cast<int>(*n);
  return okStatus();
}

// Null means "not set" (the school's default applies).
Status setOptionalWhole(std::optional<int>& out, const json& v, std::string_view label, int lo,
                        int hi) {
  if (v.is_null()) {
    out.reset();
    return okStatus();
  }
  const auto n = wholeNumber(v);
  if (!n || *n < lo || *n > hi) return fieldError(label, rangeText(lo, hi) + ", ou vazio");
  out = static_cast<int>(*n);
  return okStatus();
}

Status setText(std::string& out, const json& v, std::string_view label) {
  if (!v.is_string()) return fieldError(label, "precisa de um texto");
  out = v.get<std::string>();
  return okStatus();
}

// Stored as typed; only a blank text is refused.
Status setRequiredText(std::string& out, const json& v, std::string_view label) {
  if (!v.is_string()) return fieldError(label, "precisa de um texto");
  if (trimText(v.get_ref<const std::string&>()).empty()) return fieldError(label, "é obrigatório");
  out = v.get<std::string>();
  return okStatus();
}

Status setTrimmedText(std::string& out, const json& v, std::string_view label) {
  if (!v.is_string()) return fieldError(label, "precisa de um texto");
  out = std::string(trimText(v.get_ref<const std::string&>()));
  return okStatus();
}

Status setFlag(bool& out, const json& v, std::string_view label) {
  if (!v.is_boolean()) return fieldError(label, "precisa de verdadeiro ou falso");
  out = v.get<bool>();
  return okStatus();
}

// "#rrggbb", stored in lower case as colours are written everywhere else.
Status setColour(std::string& out, const json& v, std::string_view label) {
  const auto bad = [&] { return fieldError(label, "precisa de uma cor no formato #rrggbb"); };
  if (!v.is_string()) return bad();
  std::string text = v.get<std::string>();
  if (text.size() != 7 || text[0] != '#') return bad();
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (!std::isxdigit(static_cast<unsigned char>(c))) return bad();
    text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  out = std::move(text);
  return okStatus();
}

template <class Record>
struct FieldRule {
  std::string_view key;
  Status (*set)(Record&, const json&, const SchoolDocument&);
};

template <class Record, size_t N>
const FieldRule<Record>* findRule(const FieldRule<Record> (&rules)[N], std::string_view key) {
  for (const auto& rule : rules) {
    if (rule.key == key) return &rule;
  }
  return nullptr;
}

Error unknownField(std::string_view field) {
  return Error{"Campo desconhecido: " + std::string(field) + "."};
}

// Applies the rule to a copy of the record; the list is unshared only when the value changes, so
// an edit that stores what was already there leaves the document equal to the previous version.
template <class Record, size_t N>
Status setListField(SchoolDocument& doc, CowVector<Record>& list, std::string_view id,
                    const char* notFound, const FieldRule<Record> (&rules)[N],
                    std::string_view field, const json& value) {
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const Record& r) { return r.id == id; });
  if (it == list.end()) return Error{notFound};
  const auto* rule = findRule(rules, field);
  if (!rule) return unknownField(field);
  Record changed = *it;
  if (Status s = rule->set(changed, value, doc); !s) return s;
  if (changed == *it) return okStatus();
  const auto index = static_cast<size_t>(it - list.begin());  // before edit() unshares the list
  list.edit()[index] = std::move(changed);
  return okStatus();
}

const FieldRule<SchoolInfo> kSchoolFields[] = {
    {"name", [](SchoolInfo& r, const json& v,
                const SchoolDocument&) { return setRequiredText(r.name, v, "Nome da escola"); }},
    {"locality", [](SchoolInfo& r, const json& v,
                    const SchoolDocument&) { return setText(r.locality, v, "Localidade"); }},
    {"year", [](SchoolInfo& r, const json& v,
                const SchoolDocument&) { return setWhole(r.year, v, "Ano lectivo", 2000, 2100); }},
    {"primaryColor",
     [](SchoolInfo& r, const json& v, const SchoolDocument&) {
       return setColour(r.primaryColor, v, "Cor principal");
     }},
    {"accentColor",
     [](SchoolInfo& r, const json& v, const SchoolDocument&) {
       return setColour(r.accentColor, v, "Cor de destaque");
     }},
    {"logo",
     [](SchoolInfo& r, const json& v, const SchoolDocument&) -> Status {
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
    {"genderSeparation",
     [](SchoolInfo& r, const json& v, const SchoolDocument&) {
       return setFlag(r.genderSeparation, v, "Separar as turmas em Masculino e Feminino");
     }},
    {"genderSeparationFromGrade",
     [](SchoolInfo& r, const json& v, const SchoolDocument&) {
       return setWhole(r.genderSeparationFromGrade, v, "A partir da", 1, 12);
     }},
};

const FieldRule<Shift> kShiftFields[] = {
    {"name", [](Shift& r, const json& v,
                const SchoolDocument&) { return setRequiredText(r.name, v, "Turno"); }},
    {"start",
     [](Shift& r, const json& v, const SchoolDocument&) -> Status {
       if (!v.is_string() || !parseTime(v.get_ref<const std::string&>())) {
         return fieldError("Início", "precisa de uma hora no formato hh:mm");
       }
       r.start = std::string(trimText(v.get_ref<const std::string&>()));
       return okStatus();
     }},
    {"duration",
     [](Shift& r, const json& v, const SchoolDocument&) {
       return setWhole(r.duration, v, "Duração (min)", 10, 120);
     }},
    {"gap", [](Shift& r, const json& v,
               const SchoolDocument&) { return setWhole(r.gap, v, "Entre tempos (min)", 0, 60); }},
    {"periods",
     [](Shift& r, const json& v, const SchoolDocument&) {
       return setWhole(r.periods, v, "N.º de tempos", 1, 10);
     }},
    {"bigBreakAfter",
     [](Shift& r, const json& v, const SchoolDocument&) {
       return setWhole(r.bigBreakAfter, v, "Intervalo maior após o tempo n.º", 0, 9);
     }},
    {"bigBreakDuration",
     [](Shift& r, const json& v, const SchoolDocument&) {
       return setWhole(r.bigBreakDuration, v, "Intervalo maior (min)", 0, 120);
     }},
};

const FieldRule<Rules> kRuleFields[] = {
    {"maxPerDayDefault",
     [](Rules& r, const json& v, const SchoolDocument&) {
       return setWhole(r.maxPerDayDefault, v, "Máx. tempos da mesma disciplina por dia", 1, 10);
     }},
    {"teacherMaxPerDay",
     [](Rules& r, const json& v, const SchoolDocument&) {
       return setWhole(r.teacherMaxPerDay, v, "Máx. tempos por dia (professor)", 1, 20);
     }},
    {"teacherMaxPerWeek",
     [](Rules& r, const json& v, const SchoolDocument&) {
       return setWhole(r.teacherMaxPerWeek, v, "Máx. tempos por semana (professor)", 1, 60);
     }},
    {"maxGapConsecutive",
     [](Rules& r, const json& v, const SchoolDocument&) {
       return setWhole(r.maxGapConsecutive, v, "Folga máxima para tempos seguidos (min)", 0, 60);
     }},
    {"timeLimit",
     [](Rules& r, const json& v, const SchoolDocument&) {
       int seconds = 0;
       Status s = setWhole(seconds, v, "Tempo máximo de cálculo (segundos)", 10, 3600);
       if (s) r.timeLimit = seconds;
       return s;
     }},
    {"seed",
     [](Rules& r, const json& v, const SchoolDocument&) {
       return setWhole(r.seed, v, "Semente (para variantes do horário)", 1, 999999);
     }},
};

const FieldRule<Subject> kSubjectFields[] = {
    {"code",
     [](Subject& r, const json& v, const SchoolDocument&) -> Status {
       std::string code;
       if (Status s = setTrimmedText(code, v, "Código"); !s) return s;
       if (code.empty()) return fieldError("Código", "é obrigatório");
       r.code = upperText(code);
       return okStatus();
     }},
    {"name",
     [](Subject& r, const json& v, const SchoolDocument&) { return setText(r.name, v, "Nome"); }},
    {"short", [](Subject& r, const json& v,
                 const SchoolDocument&) { return setText(r.shortName, v, "Abreviatura"); }},
    {"area", [](Subject& r, const json& v,
                const SchoolDocument&) { return setTrimmedText(r.area, v, "Área curricular"); }},
    {"color",
     [](Subject& r, const json& v, const SchoolDocument&) { return setColour(r.color, v, "Cor"); }},
    {"maxPerDay",
     [](Subject& r, const json& v, const SchoolDocument&) {
       return setOptionalWhole(r.maxPerDay, v, "Máx./dia", 1, 10);
     }},
    {"double", [](Subject& r, const json& v,
                  const SchoolDocument&) { return setFlag(r.doublePeriods, v, "Tempos duplos"); }},
    {"roomId",
     [](Subject& r, const json& v, const SchoolDocument& doc) -> Status {
       if (v.is_null()) {
         r.roomId.reset();
         return okStatus();
       }
       const bool exists =
           v.is_string() && std::any_of(doc.rooms.begin(), doc.rooms.end(), [&](const Room& room) {
             return room.id == v.get_ref<const std::string&>();
           });
       if (!exists) return Error{"Sala especial não encontrada."};
       r.roomId = v.get<std::string>();
       return okStatus();
     }},
    {"roomHours",
     [](Subject& r, const json& v, const SchoolDocument&) {
       return setOptionalWhole(r.roomHours, v, "Tempos na sala", 0, 40);
     }},
    {"pref",
     [](Subject& r, const json& v, const SchoolDocument&) -> Status {
       if (!v.is_string() || (v != "none" && v != "early" && v != "late")) {
         return fieldError("Preferência", "aceita none, early ou late");
       }
       r.pref = v.get<std::string>();
       return okStatus();
     }},
    {"sameGenderTeacher",
     [](Subject& r, const json& v, const SchoolDocument&) {
       return setFlag(r.sameGenderTeacher, v, "Prof. mesmo género");
     }},
};

const FieldRule<Room> kRoomFields[] = {
    {"name",
     [](Room& r, const json& v, const SchoolDocument&) { return setText(r.name, v, "Sala"); }},
    {"capacity", [](Room& r, const json& v,
                    const SchoolDocument&) { return setWhole(r.capacity, v, "Lotação", 1, 50); }},
};

Status setChoice(std::string& out, const json& v, std::string_view label,
                 std::initializer_list<std::string_view> allowed) {
  if (v.is_string()) {
    for (std::string_view a : allowed) {
      if (v.get_ref<const std::string&>() == a) {
        out = std::string(a);
        return okStatus();
      }
    }
  }
  std::string names;
  for (std::string_view a : allowed) names += (names.empty() ? "" : ", ") + std::string(a);
  return fieldError(label, "aceita " + names);
}

// Null, or the id of an existing teacher.
Status setTeacherRef(std::optional<Id>& out, const json& v, const SchoolDocument& doc) {
  if (v.is_null()) {
    out.reset();
    return okStatus();
  }
  if (!v.is_string() || !findTeacher(doc, v.get_ref<const std::string&>())) {
    return Error{"Professor não encontrado."};
  }
  out = v.get<std::string>();
  return okStatus();
}

const FieldRule<SchoolClass> kClassFields[] = {
    {"name", [](SchoolClass& r, const json& v,
                const SchoolDocument&) { return setRequiredText(r.name, v, "Turma"); }},
    // A section belongs only to the second cycle; it is stored as the plan's columns write it.
    {"section",
     [](SchoolClass& r, const json& v, const SchoolDocument&) -> Status {
       std::string section;
       if (Status s = setTrimmedText(section, v, "Secção"); !s) return s;
       section = upperText(section);
       if (r.grade < 10 && !section.empty()) {
         return Error{"A secção só se aplica da 10.ª à 12.ª classe."};
       }
       r.section = std::move(section);
       return okStatus();
     }},
    {"gender",
     [](SchoolClass& r, const json& v, const SchoolDocument&) {
       return setChoice(r.gender, v, "Género", {"M", "F", "X"});
     }},
    {"shiftId",
     [](SchoolClass& r, const json& v, const SchoolDocument& doc) -> Status {
       if (!v.is_string() || !findShift(doc, v.get_ref<const std::string&>())) {
         return Error{"Turno não encontrado."};
       }
       r.shiftId = v.get<std::string>();
       return okStatus();
     }},
    {"room", [](SchoolClass& r, const json& v,
                const SchoolDocument&) { return setText(r.room, v, "Sala"); }},
    {"directorId", [](SchoolClass& r, const json& v,
                      const SchoolDocument& doc) { return setTeacherRef(r.directorId, v, doc); }},
};

const FieldRule<Teacher> kTeacherFields[] = {
    {"code",
     [](Teacher& r, const json& v, const SchoolDocument&) -> Status {
       std::string code;
       if (Status s = setTrimmedText(code, v, "Código"); !s) return s;
       if (code.empty()) return fieldError("Código", "é obrigatório");
       r.code = upperText(code);
       return okStatus();
     }},
    {"name",
     [](Teacher& r, const json& v, const SchoolDocument&) { return setText(r.name, v, "Nome"); }},
    // Cleared choice = not given.
    {"gender",
     [](Teacher& r, const json& v, const SchoolDocument&) {
       return setChoice(r.gender, v.is_null() ? json("") : v, "Género", {"M", "F", ""});
     }},
    {"subjects",
     [](Teacher& r, const json& v, const SchoolDocument&) {
       return setText(r.subjects, v, "Disciplinas / grupo");
     }},
    {"phone", [](Teacher& r, const json& v,
                 const SchoolDocument&) { return setText(r.phone, v, "Telefone"); }},
    {"maxPerWeek",
     [](Teacher& r, const json& v, const SchoolDocument&) {
       return setOptionalWhole(r.maxPerWeek, v, "Máx./semana", 1, 60);
     }},
    {"maxPerDay",
     [](Teacher& r, const json& v, const SchoolDocument&) {
       return setOptionalWhole(r.maxPerDay, v, "Máx./dia", 1, 20);
     }},
};

const FieldRule<Lesson> kLessonFields[] = {
    {"hoursOverride",
     [](Lesson& r, const json& v, const SchoolDocument&) {
       return setOptionalWhole(r.hoursOverride, v, "Ajuste", 0, 40);
     }},
    {"teacherId", [](Lesson& r, const json& v,
                     const SchoolDocument& doc) { return setTeacherRef(r.teacherId, v, doc); }},
};

// For the records held once in the document (school, rules).
template <class Record, size_t N>
Status setSingleField(Record& record, const SchoolDocument& doc,
                      const FieldRule<Record> (&rules)[N], std::string_view field,
                      const json& value) {
  const auto* rule = findRule(rules, field);
  if (!rule) return unknownField(field);
  Record changed = record;
  if (Status s = rule->set(changed, value, doc); !s) return s;
  record = std::move(changed);
  return okStatus();
}

}  // namespace

Status setSchoolField(SchoolDocument& doc, std::string_view field, const json& value) {
  return setSingleField(doc.school, doc, kSchoolFields, field, value);
}

Status setSignature(SchoolDocument& doc, int index, const json& value) {
  if (index < 0 || index > 1) return Error{"Só há duas assinaturas (posições 0 e 1)."};
  if (!value.is_string()) return fieldError("Assinatura", "precisa de um texto");
  auto& signatures = doc.school.signatures;
  const size_t at = static_cast<size_t>(index);
  const std::string& text = value.get_ref<const std::string&>();
  if (text == (at < signatures.size() ? signatures[at] : std::string())) return okStatus();
  if (signatures.size() <= at) signatures.resize(at + 1);
  signatures[at] = text;
  return okStatus();
}

Status setDayActive(SchoolDocument& doc, int index, const json& value) {
  if (index < 0 || static_cast<size_t>(index) >= doc.days.size()) {
    return Error{"Dia não encontrado."};
  }
  if (!value.is_boolean()) return fieldError("Dias lectivos", "precisa de verdadeiro ou falso");
  const bool active = value.get<bool>();
  if (doc.days[static_cast<size_t>(index)].active != active) {
    doc.days.edit()[static_cast<size_t>(index)].active = active;
  }
  return okStatus();
}

Status setShiftField(SchoolDocument& doc, std::string_view shiftId, std::string_view field,
                     const json& value) {
  return setListField(doc, doc.shifts, shiftId, "Turno não encontrado.", kShiftFields, field,
                      value);
}

Status setRuleField(SchoolDocument& doc, std::string_view field, const json& value) {
  return setSingleField(doc.rules, doc, kRuleFields, field, value);
}

Status setSubjectField(SchoolDocument& doc, std::string_view subjectId, std::string_view field,
                       const json& value) {
  return setListField(doc, doc.subjects, subjectId, "Disciplina não encontrada.", kSubjectFields,
                      field, value);
}

Status setRoomField(SchoolDocument& doc, std::string_view roomId, std::string_view field,
                    const json& value) {
  return setListField(doc, doc.rooms, roomId, "Sala não encontrada.", kRoomFields, field, value);
}

Status setClassField(SchoolDocument& doc, std::string_view classId, std::string_view field,
                     const json& value) {
  return setListField(doc, doc.classes, classId, "Turma não encontrada.", kClassFields, field,
                      value);
}

Status setTeacherField(SchoolDocument& doc, std::string_view teacherId, std::string_view field,
                       const json& value) {
  return setListField(doc, doc.teachers, teacherId, "Professor não encontrado.", kTeacherFields,
                      field, value);
}

Status setLessonField(SchoolDocument& doc, std::string_view lessonId, std::string_view field,
                      const json& value) {
  return setListField(doc, doc.lessons, lessonId, "Atribuição não encontrada.", kLessonFields,
                      field, value);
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
