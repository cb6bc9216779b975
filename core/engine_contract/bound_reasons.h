// Why periods of a lesson cannot be held, by the counting bound that keeps them out, in words a
// school secretary can act on: the rule that binds with its numbers, and the change to the data
// that lets the periods in, tried on the bounds before it is offered. The engine gives these
// reasons for the blocks it leaves unplaced, and the data check gives the same before any run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/engine_contract/bounds.h"
#include "core/engine_contract/engine_model.h"
#include "core/engine_contract/engine_problem.h"
#include "core/engine_contract/whatif.h"

namespace calvara::engine {

// "1 tempo", "3 tempos".
std::string periodsText(int n);
// Where a lesson's daily maximum comes from: "da disciplina", "das Regras gerais", or, above
// them, "(os 15 tempos semanais repartidos por 5 dias)".
std::string dayMaxSource(const Model& m, const MLesson& l);
// "a, b e c".
std::string joined(const std::vector<std::string>& items, const std::string& last = " e ");
std::string capitalised(std::string text);

// The bound that keeps periods of a lesson out: the lesson alone, or its class's or its
// teacher's lessons competing for too few free periods.
enum class BoundKind { kLesson, kClass, kTeacher };

// Periods of one lesson that a bound keeps out.
struct Shortage {
  int lesson = 0;
  BoundKind bound = BoundKind::kLesson;
  int singles = 0, doubles = 0;
  // By how much a change must lower the bound: the lesson's own periods for its own bound; for
  // a class's or a teacher's, all the periods charged to that class or teacher (their lessons'
  // too), since one change is advised for all of them.
  int need = 0;
  int periods() const { return singles + 2 * doubles; }
  bool plural() const { return singles + doubles > 1; }
};

// "O bloco de 2 tempos de 7.ª A / EF", "3 tempos de 7.ª A / Mat", "2 blocos de 2 tempos e 1 tempo
// de …": what a reason is about, the lesson named by `label` ("7.ª A / EF" when none is given).
std::string subjectPhrase(const Model& m, const Shortage& s, const std::string& label = "");

// A special room's shortfall: "A sala Laboratório tem 40 tempos por semana das turmas do turno
// Manhã, mas …", with its advice.
std::string roomReason(const Model& m, const RoomBound& r);

// The rules a reason can name.
enum class Rule {
  kNone,
  kPause,
  kDoubles,
  kTeacherDay,
  kSubjectDay,
  kAvailability,
  kFixed,
  kCapacity
};

// What the trial of changes found for a shortage: the rule that binds (by the first advice that
// let the periods in) and that advice, each change at the least value that gives all it can.
struct Trial {
  Rule rule = Rule::kNone;
  std::vector<Advice> passed;
  const Change* primary() const { return passed.empty() ? nullptr : &passed.front().front(); }
};

class BoundReasons {
 public:
  // Whether an advice that lowers a class's or a teacher's bound really lets the periods in
  // (their flows count double blocks as single periods): the engine asks its exact phase.
  // Without it the bounds have the last word.
  using Confirm = std::function<bool(const WhatIf&, const Shortage&, const Advice&)>;

  BoundReasons(const EngineProblem& problem, const Model& model, const Bounds& bounds,
               Confirm confirm = {});
  ~BoundReasons();

  // The rules that may bind, tried in order on the lesson's neighbourhood `w`.
  Trial trial(const Shortage& s, const WhatIf& w) const;
  // What keeps the periods out, with its numbers, then " " and the advice of `t` (its first two)
  // or a general one: "Zaida Chambal tem 20 tempos atribuídos, … Torne … (Professores)." with a
  // small first letter, to follow "… não cabe: ".
  std::string reason(const Shortage& s, const Trial& t) const;
  // " Aumente … ou desligue …." from the advice (the first two), or the fallback.
  std::string advise(const std::vector<Advice>& passed, const std::string& fallback) const;
  const std::string& teacherId(int teacher) const;

 private:
  class Impl;
  std::unique_ptr<const Impl> impl_;
};

}  // namespace calvara::engine
