/*
 * Turns the rows of a sheet into teachers, classes, subjects or lessons, and lists existing
 * records in the same columns. importRows maps columns to fields, trims each row's cells and hands
 * them to an Importer, which builds and checks one record per row and keeps the accepted ones
 * aside. After the last row storeInto puts them into a copy of the document, so the input document
 * is not changed and a refused row does not stop the others. Checks against the school use the
 * input document; repeats between rows are caught through codeLines_.
 */
#include "core/model/import_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "core/model/field_rules.h"
#include "core/model/record_edits.h"
#include "core/model/record_nouns.h"
#include "core/model/sync_lessons.h"
#include "core/table_import/grid_json.h"
#include "core/util/float_text.h"
#include "core/util/text.h"

namespace calvara {

namespace {

using json = nlohmann::json;

// Names are compared as headings are: case, accents and signs aside ("7.ª A" is "7 a a").
bool sameName(std::string_view a, std::string_view b) {
  // The record's own name goes first: when it is empty nothing matches, so a record without a name
  // is not found by a blank text.
  return !a.empty() && foldHeading(a) == foldHeading(b);
}

std::string_view formOf(ImportKind kind) {
  switch (kind) {
    case ImportKind::kTeachers:
      return describedRecord<Teacher>.info.form;
    case ImportKind::kClasses:
      return describedRecord<SchoolClass>.info.form;
    case ImportKind::kSubjects:
      return describedRecord<Subject>.info.form;
    case ImportKind::kLessons:
      return describedRecord<Lesson>.info.form;
  }
  return {};
}

// Infinities and NaN count as no number, so such a cell goes on as text.
std::optional<double> numberIn(std::string_view text) {
  double d = 0;
  if (parseDouble(text, d) != ParseDouble::kOk || !std::isfinite(d)) return {};
  return d;
}

// Compared with the result of foldHeading, so entries must be in folded form: lower case and
// without accents, "nao" rather than "não".
constexpr std::string_view kYes[] = {"sim", "s", "x", "1", "verdadeiro", "true", "yes", "y"};
constexpr std::string_view kNo[] = {"nao", "n", "0", "falso", "false", "no"};

// A cell's text as the value a page would enter in the field: a number, a flag, one of the
// choices by its value or its label. Anything else goes as the text, for the rule to refuse.
json entered(const FieldRule& rule, const std::string& text) {
  const std::string folded = foldHeading(text);
  switch (rule.kind) {
    case FieldKind::kWhole:
      // Neither rounded nor checked against the range here; the number goes on as a double, and
      // setNewRecordField receives it.
      if (auto n = numberIn(text)) return *n;
      break;
    case FieldKind::kFlag:
      if (std::find(std::begin(kYes), std::end(kYes), folded) != std::end(kYes)) return true;
      if (std::find(std::begin(kNo), std::end(kNo), folded) != std::end(kNo)) return false;
      break;
    case FieldKind::kChoice:
      for (const FieldChoice& c : rule.choices) {
        if (folded == foldHeading(c.value) || folded == foldHeading(c.label)) {
          // The stored value is returned even when the cell held the label, so both spellings lead
          // to the same record.
          return std::string(c.value);
        }
      }
      break;
    default:
      break;
  }
  return text;
}

// Gives the first match in list order, or nullptr. The pointer refers into the list and holds only
// while the list is unchanged.
template <class R, class Matches>
const R* findNamed(const CowVector<R>& list, Matches matches) {
  const auto it = std::find_if(list.begin(), list.end(), matches);
  return it == list.end() ? nullptr : &*it;
}

const Teacher* teacherNamed(const SchoolDocument& doc, std::string_view text) {
  const std::string code = upperText(text);
  // The code must match exactly once the cell is in upper case, while the name is compared folded.
  // Empty codes are passed over, as they would otherwise equal an empty text.
  return findNamed(doc.teachers, [&](const Teacher& t) {
    return (!t.code.empty() && t.code == code) || sameName(t.name, text);
  });
}
const Subject* subjectNamed(const SchoolDocument& doc, std::string_view text) {
  const std::string code = upperText(text);
  // The short name serves as a third way to name a subject.
  return findNamed(doc.subjects, [&](const Subject& s) {
    return (!s.code.empty() && s.code == code) || sameName(s.name, text) ||
           sameName(s.shortName, text);
  });
}
const SchoolClass* classNamed(const SchoolDocument& doc, std::string_view text) {
  return findNamed(doc.classes, [&](const SchoolClass& c) { return sameName(c.name, text); });
}
const Shift* shiftNamed(const SchoolDocument& doc, std::string_view text) {
  // A shift has its id as an alternative to the name; the id is compared exactly, without folding.
  return findNamed(doc.shifts,
                   [&](const Shift& s) { return s.id == text || sameName(s.name, text); });
}
const Room* roomNamed(const SchoolDocument& doc, std::string_view text) {
  return findNamed(doc.rooms, [&](const Room& r) { return sameName(r.name, text); });
}

std::string unknown(const RecordNoun& noun, std::string_view text) {
  return agreeing(noun, "desconhecido") + ": «" + std::string(text) + "».";
}

// The id of the record a reference cell names, by its name or its code.
Result<std::string> referenced(const SchoolDocument& doc, RefersTo refersTo,
                               std::string_view text) {
  switch (refersTo) {
    case RefersTo::kTeacher:
      if (const Teacher* t = teacherNamed(doc, text)) return t->id;
      return Error{unknown(recordNoun<Teacher>(), text)};
    case RefersTo::kShift:
      if (const Shift* s = shiftNamed(doc, text)) return s->id;
      return Error{unknown(recordNoun<Shift>(), text)};
    case RefersTo::kRoom:
      if (const Room* r = roomNamed(doc, text)) return r->id;
      return Error{unknown(recordNoun<Room>(), text)};
    case RefersTo::kNone:
      break;
  }
  return Error{"Registo desconhecido."};
}

std::string nameOf(const SchoolDocument& doc, RefersTo refersTo, std::string_view id) {
  switch (refersTo) {
    case RefersTo::kTeacher:
      if (const Teacher* t = findTeacher(doc, id)) return t->name;
      break;
    case RefersTo::kShift:
      if (const Shift* s = findShift(doc, id)) return s->name;
      break;
    case RefersTo::kRoom:
      for (const Room& r : doc.rooms) {
        if (r.id == id) return r.name;
      }
      break;
    case RefersTo::kNone:
      break;
  }
  // An id that no record has is shown as it is, so a dangling reference stays visible in the row.
  return std::string(id);
}

// What the field `key` of a record holds, as the preview shows it.
template <Described R>
std::string shown(const R& record, std::string_view key, const SchoolDocument& doc) {
  std::string out;
  // Visits every field and keeps the one whose key matches, because the member's type is known
  // only inside the callback. A key that matches nothing, or a member of a type without a branch
  // below, leaves the text empty.
  forEachField<R>([&](const auto& f) {
    if (f.rule.key != key) return;
    const auto& v = record.*f.member;
    using V = std::remove_cvref_t<decltype(v)>;
    if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::optional<Id>>) {
      // Brings both text types to one string, with an absent id as the empty text, so the steps
      // below need no second version.
      const std::string text = [&] {
        if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else {
          return v.value_or("");
        }
      }();
      out = text;
      if (f.rule.kind == FieldKind::kReference && !text.empty()) {
        out = nameOf(doc, f.rule.refersTo, text);
      }
      // A stored value with a matching choice is replaced by its label; one without a match stays
      // as stored.
      for (const FieldChoice& c : f.rule.choices) {
        if (c.value == text) out = c.label;
      }
    } else if constexpr (std::is_same_v<V, int>) {
      out = std::to_string(v);
    } else if constexpr (std::is_same_v<V, std::optional<int>>) {
      out = v ? std::to_string(*v) : "";
    } else if constexpr (std::is_same_v<V, bool>) {
      out = v ? "Sim" : "Não";
    }
  });
  return out;
}

// Stores the row's non-empty cells in `record` by their fields' rules, in the fields' order (a
// class's grade before its section). References are looked up by name or code first.
template <Described R>
Status storeCells(R& record, std::span<const ImportField> fields,
                  const std::vector<std::string>& cells, const SchoolDocument& doc) {
  // `cells` must run parallel to `fields`. The first refused cell ends the loop with the record
  // partly filled, so callers must drop the record on an error.
  const std::string_view form = describedRecord<R>.info.form;
  for (size_t f = 0; f < fields.size(); ++f) {
    // A blank cell means "no change": a new record keeps its default, and an existing lesson
    // keeps, for example, its teacher.
    if (cells[f].empty()) continue;
    const FieldRule* rule = fieldRule(form, fields[f].key);
    if (!rule || rule->label.empty()) continue;  // stored by the caller (class, subject, grade)
    json value;
    if (rule->kind == FieldKind::kReference) {
      auto id = referenced(doc, rule->refersTo, cells[f]);
      if (!id) return Error{id.error()};
      value = *id;
    } else {
      value = entered(*rule, cells[f]);
    }
    if (Status s = setNewRecordField(record, fields[f].key, value, doc); !s) return s;
  }
  return okStatus();
}

// The cell of the field `key`, by the fields' order.
const std::string& cellOf(std::span<const ImportField> fields,
                          const std::vector<std::string>& cells, std::string_view key) {
  // Static, so that the reference returned for a missing field stays valid after the call.
  static const std::string kNone;
  for (size_t f = 0; f < fields.size(); ++f) {
    if (fields[f].key == key) return cells[f];
  }
  return kNone;
}

std::string repeated(std::string_view what, std::string_view value, size_t line) {
  return std::string(what) + " repetido: «" + std::string(value) + "» já está na linha " +
         std::to_string(line) + ".";
}
std::string repeatedInSchool(std::string_view what, std::string_view value) {
  return std::string(what) + " repetido: «" + std::string(value) + "» já existe na escola.";
}

// The rows of one kind: each row's record is made and checked, then kept until all are in.
class Importer {
 public:
  // Keeps references to the document and the id generator, so both must outlive the importer. One
  // importer serves one kind, which keeps the keys of codeLines_ from mixing.
  Importer(const SchoolDocument& doc, ImportKind kind, IdGenerator& ids)
      : doc_(doc), fields_(importFields(kind)), kind_(kind), ids_(ids) {}

