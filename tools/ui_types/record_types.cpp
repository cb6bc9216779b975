#include "record_types.h"

#include <type_traits>

#include "core/model/document.h"
#include "core/model/field_rules.h"
#include "core/model/pages.h"

namespace calvara {

namespace {

template <class T>
std::string tsType(const FieldRule& rule);

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A choice field holds one of its values (or the empty text where it may be left out).
std::string choiceType(const FieldRule& rule) {
  std::string type;
  for (const FieldChoice& c : rule.choices) type += (type.empty() ? "" : " | ") + quoted(c.value);
  if (rule.allowEmpty) type += " | ''";
  return type;
}

template <class T>
std::string tsType(const FieldRule& rule) {
  if constexpr (std::is_same_v<T, std::string>) {
    return rule.kind == FieldKind::kChoice ? choiceType(rule) : "string";
  } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double>) {
    return "number";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "boolean";
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    return "string[]";
  } else if constexpr (std::is_same_v<T, PlanHours>) {
    return "Record<string, number | null>";
  } else if constexpr (isCowVector<T>) {
    return std::string(describedRecord<typename T::value_type>.info.typeName) + "[]";
  } else if constexpr (isOptional<T>) {
    // Present as null where the file writes null; a field the file leaves out holds no null.
    const std::string inner = tsType<typename T::value_type>(rule);
    return rule.inFile == InFile::kOmittedWhenAbsent && !Described<typename T::value_type>
               ? inner
               : inner + " | null";
  } else {
    return std::string(describedRecord<T>.info.typeName);
  }
}

template <Described R>
void writeInterface(std::string& out) {
  out += "export interface " + std::string(describedRecord<R>.info.typeName) + " {\n";
  forEachField<R>([&](const auto& f) {
    using T = typename std::remove_cvref_t<decltype(f)>::Type;
    const bool optional = f.rule.inFile == InFile::kOmittedWhenAbsent;
    out += "  " + std::string(f.rule.key) + (optional ? "?: " : ": ") + tsType<T>(f.rule) + ";\n";
  });
  out += "}\n";
}

}  // namespace

std::string documentTypes() {
  std::string out =
      "// The school document as the UI reads it from the core (the file's JSON keys), written by\n"
      "// calvara-ui-types from the records' descriptions (core/model/document.h): do not edit.\n"
      "// Read-only here: every change goes through `perform` in store.ts.\n\n";
  const auto each = [&]<class... R>(std::type_identity<R>...) { (writeInterface<R>(out), ...); };
  each(std::type_identity<SchoolInfo>{}, std::type_identity<Day>{}, std::type_identity<Shift>{},
       std::type_identity<Room>{}, std::type_identity<Subject>{}, std::type_identity<PlanColumn>{},
       std::type_identity<PlanRow>{}, std::type_identity<StudyPlan>{},
       std::type_identity<SchoolClass>{}, std::type_identity<Teacher>{},
       std::type_identity<Lesson>{}, std::type_identity<FixedPlacement>{},
       std::type_identity<Rules>{}, std::type_identity<Placement>{},
       std::type_identity<UnplacedLesson>{}, std::type_identity<TimetableReference>{},
       std::type_identity<Timetable>{}, std::type_identity<SchoolDocument>{});
  return out;
}

// «'a' | 'b' | 'c'», the texts of an enumeration's table.
template <class E, size_t N>
std::string unionOf(const EnumText<E> (&table)[N]) {
  std::string out;
  for (const EnumText<E>& entry : table) out += (out.empty() ? "" : " | ") + quoted(entry.text);
  return out;
}

std::string fieldTypes() {
  std::string out =
      "// The kinds of fields, what a number entry out of range does, and every field with a\n"
      "// rule as \"form.key\" (core/model/field_rule.h and field_rules.h), written by\n"
      "// calvara-ui-types: do not edit.\n\n";
  out += "export type FieldKind = " + unionOf(kFieldKindTexts) + ";\n";
  out += "export type OutOfRange = " + unionOf(kOutOfRangeTexts) + ";\n\n";
  out += "export type FieldKey =\n";
  for (std::string_view form : fieldForms()) {
    for (const FieldRule& rule : fieldRules(form)) {
      out += "  | '" + std::string(form) + "." + std::string(rule.key) + "'\n";
    }
  }
  out.back() = ';';
  out += "\n";
  return out;
}

std::string pageTypes() {
  std::string out =
      "// The pages of the main window in the navigation bar's order, with the labels of their\n"
      "// navigation entries (core/model/pages.h), written by calvara-ui-types: do not edit.\n\n"
      "export type PageKey =\n";
  for (const PageInfo& page : kPages) out += "  | " + quoted(page.key) + "\n";
  out.back() = ';';
  out += "\n\nexport const pageLabels: Record<PageKey, string> = {\n";
  for (const PageInfo& page : kPages) {
    out += "  " + std::string(page.key) + ": " + quoted(page.label) + ",\n";
  }
  out += "};\n";
  return out;
}

}  // namespace calvara
