// The "Nova escola" wizard's answers, what the wizard shows while they are typed (shift times,
// each grade's plan need against its shift's capacity, the create button), and the finished
// school made from them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"
#include "core/model/templates.h"
#include "core/util/ids.h"

namespace calvara {

struct WizardShiftRow {
  std::string name;
  std::string start;
  int periods = 6;  // 1 to 10
  bool operator==(const WizardShiftRow&) const = default;
};

struct WizardGradeRow {
  int shiftRow = 0;             // index into WizardAnswers::shifts
  std::array<int, 3> counts{};  // classes per section A, B, C; grades 1 to 9 use only the first
  bool operator==(const WizardGradeRow&) const = default;
};

struct WizardAnswers {
  std::string name;
  std::string locality;
  int year = 0;
  SchoolTemplate tmpl = SchoolTemplate::kMozambique;
  bool genderSeparation = false;
  int genderSeparationFromGrade = 7;
  std::array<bool, 6> days{true, true, true, true, true, false};
  std::array<WizardShiftRow, 2> shifts{{{"Manhã", "07:00", 6}, {"Tarde", "13:00", 6}}};
  std::array<WizardGradeRow, 12> grades{};  // grades 1 to 12
  bool operator==(const WizardAnswers&) const = default;
};

// The wizard's starting answers for a school of `year`.
WizardAnswers defaultWizardAnswers(int year);

// "07:00 – 12:15": first start and last end of a shift with 45-minute periods, 5 minutes apart
// and a 25-minute break after period min(3, periods − 1); "hora inválida" when the start does
// not parse.
std::string wizardShiftPreview(std::string_view start, int periods);

// A grade's plan need against the capacity of its shift row.
struct WizardGradeLoad {
  int need = 0;
  int capacity = 0;
  bool over = false;  // shown in red
  std::string text;   // "—", "32 > 30 — escolha um turno…" or "28 / 30"
  bool operator==(const WizardGradeLoad&) const = default;
};
WizardGradeLoad wizardGradeLoad(const WizardAnswers& answers, int grade);

// Number of classes the answers make, pairs counted twice.
int wizardClassCount(const WizardAnswers& answers);
// "Criar escola", "Criar escola (1 turma)" or "Criar escola (N turmas)".
std::string wizardCreateLabel(const WizardAnswers& answers);

// The value a typed number entry gives, a signed whole number clamped into the field's range:
// "year" keeps `previous` for a text that is not a number or is 0 and is clamped to 2000–2100;
// "periods" gives 1 for an empty or 0 entry and is clamped to 1–10; "count" gives 0 for an empty
// entry and is clamped to 0–9 ("-3" gives 0).
// Nothing for an unknown field.
std::optional<int> wizardNumberEntry(std::string_view field, std::string_view text, int previous);

// Everything the wizard shows for the current answers, in one value.
struct WizardView {
  std::optional<std::string> nameError;  // "Indique o nome da escola" while the name is blank
  std::array<std::string, 6> dayNames;
  std::array<std::string, 12> gradeLabels;  // "1.ª classe" … "12.ª classe"
  // The marks of each grade's count inputs: one unmarked input, or "A", "B", "C" for 10 to 12.
  std::array<std::vector<std::string>, 12> countLabels;
  // "Indique quantas turmas tem cada classe …", with the pairs note when separation is on.
  std::string classesNote;
  std::array<bool, 2> startInvalid{};
  std::array<std::string, 2> shiftPreviews;
  bool daysAndShiftsReady = false;  // a day is checked and both starts parse
  std::array<WizardGradeLoad, 12> gradeLoads;
  std::string createLabel;
  bool operator==(const WizardView&) const = default;
};
WizardView wizardView(const WizardAnswers& answers);

// The finished school: newSchool with the answers' identity and template, the checked days, the
// rows' shift names (a blank one keeps the default), starts and periods (the rest of each shift
// stays as in the defaults), the classes grade by grade (sections A, B, C in turn, pairs
// Masculino first), and a lesson for every subject the plan gives each class. Counts are clamped
// to 0 to 9, periods to 1 to 10.
SchoolDocument createWizardSchool(const WizardAnswers& answers, IdGenerator& ids);

}  // namespace calvara