  // What the row becomes, or its problem.
  Result<std::vector<std::string>> add(const std::vector<std::string>& cells, size_t line) {
    switch (kind_) {
      case ImportKind::kTeachers:
        return addTeacher(cells, line);
      case ImportKind::kClasses:
        return addClass(cells, line);
      case ImportKind::kSubjects:
        return addSubject(cells, line);
      case ImportKind::kLessons:
        return addLesson(cells, line);
    }
    return Error{"Lista desconhecida."};
  }

  // Expects a copy of the document the importer was made with, since lesson positions refer to
  // that list. Call it once, after the last row: the kept lessons are moved out.
  void storeInto(SchoolDocument& doc) {
    auto append = [](auto& list, auto& added) {
      // A list with nothing to add is not opened for editing.
      if (added.empty()) return;
      auto& to = list.edit();
      to.insert(to.end(), added.begin(), added.end());
    };
    append(doc.teachers, teachers_);
    append(doc.subjects, subjects_);
    append(doc.classes, classes_);
    if (!lessons_.empty()) {
      auto& to = doc.lessons.edit();
      for (auto& [at, lesson] : lessons_) {
        // A position inside the list replaces that lesson, any other is appended. New lessons were
        // numbered from the old size upwards in row order, so appending puts each at its number:
        // with 5 lessons, number 5 is appended at size 5 and number 6 at size 6.
        if (at < to.size()) {
          to[at] = std::move(lesson);
        } else {
          to.push_back(std::move(lesson));
        }
      }
    }
    // Runs last and only when classes were added, so the document it receives already holds the
    // new classes.
    if (!classes_.empty()) storeSyncedLessons(doc, ids_);
  }

