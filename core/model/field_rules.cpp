#include "core/model/field_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace calvara {

namespace {

using K = FieldKind;

constexpr FieldChoice kPreferences[] = {
    {"none", "Indiferente"}, {"early", "Primeiros tempos"}, {"late", "Últimos tempos"}};
constexpr FieldChoice kClassGenders[] = {{"M", "Masculino"}, {"F", "Feminino"}, {"X", "Misto"}};
// A teacher's gender may be left out (stored empty).
constexpr FieldChoice kTeacherGenders[] = {{"M", "Masculino"}, {"F", "Feminino"}};

constexpr FieldRule kSchool[] = {
    {.key = "name", .label = "Nome da escola", .kind = K::kRequiredText},
    {.key = "locality", .label = "Localidade", .kind = K::kText},
    // Out of range is ignored, not clamped: a year is typed whole or not at all.
    {.key = "year",
     .label = "Ano lectivo",
     .kind = K::kWhole,
     .min = 2000,
     .max = 2100,
     .outOfRange = OutOfRange::kKeep},
    {.key = "primaryColor", .label = "Cor principal", .kind = K::kColour},
    {.key = "accentColor", .label = "Cor de destaque", .kind = K::kColour},
    {.key = "logo", .label = "Logótipo", .kind = K::kImage, .allowEmpty = true},
    {.key = "genderSeparation",
     .label = "Separar as turmas em Masculino e Feminino",
     .kind = K::kFlag,
     .description =
         "Usado, por exemplo, em escolas islâmicas. As turmas novas das classes indicadas são "
         "criadas em pares; as existentes podem ser ajustadas na página Turmas."},
    {.key = "genderSeparationFromGrade",
     .label = "A partir da",
     .kind = K::kWhole,
     .min = 1,
     .max = 12},
    {.key = "signatures", .label = "Assinatura", .kind = K::kText},
};

constexpr FieldRule kDays[] = {
    {.key = "active", .label = "Dias lectivos", .kind = K::kFlag},
};

constexpr FieldRule kShift[] = {
    {.key = "name", .label = "Turno", .kind = K::kRequiredText},
    {.key = "start", .label = "Início", .kind = K::kTime},
    {.key = "duration", .label = "Duração (min)", .kind = K::kWhole, .min = 10, .max = 120},
    {.key = "gap", .label = "Entre tempos (min)", .kind = K::kWhole, .max = 60},
    {.key = "periods", .label = "N.º de tempos", .kind = K::kWhole, .min = 1, .max = 10},
    {.key = "bigBreakAfter",
     .label = "Intervalo maior após o tempo n.º",
     .kind = K::kWhole,
     .max = 9},
    {.key = "bigBreakDuration", .label = "Intervalo maior (min)", .kind = K::kWhole, .max = 120},
};

constexpr FieldRule kRules[] = {
    {.key = "maxPerDayDefault",
     .label = "Máx. tempos da mesma disciplina por dia",
     .kind = K::kWhole,
     .min = 1,
     .max = 10,
     .description = "Sobe automaticamente quando a carga semanal o exige"},
    {.key = "teacherMaxPerDay",
     .label = "Máx. tempos por dia (professor)",
     .kind = K::kWhole,
     .min = 1,
     .max = 20},
    {.key = "teacherMaxPerWeek",
     .label = "Máx. tempos por semana (professor)",
     .kind = K::kWhole,
     .min = 1,
     .max = 60},
    {.key = "maxGapConsecutive",
     .label = "Folga máxima para tempos seguidos (min)",
     .kind = K::kWhole,
     .max = 60,
     .description = "Os tempos duplos nunca atravessam o intervalo maior"},
    {.key = "timeLimit",
     .label = "Tempo máximo de cálculo (segundos)",
     .kind = K::kWhole,
     .min = 10,
     .max = 3600},
    {.key = "seed",
     .label = "Semente (para variantes do horário)",
     .kind = K::kWhole,
     .min = 1,
     .max = 999999},
};

constexpr FieldRule kSubject[] = {
    {.key = "code", .label = "Código", .kind = K::kCode},
    {.key = "name", .label = "Nome", .kind = K::kText},
    {.key = "short", .label = "Abreviatura", .kind = K::kText},
    {.key = "area", .label = "Área curricular", .kind = K::kTrimmedText, .placeholder = "—"},
    {.key = "color", .label = "Cor", .kind = K::kColour},
    {.key = "maxPerDay",
     .label = "Máx./dia",
     .kind = K::kWhole,
     .min = 1,
     .max = 10,
     .allowEmpty = true,
     .placeholder = "padrão"},
    {.key = "double", .label = "Tempos duplos", .kind = K::kFlag},
    {.key = "roomId",
     .label = "Sala especial",
     .kind = K::kReference,
     .allowEmpty = true,
     .placeholder = "Sala da turma"},
    {.key = "roomHours",
     .label = "Tempos na sala",
     .kind = K::kWhole,
     .max = 40,
     .allowEmpty = true,
     .description =
         "Quantos tempos semanais são dados na sala especial (vazio = todos). Ex.: Biologia com 1 "
         "dos 3 tempos no laboratório.",
     .placeholder = "todos"},
    {.key = "pref", .label = "Preferência", .kind = K::kChoice, .choices = kPreferences},
    {.key = "sameGenderTeacher",
     .label = "Prof. mesmo género",
     .kind = K::kFlag,
     .description = "Exigir professor do mesmo género da turma (ex.: Educação Física)"},
};

constexpr FieldRule kRoom[] = {
    {.key = "name", .label = "Sala", .kind = K::kText},
    {.key = "capacity", .label = "Lotação", .kind = K::kWhole, .min = 1, .max = 50},
};

constexpr FieldRule kClass[] = {
    {.key = "name", .label = "Turma", .kind = K::kRequiredText},
    {.key = "section", .label = "Secção", .kind = K::kSection, .placeholder = "—"},
    {.key = "gender", .label = "Género", .kind = K::kChoice, .choices = kClassGenders},
    {.key = "shiftId", .label = "Turno", .kind = K::kReference},
    {.key = "room", .label = "Sala", .kind = K::kText},
    {.key = "directorId",
     .label = "Director de turma",
     .kind = K::kReference,
     .allowEmpty = true,
     .placeholder = "—"},
};

constexpr FieldRule kTeacher[] = {
    {.key = "code", .label = "Código", .kind = K::kCode},
    {.key = "name", .label = "Nome", .kind = K::kText},
    {.key = "gender",
     .label = "Género",
     .kind = K::kChoice,
     .allowEmpty = true,
     .placeholder = "—",
     .choices = kTeacherGenders},
    {.key = "subjects", .label = "Disciplinas / grupo", .kind = K::kText},
    {.key = "phone", .label = "Telefone", .kind = K::kText},
    {.key = "maxPerWeek",
     .label = "Máx./semana",
     .kind = K::kWhole,
     .min = 1,
     .max = 60,
     .allowEmpty = true},
    {.key = "maxPerDay",
     .label = "Máx./dia",
     .kind = K::kWhole,
     .min = 1,
     .max = 20,
     .allowEmpty = true},
};

constexpr FieldRule kLesson[] = {
    {.key = "hoursOverride",
     .label = "Ajuste",
     .kind = K::kWhole,
     .max = 40,
     .allowEmpty = true,
     .placeholder = "—"},
    {.key = "teacherId",
     .label = "Professor",
     .kind = K::kReference,
     .allowEmpty = true,
     .placeholder = "— escolher —"},
};

constexpr FieldRule kPlan[] = {
    // A negative entry is refused rather than clamped to 0, which would remove the class's lesson.
    {.key = "hours",
     .label = "Tempos do plano",
     .kind = K::kWhole,
     .max = 40,
     .allowEmpty = true,
     .outOfRange = OutOfRange::kKeepBelow},
};

// The dialog "Nova coluna do plano".
constexpr FieldRule kPlanColumn[] = {
    {.key = "grade", .label = "Classe", .kind = K::kWhole, .min = 1, .max = 12},
    {.key = "section",
     .label = "Secção",
     .kind = K::kSection,
     .description = "Só para a 10.ª–12.ª classe (ex.: A, B, C, B1)"},
};

// The dialog "Nova turma"; the label's caption depends on the grade (newClassDialog).
constexpr FieldRule kNewClass[] = {
    {.key = "grade", .label = "Classe", .kind = K::kWhole, .min = 1, .max = 12},
    {.key = "label", .label = "Turma (letra)", .kind = K::kCode, .min = 1, .max = 4},
    {.key = "section", .label = "Secção", .kind = K::kSection},
    {.key = "shiftId", .label = "Turno", .kind = K::kReference},
    {.key = "gender", .label = "Género", .kind = K::kChoice},
};

// The "Nova escola" wizard.
constexpr FieldRule kWizard[] = {
    {.key = "name", .label = "Nome da escola", .kind = K::kRequiredText},
    {.key = "locality", .label = "Localidade", .kind = K::kText},
    {.key = "year", .label = "Ano lectivo", .kind = K::kWhole, .min = 2000, .max = 2100},
    {.key = "shiftName", .label = "Nome", .kind = K::kText},
    {.key = "start", .label = "Início", .kind = K::kTime},
    {.key = "periods", .label = "N.º de tempos", .kind = K::kWhole, .min = 1, .max = 10},
    {.key = "count", .label = "N.º de turmas", .kind = K::kWhole, .max = 9},
};

struct Form {
  std::string_view name;
  std::span<const FieldRule> rules;
};

constexpr Form kForms[] = {
    {"school", kSchool},   {"days", kDays}, {"shift", kShift},           {"rules", kRules},
    {"subject", kSubject}, {"room", kRoom}, {"class", kClass},           {"teacher", kTeacher},
    {"lesson", kLesson},   {"plan", kPlan}, {"planColumn", kPlanColumn}, {"newClass", kNewClass},
    {"wizard", kWizard},
};

}  // namespace

std::span<const FieldRule> fieldRules(std::string_view form) {
  for (const Form& f : kForms) {
    if (f.name == form) return f.rules;
  }
  return {};
}

const FieldRule* fieldRule(std::string_view form, std::string_view key) {
  const auto rules = fieldRules(form);
  const auto it =
      std::find_if(rules.begin(), rules.end(), [&](const FieldRule& r) { return r.key == key; });
  return it == rules.end() ? nullptr : &*it;
}

Error fieldError(const FieldRule& rule, std::string_view need) {
  return Error{"O campo «" + std::string(rule.label) + "» " + std::string(need) + "."};
}

Error rangeError(const FieldRule& rule) {
  return fieldError(rule, "aceita números inteiros de " + std::to_string(rule.min) + " a " +
                              std::to_string(rule.max) + (rule.allowEmpty ? ", ou vazio" : ""));
}

int dialogWhole(const nlohmann::json& typed, const FieldRule& rule) {
  if (!typed.is_number() || !std::isfinite(typed.get<double>())) return rule.min;
  const double rounded = std::floor(typed.get<double>() + 0.5);
  return static_cast<int>(std::fmin(std::fmax(rounded, rule.min), rule.max));
}

}  // namespace calvara
