/*
 * Gathers the field rules under form names and looks them up by form and key, and words the errors
 * for refused values. Rules of record forms are filtered from the record descriptions on first
 * use, while the plan's cells, the new-class dialog and the wizard have constant tables here.
 * kForms joins both sorts behind one function signature, and fieldRules, fieldForms and fieldRule
 * all walk it. The spans and pointers handed out refer to static storage, so callers may keep
 * them.
 */
#include "core/model/field_rules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace calvara {

namespace {

using K = FieldKind;

// `min` stays at its default of 0, so the range is 0 to 40. Under kKeepBelow an entry of 50 counts
// as 40, while -1 leaves the stored hours as they were.
constexpr FieldRule kPlan[] = {
    // A negative entry is refused rather than clamped to 0, which would remove the class's lesson.
    {.key = "hours",
     .label = "Tempos do plano",
     .kind = K::kWhole,
     .max = 40,
     .allowEmpty = true,
     .outOfRange = OutOfRange::kKeepBelow},
};

// The dialog "Nova turma"; the label's caption depends on the grade (newClassDialog).
constexpr FieldRule kNewClass[] = {
    {.key = "grade",
     .label = "Classe",
     .kind = K::kWhole,
     .min = ruleOf<&SchoolClass::grade>().min,
     .max = ruleOf<&SchoolClass::grade>().max},
    {.key = "label", .label = "Turma (letra)", .kind = K::kCode, .min = 1, .max = 4},
    {.key = "section", .label = "Secção", .kind = K::kSection},
    {.key = "shiftId", .label = "Turno", .kind = K::kReference},
    {.key = "gender", .label = "Género", .kind = K::kChoice},
};

// The "Nova escola" wizard.
constexpr FieldRule kWizard[] = {
    {.key = "name", .label = "Nome da escola", .kind = K::kRequiredText},
    {.key = "locality", .label = "Localidade", .kind = K::kText},
    {.key = "year",
     .label = "Ano lectivo",
     .kind = K::kWhole,
     .min = ruleOf<&SchoolInfo::year>().min,
     .max = ruleOf<&SchoolInfo::year>().max},
    {.key = "shiftName", .label = "Nome", .kind = K::kText},
    {.key = "start", .label = "Início", .kind = K::kTime},
    // The periods of the shift the wizard makes.
    {.key = "periods",
     .label = "N.º de tempos",
     .kind = K::kWhole,
     .min = ruleOf<&Shift::periods>().min,
     .max = ruleOf<&Shift::periods>().max},
    {.key = "count", .label = "N.º de turmas", .kind = K::kWhole, .max = 9},
};

// The rules of the fields of a record its pages edit (those with a label), in the file's order.
template <Described R>
std::span<const FieldRule> recordRules() {
  // Built once for each record type, on the first call. The returned spans point into this vector,
  // so it must stay static and unchanged.
  static const std::vector<FieldRule> kRules = [] {
    std::vector<FieldRule> rules;
    forEachField<R>([&](const auto& f) {
      if (!f.rule.label.empty()) rules.push_back(f.rule);
    });
    return rules;
  }();
  return kRules;
}

// Holds a function instead of a span because a record's rules exist only after recordRules has
// run; this also lets kForms be constexpr.
struct Form {
  std::string_view name;
  std::span<const FieldRule> (*rules)();
};

template <Described R>
constexpr Form recordForm() {
  return {describedRecord<R>.info.form, recordRules<R>};
}

// Taking the array by reference keeps its length, so the span covers the whole table.
template <const auto& Table>
std::span<const FieldRule> table() {
  return Table;
}

constexpr Form kForms[] = {
    recordForm<SchoolInfo>(),   recordForm<Day>(),      recordForm<Shift>(),
    recordForm<Rules>(),        recordForm<Subject>(),  recordForm<Room>(),
    recordForm<SchoolClass>(),  recordForm<Teacher>(),  recordForm<Lesson>(),
    recordForm<PlanColumn>(),   {"plan", table<kPlan>}, {"newClass", table<kNewClass>},
    {"wizard", table<kWizard>},
};

}  // namespace

std::span<const FieldRule> fieldRules(std::string_view form) {
  for (const Form& f : kForms) {
    if (f.name == form) return f.rules();
  }
  return {};
}

std::vector<std::string_view> fieldForms() {
  std::vector<std::string_view> names;
  for (const Form& f : kForms) names.push_back(f.name);
  return names;
}

// The span is a local view, but its elements are static, so the returned pointer outlives this
// call.
const FieldRule* fieldRule(std::string_view form, std::string_view key) {
  const auto rules = fieldRules(form);
  const auto it =
      std::find_if(rules.begin(), rules.end(), [&](const FieldRule& r) { return r.key == key; });
  return it == rules.end() ? nullptr : &*it;
}

Error fieldError(const FieldRule& rule, std::string_view need) {
  return Error{"O campo «" + std::string(rule.label) + "» " + std::string(need) + "."};
}

// For the plan's "hours" the text is «O campo «Tempos do plano» aceita números inteiros de 0 a 40,
// ou vazio.»
Error rangeError(const FieldRule& rule) {
  return fieldError(rule, "aceita números inteiros de " + std::to_string(rule.min) + " a " +
                              std::to_string(rule.max) + (rule.allowEmpty ? ", ou vazio" : ""));
}

// Halves round upwards: 2.5 gives 3 and -2.5 gives -2, before the clamp. Text, null and numbers
// that are not finite give `min`.
int dialogWhole(const nlohmann::json& typed, const FieldRule& rule) {
  if (!typed.is_number() || !std::isfinite(typed.get<double>())) return rule.min;
  const double rounded = std::floor(typed.get<double>() + 0.5);
  // Clamped while still a double, because converting a double beyond the range of int is
  // undefined.
  return static_cast<int>(std::fmin(std::fmax(rounded, rule.min), rule.max));
}

}  // namespace calvara