 private:
  template <Described R>
  std::vector<std::string> shownRow(const R& record) const {
    std::vector<std::string> out;
    for (const ImportField& f : fields_) out.push_back(shown(record, f.key, doc_));
    return out;
  }

  // A code that another record of the kind already has, here or in an earlier row.
  template <class R>
  std::optional<std::string> repeatedCode(const std::string& code, const CowVector<R>& existing,
                                          size_t line) {
    // Records without a code do not count as repeats of one another.
    if (code.empty()) return {};
    if (std::any_of(existing.begin(), existing.end(), [&](const R& r) { return r.code == code; })) {
      return repeatedInSchool("Código", code);
    }
    // An existing entry is left untouched, so the message names the first row with the code.
    // Callers make this their last check, so a row refused for another reason does not claim its
    // code.
    const auto [at, fresh] = codeLines_.try_emplace(code, line);
    if (!fresh) return repeated("Código", code, at->second);
    return {};
  }

  Result<std::vector<std::string>> addTeacher(const std::vector<std::string>& cells, size_t line) {
    Teacher t;
    // The id is taken before the checks, so a refused row uses one up too.
    t.id = ids_.newId();
    if (Status s = storeCells(t, fields_, cells, doc_); !s) return Error{s.error()};
    if (trimText(t.name).empty()) return fieldError(ruleOf<&Teacher::name>(), "é obrigatório");
    if (auto problem = repeatedCode(t.code, doc_.teachers, line)) return Error{*problem};
    teachers_.push_back(t);
    return shownRow(t);
  }

