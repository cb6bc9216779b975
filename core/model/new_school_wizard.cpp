/*
 * Turns the wizard's answers into what is shown while they are typed and, at the end, into a
 * finished document. wizardView gathers the results of the smaller functions for each shift and
 * grade; createWizardSchool starts from newSchool, overwrites days and shifts, adds the classes
 * and derives the lessons last. Both paths put periods and class counts through the same clamps,
 * so the capacity and class total on show follow the limits the school is made with. The answers
 * are only read, never corrected.
 */
#include "core/model/new_school_wizard.h"

#include <algorithm>

#include "core/model/class_groups.h"
#include "core/model/document_format.h"
#include "core/model/field_rules.h"
#include "core/model/new_school.h"
#include "core/model/period_times.h"
#include "core/model/sync_lessons.h"
#include "core/util/text.h"

namespace calvara {

namespace {

// Paired by index with WizardGradeRow::counts, so the order here must stay that of the counts.
constexpr std::string_view kSections[] = {"A", "B", "C"};

// The rule is dereferenced unchecked: `field` must be one that fieldRule knows under "wizard",
// with a minimum no greater than its maximum, as std::clamp requires.
int clampTo(int value, std::string_view field) {
  const FieldRule& rule = *fieldRule("wizard", field);
  return std::clamp(value, rule.min, rule.max);
}
int clampPeriods(int periods) { return clampTo(periods, "periods"); }
// At most nine classes per grade and section, A to I.
int clampCount(int count) { return clampTo(count, "count"); }

// An index outside the two rows falls to the nearest one, so 5 reads the second shift and -1 the
// first. The result refers into `answers` and must not outlive it.
const WizardShiftRow& shiftRowOf(const WizardAnswers& answers, const WizardGradeRow& row) {
  size_t i = static_cast<size_t>(std::clamp(row.shiftRow, 0, 1));
  return answers.shifts[i];
}

int checkedDays(const WizardAnswers& answers) {
  return static_cast<int>(std::count(answers.days.begin(), answers.days.end(), true));
}

// The starting grade itself is included: with 7, grade 7 is made in pairs and grade 6 is not.
bool pairsFor(const WizardAnswers& answers, int grade) {
  return answers.genderSeparation && grade >= answers.genderSeparationFromGrade;
}

// Grades 1 to 9 have one count; 10 to 12 one per section.
int sectionCount(int grade) { return gradeHasSections(grade) ? 3 : 1; }

// A whole number, optionally signed, capped so that a long run clamps instead of overflowing.
std::optional<int> wholeValue(std::string_view text) {
  text = trimText(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  long long value = 0;
  // The cap is applied after every digit, so the product stays small however long the text is;
  // once at 1000000 the value remains there, and it fits an int with either sign.
  for (char c : text) value = std::min(value * 10 + (c - '0'), 1000000LL);
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

WizardAnswers defaultWizardAnswers(int year) {
  WizardAnswers answers;
  answers.year = year;
  return answers;
}

std::string wizardShiftPreview(std::string_view start, int periods) {
  periods = clampPeriods(periods);
  // With start "07:00" and 6 periods, the third period ends at 09:25, the break moves the fourth
  // to 09:50 and the sixth ends at 12:15. With a single period bigBreakAfter becomes 0, which
  // periodTimes takes as no big break.
  Shift shift{.start = std::string(start),
              .duration = 45,
              .gap = 5,
              .periods = periods,
              .bigBreakAfter = std::min(3, periods - 1),
              .bigBreakDuration = 25};
  std::vector<PeriodTime> times = periodTimes(shift);
  if (times.empty()) return "hora inválida";
  return formatTime(times.front().start) + " – " + formatTime(times.back().end);
}

WizardGradeLoad wizardGradeLoad(const WizardAnswers& answers, int grade) {
  WizardGradeLoad load;
  load.need = templateGradeNeed(answers.tmpl, grade);
  // Guards the index into `grades`; for a grade outside 1 to 12 the capacity stays 0.
  if (grade >= 1 && grade <= 12) {
    const WizardShiftRow& shift = shiftRowOf(answers, answers.grades[grade - 1]);
    load.capacity = checkedDays(answers) * clampPeriods(shift.periods);
  }
  std::string need = std::to_string(load.need);
  std::string capacity = std::to_string(load.capacity);
  // Tested first, so a grade with no need shows the dash whatever its capacity. Otherwise five
  // checked days of 6 periods give 30: a need of 32 is over, while exactly 30 still fits.
  if (load.need == 0) {
    load.text = "—";
  } else if (load.need > load.capacity) {
    load.over = true;
    load.text = need + " > " + capacity + " — escolha um turno com mais tempos ou ajuste depois";
  } else {
    load.text = need + " / " + capacity;
  }
  return load;
}

int wizardClassCount(const WizardAnswers& answers) {
  int total = 0;
  for (int grade = 1; grade <= 12; ++grade) {
    const WizardGradeRow& row = answers.grades[grade - 1];
    int classes = 0;
    for (int s = 0; s < sectionCount(grade); ++s) classes += clampCount(row.counts[s]);
    // Counts of 2, 1 and 0 in a grade with sections add 3 classes, or 6 when the grade is made in
    // pairs.
    total += pairsFor(answers, grade) ? 2 * classes : classes;
  }
  return total;
}

std::string wizardCreateLabel(const WizardAnswers& answers) {
  int n = wizardClassCount(answers);
  if (n == 0) return "Criar escola";
  return "Criar escola (" + std::to_string(n) + (n == 1 ? " turma)" : " turmas)");
}

std::optional<int> wizardNumberEntry(std::string_view field, std::string_view text, int previous) {
  const std::optional<int> value = wholeValue(text);
  // Only an unreadable text or a zero keeps the previous year; a negative number is a value like
  // another and is clamped to the lowest year.
  if (field == "year") return value && *value != 0 ? clampTo(*value, "year") : previous;
  if (field == "periods") return value && *value != 0 ? clampPeriods(*value) : 1;
  if (field == "count") return value ? clampCount(*value) : 0;
  return std::nullopt;
}

WizardView wizardView(const WizardAnswers& answers) {
  WizardView view;
  if (trimText(answers.name).empty()) view.nameError = "Indique o nome da escola";
  for (size_t i = 0; i < view.dayNames.size(); ++i) view.dayNames[i] = weekDayNames()[i];
  for (int grade = 1; grade <= 12; ++grade) {
    view.gradeLabels[grade - 1] = gradeLabel(grade) + " classe";
    if (sectionCount(grade) == 1) {
      view.countLabels[grade - 1] = {""};
    } else {
      view.countLabels[grade - 1].assign(std::begin(kSections), std::end(kSections));
    }
  }
  view.classesNote = "Indique quantas turmas tem cada classe (pode acrescentar ou alterar depois).";
  if (answers.genderSeparation) {
    view.classesNote += " A partir da " + gradeLabel(answers.genderSeparationFromGrade) +
                        " classe, cada turma é criada em par: Masculino e Feminino.";
  }
  bool startsReady = true;
  for (size_t i = 0; i < answers.shifts.size(); ++i) {
    view.startInvalid[i] = !parseTime(answers.shifts[i].start).has_value();
    startsReady = startsReady && !view.startInvalid[i];
    view.shiftPreviews[i] = wizardShiftPreview(answers.shifts[i].start, answers.shifts[i].periods);
  }
  view.daysAndShiftsReady = startsReady && checkedDays(answers) > 0;
  for (int grade = 1; grade <= 12; ++grade) {
    view.gradeLoads[grade - 1] = wizardGradeLoad(answers, grade);
  }
  view.createLabel = wizardCreateLabel(answers);
  return view;
}

SchoolDocument createWizardSchool(const WizardAnswers& answers, IdGenerator& ids) {
  SchoolDocument doc = newSchool(answers.name, answers.locality, answers.year, answers.tmpl,
                                 answers.genderSeparation, answers.genderSeparationFromGrade, ids);

  auto& days = doc.days.edit();
  for (size_t i = 0; i < days.size() && i < answers.days.size(); ++i) {
    days[i].active = answers.days[i];
  }
  auto& shifts = doc.shifts.edit();
  for (size_t i = 0; i < shifts.size() && i < answers.shifts.size(); ++i) {
    // A shift needs a name (the calendar page refuses a blank one): a cleared row keeps the
    // default.
    if (!trimText(answers.shifts[i].name).empty()) {
      shifts[i].name = firstChars(answers.shifts[i].name, kMaxTextChars);
    }
    shifts[i].start = answers.shifts[i].start;
    shifts[i].periods = clampPeriods(answers.shifts[i].periods);
  }

  auto& classes = doc.classes.edit();
  for (int grade = 1; grade <= 12; ++grade) {
    const WizardGradeRow& row = answers.grades[grade - 1];
    // The index can reach 1, so the document must hold at least two shifts by now. Classes store
    // this id, not the row's position.
    const Id& shiftId = doc.shifts[static_cast<size_t>(std::clamp(row.shiftRow, 0, 1))].id;
    auto append = [&](std::string_view label, std::string_view section) {
      // makeClasses runs to its end before the first push_back, so it reads the document without
      // the classes of this call but with those of earlier calls.
      for (auto& c : makeClasses(doc, grade, label, section, shiftId, ids)) {
        classes.push_back(std::move(c));
      }
    };
    if (!gradeHasSections(grade)) {
      for (int i = 0; i < clampCount(row.counts[0]); ++i) {
        append(std::string(1, static_cast<char>('A' + i)), "");
      }
      continue;
    }
    for (size_t s = 0; s < std::size(kSections); ++s) {
      int n = clampCount(row.counts[s]);
      for (int i = 1; i <= n; ++i) {
        std::string label(kSections[s]);
        // The number appears only when the section has several classes: a count of 1 gives "A", a
        // count of 2 gives "A1" and "A2".
        if (n > 1) label += std::to_string(i);
        append(label, kSections[s]);
      }
    }
  }
  // Has to come after the loop, since the lessons are worked out from the classes already in the
  // document.
  doc.lessons = syncLessons(doc, ids).lessons;
  return doc;
}

}  // namespace calvara
