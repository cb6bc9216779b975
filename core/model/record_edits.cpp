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
#include "core/model/new_school.h"
#include "core/model/period_times.h"
#include "core/model/record_nouns.h"
#include "core/model/sync_lessons.h"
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

// Whether the document holds a record `refersTo` names with this id.
bool refersToExisting(const SchoolDocument& doc, RefersTo refersTo, std::string_view id) {
  const auto in = [&](const auto& list) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.id == id; });
  };
  switch (refersTo) {
    case RefersTo::kRoom:
      return in(doc.rooms);
    case RefersTo::kTeacher:
      return in(doc.teachers);
    case RefersTo::kShift:
      return in(doc.shifts);
    case RefersTo::kNone:
      break;
  }
  return false;
}

// What a reference to a record that is not there says. A subject's room is a special room.
std::string notFoundText(RefersTo refersTo) {
  switch (refersTo) {
    case RefersTo::kRoom:
      return agreeing(RecordNoun{"Sala especial", true}, "não encontrado") + ".";
    case RefersTo::kTeacher:
      return agreeing<Teacher>("não encontrado") + ".";
    case RefersTo::kShift:
      return agreeing<Shift>("não encontrado") + ".";
    case RefersTo::kNone:
      break;
  }
  return "Registo não encontrado.";
}

// The id of a record the rule refers to, or (where the field may be emptied) null.
Status setReference(std::optional<Id>& out, const json& v, const FieldRule& rule,
                    const SchoolDocument& doc) {
  if (v.is_null() && rule.allowEmpty) {
    out.reset();
    return okStatus();
  }
  if (!v.is_string() || !refersToExisting(doc, rule.refersTo, v.get_ref<const std::string&>())) {
    return Error{notFoundText(rule.refersTo)};
  }
  out = v.get<std::string>();
  return okStatus();
}

// Only what the image-read command returns: a base64 data URL of an image, or null.
Status setImage(std::optional<std::string>& out, const json& v) {
  if (v.is_null()) {
    out.reset();
    return okStatus();
  }
  const std::string* text = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
  if (!text || !text->starts_with("data:image/") || text->find(";base64,") == std::string::npos) {
    return Error{"O logótipo tem de ser uma imagem lida do disco."};
  }
  out = *text;
  return okStatus();
}

// A section belongs only to the grades that have them; stored as the plan's columns write it.
template <class R>
Status setSection(std::string& out, const json& v, const FieldRule& rule, const R& record) {
  if (!v.is_string()) return fieldError(rule, "precisa de um texto");
  std::string section = upperText(trimText(v.get_ref<const std::string&>()));
  if constexpr (requires { record.grade; }) {
    if (!gradeHasSections(record.grade) && !section.empty()) {
      return Error{"A secção só se aplica da 10.ª à 12.ª classe."};
    }
  }
  out = std::move(section);
  return okStatus();
}

// Stores `v` in one member of `record` by the field's rule: a whole number (or none), a flag, a
// text of the rule's kind, a reference, an image. Members no page edits as a whole (lists) are
// not fields of the form.
template <class R, class T>
Status storeValue([[maybe_unused]] R& record, T& out, const FieldRule& rule, const json& v,
                  const SchoolDocument& doc) {
  if constexpr (std::is_same_v<T, int>) {
    return setWhole(out, v, rule);
  } else if constexpr (std::is_same_v<T, double>) {
    // Whole units, held as a number (the rules' time limit in seconds).
    int n = 0;
    Status s = setWhole(n, v, rule);
    if (s) out = n;
    return s;
  } else if constexpr (std::is_same_v<T, std::optional<int>>) {
    return setOptionalWhole(out, v, rule);
  } else if constexpr (std::is_same_v<T, bool>) {
    return setFlag(out, v, rule);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (rule.kind == FieldKind::kSection) return setSection(out, v, rule, record);
    if (rule.kind == FieldKind::kReference) {
      std::optional<Id> id;
      if (Status s = setReference(id, v, rule, doc); !s) return s;
      out = std::move(*id);
      return okStatus();
    }
    return setTextOfKind(out, v, rule);
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (rule.kind == FieldKind::kImage) return setImage(out, v);
    return setReference(out, v, rule, doc);
  } else {
    return Error{"Campo desconhecido: " + std::string(rule.key) + "."};
  }
}