  Result<std::vector<std::string>> addSubject(const std::vector<std::string>& cells, size_t line) {
    Subject s = newSubject(ids_);
    // The name is cleared so that a row without one is refused below instead of keeping whatever
    // newSubject put there.
    s.name.clear();
    if (Status st = storeCells(s, fields_, cells, doc_); !st) return Error{st.error()};
    if (trimText(s.name).empty()) return fieldError(ruleOf<&Subject::name>(), "é obrigatório");
    if (auto problem = repeatedCode(s.code, doc_.subjects, line)) return Error{*problem};
    subjects_.push_back(s);
    return shownRow(s);
  }

  Result<std::vector<std::string>> addClass(const std::vector<std::string>& cells, size_t line) {
    SchoolClass c;
    c.id = ids_.newId();
    // The first shift is the default; a shift cell replaces it in storeCells. The id stays empty
    // only when neither gives one, which is refused below.
    if (!doc_.shifts.empty()) c.shiftId = doc_.shifts[0].id;
    // The grade, written "10", "10.ª" or "10.ª classe", goes first: the section depends on it.
    FieldRule gradeRule = ruleOf<&SchoolClass::grade>();
    // Changes a local copy of the rule, so that the errors name the column by its import label.
    gradeRule.label = importFieldLabel(ImportKind::kClasses, "grade");
    const std::string& grade = cellOf(fields_, cells, "grade");
    if (grade.empty()) return fieldError(gradeRule, "é obrigatório");
    int n = 0;
    // Reads the leading digits and leaves `end` at the first character after them: "10.ª classe"
    // gives 10 with ".ª classe" left over.
    const auto [end, ec] = std::from_chars(grade.data(), grade.data() + grade.size(), n);
    // Further digits make the grade ambiguous, so "10.5" and "7 a 9" are refused instead of being
    // read as 10 and 7. Leftover text without digits is accepted.
    const bool digitsAfter = std::any_of(end, grade.data() + grade.size(),
                                         [](char ch) { return ch >= '0' && ch <= '9'; });
    if (ec != std::errc() || digitsAfter || n < gradeRule.min || n > gradeRule.max) {
      return rangeError(gradeRule);
    }
    c.grade = n;
    if (Status s = storeCells(c, fields_, cells, doc_); !s) return Error{s.error()};
    if (trimText(c.name).empty()) return fieldError(ruleOf<&SchoolClass::name>(), "é obrigatório");
    if (c.shiftId.empty()) return Error{"A escola não tem turnos: crie um na página Turnos."};
    if (classNamed(doc_, c.name)) return Error{repeatedInSchool("Nome", c.name)};
    // The folded name is the key, so "7.ª A" and "7 a a" in two rows count as the same class, just
    // as classNamed compares them with the school's.
    const auto [at, fresh] = codeLines_.try_emplace(foldHeading(c.name), line);
    if (!fresh) return Error{repeated("Nome", c.name, at->second)};
    classes_.push_back(c);
    return shownRow(c);
  }

