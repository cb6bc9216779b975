// checkData and the navigation badges on a large school: 90 classes made by the new-school
// wizard from the Mozambique template (966 lessons), 60 teachers sharing the lessons, a few
// gaps and clashes so that every kind of finding has work to do.
#include <benchmark/benchmark.h>

#include <string>

#include "core/model/check_data.h"
#include "core/model/class_groups.h"
#include "core/model/new_school_wizard.h"
#include "core/model/sync_lessons.h"
#include "core/util/ids.h"

namespace calvara {
namespace {

SchoolDocument largeSchool() {
  WizardAnswers answers = defaultWizardAnswers(2026);
  answers.name = "Escola Secundária Geral de Referência";
  answers.genderSeparation = false;
  for (int grade = 1; grade <= 12; ++grade) {
    WizardGradeRow& row = answers.grades[grade - 1];
    row.shiftRow = grade % 2;
    row.counts = grade <= 6   ? std::array<int, 3>{3, 0, 0}
                 : grade <= 9 ? std::array<int, 3>{9, 0, 0}
                              : std::array<int, 3>{4, 4, 2};
  }
  // Nine classes is the wizard's limit per label; grades 7 to 9 get five more each by hand.
  RandomIdGenerator ids({1, 2, 3, 4, 5, 6, 7, 8});
  SchoolDocument doc = createWizardSchool(answers, ids);
  auto& classes = doc.classes.edit();
  for (int grade = 7; grade <= 9; ++grade) {
    for (char label = 'J'; label <= 'N'; ++label) {
      for (auto& c : makeClasses(doc, grade, std::string(1, label), "", doc.shifts[1].id, ids)) {
        classes.push_back(std::move(c));
      }
    }
  }
  for (size_t i = 0; i < classes.size(); ++i) {
    classes[i].room = "Sala " + std::to_string(i % 40 + 1);
  }
  doc.lessons = syncLessons(doc, ids).lessons;

  auto& teachers = doc.teachers.edit();
  for (int t = 0; t < 60; ++t) {
    Teacher teacher;
    teacher.id = ids.newId();
    teacher.code = "P" + std::to_string(t % 58);  // two repeated codes
    teacher.name = "Professor " + std::to_string(t);
    teacher.gender = t % 3 == 0 ? "" : t % 3 == 1 ? "M" : "F";
    teachers.push_back(std::move(teacher));
  }
  auto& lessons = doc.lessons.edit();
  for (size_t i = 0; i < lessons.size(); ++i) {
    if (i % 97 != 0) lessons[i].teacherId = teachers[i % teachers.size()].id;
  }
  return doc;
}

void BM_CheckData(benchmark::State& state) {
  SchoolDocument doc = largeSchool();
  size_t findings = 0;
  for (auto _ : state) {
    auto issues = checkData(doc);
    findings = issues.size();
    benchmark::DoNotOptimize(issues);
  }
  state.counters["classes"] = static_cast<double>(doc.classes.size());
  state.counters["lessons"] = static_cast<double>(doc.lessons.size());
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckData)->Unit(benchmark::kMillisecond);

void BM_CheckDataAndBadges(benchmark::State& state) {
  SchoolDocument doc = largeSchool();
  for (auto _ : state) {
    auto issues = checkData(doc);
    auto badges = navigationBadges(issues);
    benchmark::DoNotOptimize(badges);
  }
}
BENCHMARK(BM_CheckDataAndBadges)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calvara