// Applies the field's rule to a copy of `record`; `changed` is the copy, stored by the caller
// when the value differs.
template <Described R>
Status setField(const R& record, R& changed, std::string_view field, const json& value,
                const SchoolDocument& doc, const FieldRule*& rule) {
  changed = record;
  std::optional<Status> done;
  forEachField<R>([&](const auto& f) {
    if (done || f.rule.key != field || f.rule.label.empty()) return;
    rule = &f.rule;
    done = storeValue(changed, changed.*f.member, f.rule, value, doc);
  });
  if (!done) return Error{"Campo desconhecido: " + std::string(field) + "."};
  return *done;
}

// The list of the document that holds records of type R, or the record held once.
template <class R>
auto& holderOf(SchoolDocument& doc) {
  if constexpr (std::is_same_v<R, SchoolInfo>) {
    return doc.school;
  } else if constexpr (std::is_same_v<R, Rules>) {
    return doc.rules;
  } else {
    CowVector<R>* list = nullptr;
    forEachField<SchoolDocument>([&](const auto& f) {
      if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(f)>::Type, CowVector<R>>) {
        list = &(doc.*f.member);
      }
    });
    return *list;
  }
}

// The edit of one field of a record of type R. The list is unshared only when the value changes,
// so an edit that stores what was already there leaves the document equal to the previous
// version.
template <Described R>
Status setFieldOf(SchoolDocument& doc, std::string_view id, std::string_view field,
                  const json& value, IdGenerator& ids) {
  auto& holder = holderOf<R>(doc);
  R changed;
  const FieldRule* rule = nullptr;
  if constexpr (isCowVector<std::remove_cvref_t<decltype(holder)>>) {
    const auto it =
        std::find_if(holder.begin(), holder.end(), [&](const R& r) { return r.id == id; });
    if (it == holder.end()) return Error{agreeing<R>("não encontrado") + "."};
    if (Status s = setField(*it, changed, field, value, doc, rule); !s) return s;
    if (changed == *it) return okStatus();
    const auto index = static_cast<size_t>(it - holder.begin());  // before edit() unshares it
    holder.edit()[index] = std::move(changed);
  } else {
    if (Status s = setField(holder, changed, field, value, doc, rule); !s) return s;
    if (changed == holder) return okStatus();
    holder = std::move(changed);
  }
  // A section names the plan column whose periods the class takes.
  if (rule->kind == FieldKind::kSection) storeSyncedLessons(doc, ids);
  return okStatus();
}

struct EditedForm {
  std::string_view form;
  Status (*set)(SchoolDocument&, std::string_view, std::string_view, const json&, IdGenerator&);
};

template <Described R>
constexpr EditedForm editedForm() {
  return {describedRecord<R>.info.form, setFieldOf<R>};
}

constexpr EditedForm kEditedForms[] = {
    editedForm<SchoolInfo>(), editedForm<Shift>(),  editedForm<Rules>(),
    editedForm<Subject>(),    editedForm<Room>(),   editedForm<SchoolClass>(),
    editedForm<Teacher>(),    editedForm<Lesson>(),
};

}  // namespace

Status setRecordField(SchoolDocument& doc, std::string_view form, std::string_view id,
                      std::string_view field, const json& value, IdGenerator& ids) {
  for (const EditedForm& f : kEditedForms) {
    if (f.form == form) return f.set(doc, id, field, value, ids);
  }
  return Error{"Formulário desconhecido: " + std::string(form) + "."};
}

template <Described R>
Status setNewRecordField(R& record, std::string_view field, const json& value,
                         const SchoolDocument& doc) {
  R changed;
  const FieldRule* rule = nullptr;
  if (Status s = setField(record, changed, field, value, doc, rule); !s) return s;
  record = std::move(changed);
  return okStatus();
}
template Status setNewRecordField(Teacher&, std::string_view, const json&, const SchoolDocument&);
template Status setNewRecordField(SchoolClass&, std::string_view, const json&,
                                  const SchoolDocument&);
template Status setNewRecordField(Subject&, std::string_view, const json&, const SchoolDocument&);
template Status setNewRecordField(Lesson&, std::string_view, const json&, const SchoolDocument&);

Status setSignature(SchoolDocument& doc, int index, const json& value) {
  if (index < 0 || static_cast<size_t>(index) >= kDefaultSignatures.size()) {
    return Error{"Só há duas assinaturas (posições 0 e 1)."};
  }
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
    return Error{agreeing<Day>("não encontrado") + "."};
  }
  if (!value.is_boolean())
    return fieldError(*fieldRule("days", "active"), "precisa de verdadeiro ou falso");
  const bool active = value.get<bool>();
  if (doc.days[static_cast<size_t>(index)].active != active) {
    doc.days.edit()[static_cast<size_t>(index)].active = active;
  }
  return okStatus();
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