  Result<std::vector<std::string>> addLesson(const std::vector<std::string>& cells, size_t line) {
    const std::string& className = cellOf(fields_, cells, "classId");
    const std::string& subjectName = cellOf(fields_, cells, "subjectId");
    if (className.empty()) return Error{"Falta a turma."};
    if (subjectName.empty()) return Error{"Falta a disciplina."};
    const SchoolClass* schoolClass = classNamed(doc_, className);
    if (!schoolClass) return Error{unknown(recordNoun<SchoolClass>(), className)};
    const Subject* subject = subjectNamed(doc_, subjectName);
    if (!subject) return Error{unknown(recordNoun<Subject>(), subjectName)};
    // Keyed by ids, not by the cells' text, so a pair repeated under another spelling, or by code
    // instead of name, is still found.
    const auto [seen, fresh] = codeLines_.try_emplace(schoolClass->id + "|" + subject->id, line);
    if (!fresh) {
      return Error{"A turma " + schoolClass->name + " já tem " + subject->name + " na linha " +
                   std::to_string(seen->second) + "."};
    }
    // The class's lesson of the subject takes the teacher; a pair without one gets its own.
    const auto existing =
        std::find_if(doc_.lessons.begin(), doc_.lessons.end(), [&](const Lesson& l) {
          return l.classId == schoolClass->id && l.subjectId == subject->id;
        });
    const bool isNew = existing == doc_.lessons.end();
    // The initialiser is positional and depends on the order of Lesson's members. An existing
    // lesson is copied, so the input document stays as it was and blank cells keep its values.
    Lesson l = isNew ? Lesson{ids_.newId(), schoolClass->id, subject->id, std::nullopt, 1, true}
                     : *existing;
    if (Status s = storeCells(l, fields_, cells, doc_); !s) {
      // The pair was registered before the cells were checked. Without this, a later correct row
      // for the same pair would be refused as a repeat of a row that was never kept.
      codeLines_.erase(seen);
      return Error{s.error()};
    }
    // New lessons get positions past the end of the list: with 5 lessons the first is 5 and the
    // next 6. The counter moves only for a new lesson that passed its checks, so the positions
    // have no gaps, as storeInto needs.
    const size_t at = isNew ? doc_.lessons.size() + newLessons_++
                            : static_cast<size_t>(existing - doc_.lessons.begin());
    lessons_.emplace_back(at, l);
    std::vector<std::string> out = shownRow(l);
    // The first two lesson fields must be the class and the subject, in that order; their names
    // replace what shownRow put there.
    out[0] = schoolClass->name;
    out[1] = subject->name;
    return out;
  }

  // The document as it was before the import; kept rows do not appear in it.
  const SchoolDocument& doc_;
  std::span<const ImportField> fields_;
  ImportKind kind_;
  IdGenerator& ids_;
  // The line of the earlier row with each code (or class name, or class and subject).
  std::map<std::string, size_t> codeLines_;
  std::vector<Teacher> teachers_;
  std::vector<Subject> subjects_;
  std::vector<SchoolClass> classes_;
  std::vector<std::pair<size_t, Lesson>> lessons_;  // position in the lesson list, lesson
  size_t newLessons_ = 0;
};

}  // namespace

// The label of the field's rule comes first. Fields without one have their headings here, and an
// unknown key serves as its own heading.
std::string_view importFieldLabel(ImportKind kind, std::string_view key) {
  if (const FieldRule* rule = fieldRule(formOf(kind), key); rule && !rule->label.empty()) {
    return rule->label;
  }
  if (key == "grade") return "Classe";
  if (key == "classId") return "Turma";
  if (key == "subjectId") return "Disciplina";
  return key;
}

