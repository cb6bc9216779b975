#include "core/timetable/counting_check.h"

#include <algorithm>

#include "core/engine_contract/bound_reasons.h"
#include "core/engine_contract/bounds.h"
#include "core/engine_contract/engine_model.h"
#include "core/engine_contract/whatif.h"
#include "core/timetable/problem.h"

namespace calvara {

namespace {

using engine::BoundKind;
using engine::Change;
using engine::Shortage;

// The classes a finding about several lessons names before "e mais N".
constexpr size_t kNamedClasses = 6;

// The page of the first change advised, else the page of the record the bound is about.
const char* pageOf(const engine::Trial& trial, BoundKind bound) {
  if (const Change* c = trial.primary()) {
    switch (c->kind) {
      case Change::Kind::kMaxGap:
      case Change::Kind::kShiftPeriods:
        return "calendario";
      case Change::Kind::kNoDoubles:
      case Change::Kind::kSubjectMaxPerDay:
        return "disciplinas";
      case Change::Kind::kTeacherMaxPerDay:
      case Change::Kind::kTeacherMaxPerWeek:
      case Change::Kind::kTeacherFree:
        return "professores";
      case Change::Kind::kUnpin:
        return "atribuicoes";
    }
  }
  return bound == BoundKind::kLesson ? "atribuicoes" : "professores";
}

class Counting {
 public:
  Counting(const EngineProblem& p, const engine::Model& m)
      : p_(p), m_(m), b_(engine::computeBounds(m)), reasons_(p, m, b_) {}

  std::vector<DataIssue> issues() {
    for (int li = 0; li < static_cast<int>(m_.lessons.size()); ++li) lessonShortage(li);
    for (const LessonFinding& f : lessonFindings_) add(f.page, f.text(m_));
    for (int c = 0; c < static_cast<int>(m_.classes.size()); ++c) classShortage(c);
    for (int t = 0; t < static_cast<int>(m_.teachers.size()); ++t) teacherShortage(t);
    for (const engine::RoomBound& r : engine::roomBounds(m_))
      if (r.shortfall() > 0) add("disciplinas", engine::roomReason(m_, r));
    return std::move(out_);
  }

 private:
  // The lessons of one subject that one same reason keeps out (a rule of the shift, of the
  // subject or of its teacher): one finding, which names their classes.
  struct LessonFinding {
    int subject = 0;
    const char* page = "";
    std::string reason;
    std::vector<int> lessons;
    Shortage total;

    void add(int li, const Shortage& s) {
      lessons.push_back(li);
      total.lesson = lessons.front();
      total.singles += s.singles;
      total.doubles += s.doubles;
    }
    std::string text(const engine::Model& m) const {
      std::string label;
      if (lessons.size() > 1) {
        std::vector<std::string> names;
        for (size_t i = 0; i < lessons.size() && i < kNamedClasses; ++i)
          names.push_back(m.classes[m.lessons[lessons[i]].cls].name);
        if (lessons.size() > kNamedClasses)
          names.push_back("mais " + std::to_string(lessons.size() - kNamedClasses));
        label = m.lessons[lessons.front()].subjectName + " das turmas " + engine::joined(names);
      }
      return engine::subjectPhrase(m, total, label) +
             (total.plural() ? " não cabem: " : " não cabe: ") + reason;
    }
  };

  // The lesson's forced periods as the engine leaves them out: in double blocks while it has
  // them.
  void lessonShortage(int li) {
    const engine::MLesson& l = m_.lessons[li];
    const int forced = b_.lessons[li].forced(l);
    if (forced <= 0) return;
    int doubleBlocks = 0;
    for (int b : l.blocks) doubleBlocks += m_.blocks[b].fixedSlot < 0 && m_.blocks[b].length == 2;
    Shortage s{li, BoundKind::kLesson, 0, 0, forced};
    s.doubles = std::min(forced / 2, doubleBlocks);
    s.singles = forced - 2 * s.doubles;
    const engine::Trial t = trial(s);
    std::string reason = reasons_.reason(s, t);
    for (LessonFinding& f : lessonFindings_) {
      if (f.subject == l.subject && f.reason == reason) {
        f.add(li, s);
        return;
      }
    }
    lessonFindings_.push_back({l.subject, pageOf(t, s.bound), std::move(reason)});
    lessonFindings_.back().add(li, s);
  }

  // Competition for too few periods, beyond what the lessons alone force; a class whose load
  // exceeds its shift is already an error of the record checks.
  void classShortage(int c) {
    const engine::GroupBound& g = b_.classes[c];
    const int capacity = m_.days * m_.periodsOf(c);
    if (g.competition() <= 0 || g.competing.empty() || g.load > capacity) return;
    groupShortage(g, BoundKind::kClass);
  }

  // The same for a teacher, beyond the periods above the weekly maximum, which the record
  // checks report.
  void teacherShortage(int t) {
    const engine::GroupBound& g = b_.teachers[t];
    const int overWeek = std::max(0, g.load - m_.teachers[t].maxPerWeek);
    if (g.competition() - overWeek <= 0 || g.competing.empty()) return;
    groupShortage(g, BoundKind::kTeacher);
  }

  // Told of the first competing lesson, as the engine tells it of one it left out.
  void groupShortage(const engine::GroupBound& g, BoundKind bound) {
    Shortage s{g.competing.front(), bound, g.competition(), 0, g.deficit()};
    const engine::Trial t = trial(s);
    add(pageOf(t, bound), engine::capitalised(reasons_.reason(s, t)));
  }

  engine::Trial trial(const Shortage& s) const {
    return reasons_.trial(s, engine::WhatIf(p_, m_, s.lesson));
  }

  void add(const char* page, std::string message) {
    out_.push_back({std::string(kIssueWarning), page, std::move(message)});
  }

  const EngineProblem& p_;
  const engine::Model& m_;
  const engine::Bounds b_;
  const engine::BoundReasons reasons_;
  std::vector<LessonFinding> lessonFindings_;
  std::vector<DataIssue> out_;
};

}  // namespace

std::vector<DataIssue> countingIssues(const SchoolDocument& doc) {
  const EngineProblem problem = buildProblem(doc);
  const Result<engine::Model> model = engine::buildModel(problem);
  if (!model) return {};
  return Counting(problem, *model).issues();
}

}  // namespace calvara