std::vector<std::vector<std::string>> importList(const SchoolDocument& doc, ImportKind kind) {
  const auto fields = importFields(kind);
  // Starts with one empty row, which takes the headings; the records follow from index 1.
  std::vector<std::vector<std::string>> out(1);
  for (const ImportField& f : fields) out[0].emplace_back(importFieldLabel(kind, f.key));
  auto rowsOf = [&](const auto& list) {
    for (const auto& record : list) {
      auto& row = out.emplace_back();
      for (const ImportField& f : fields) row.push_back(shown(record, f.key, doc));
    }
  };
  switch (kind) {
    case ImportKind::kTeachers:
      rowsOf(doc.teachers);
      break;
    case ImportKind::kClasses:
      rowsOf(doc.classes);
      break;
    case ImportKind::kSubjects:
      rowsOf(doc.subjects);
      break;
    case ImportKind::kLessons:
      rowsOf(doc.lessons);
      // A lesson's class and subject by their names, as the sheet names them.
      for (size_t i = 0; i < doc.lessons.size(); ++i) {
        const SchoolClass* c = findClass(doc, doc.lessons[i].classId);
        const Subject* s = findSubject(doc, doc.lessons[i].subjectId);
        // Row i + 1 belongs to lesson i because of the heading row. A class or subject that no
        // longer exists gives an empty cell, and the first two fields must be the class and the
        // subject.
        out[i + 1][0] = c ? c->name : "";
        out[i + 1][1] = s ? s->name : "";
      }
      break;
  }
  return out;
}

ImportResult importRows(const SchoolDocument& doc, const Sheet& sheet, ImportKind kind,
                        const ColumnGuess& columns, IdGenerator& ids) {
  const auto fields = importFields(kind);
  // For each field, the sheet column that fills it. The leftmost column wins when a field is named
  // twice: columns "name", "code", "name" give name 0 and code 1. Columns that name no field are
  // ignored, and a field without a column keeps empty cells.
  std::vector<std::optional<size_t>> columnOf(fields.size());
  for (size_t c = 0; c < columns.fields.size(); ++c) {
    for (size_t f = 0; f < fields.size(); ++f) {
      if (fields[f].key == columns.fields[c] && !columnOf[f]) columnOf[f] = c;
    }
  }
  ImportResult out;
  Importer importer(doc, kind, ids);
  for (size_t r = columns.headerRow + 1; r < sheet.rows.size(); ++r) {
    std::vector<std::string> cells(fields.size());
    for (size_t f = 0; f < fields.size(); ++f) {
      if (columnOf[f]) cells[f] = std::string(trimText(cellText(sheet, r, *columnOf[f])));
    }
    // A row whose mapped cells are all blank is skipped without a result or a problem, but the
    // line numbers of later rows still count it.
    if (std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); })) {
      continue;
    }
    // Starts with the cells as read. An accepted row shows the record's values instead, while a
    // refused one keeps its cells beside the problem.
    ImportedRow row{r + 1, cells, ""};
    if (auto made = importer.add(cells, r + 1)) {
      row.values = std::move(made.value());
      ++out.imported;
    } else {
      row.problem = made.error();
    }
    out.rows.push_back(std::move(row));
  }
  // Stored only now, into the copy, so a row's checks against the school do not depend on the rows
  // before it.
  out.doc = doc;
  importer.storeInto(out.doc);
  return out;
}

}  // namespace calvara

namespace calvara {

Result<ImportResult> importRows(const SchoolDocument& doc, std::string_view kindKey,
                                const nlohmann::json& rows, int headerRow,
                                std::vector<std::string> fields, IdGenerator& ids) {
  const auto kind = importKindFromKey(kindKey);
  if (!kind) return Error{"Lista desconhecida: " + std::string(kindKey) + "."};
  Result<Sheet> sheet = sheetFromRows(rows);
  if (!sheet) return Error{sheet.error()};
  // Checked before the cast, which would turn -1 into a huge row number. A heading row beyond the
  // sheet's end is not refused; it gives a result without rows.
  if (headerRow < 0) return Error{"A linha dos títulos não existe."};
  return importRows(doc, *sheet, *kind, {static_cast<size_t>(headerRow), std::move(fields)}, ids);
}

}  // namespace calvara
