/*
 * Takes the raw text of an engine run through a chain of checks and stops at the first that fails,
 * each with its own notice. The order matters: size before parsing, the engine's own error status
 * before its lessons, unknown lessons before the timetable is built, and the checker last. From
 * the checker on, the timetable is returned even when it is rejected, so callers must ask
 * accepted() and not just whether a timetable is there.
 */
#include "core/timetable/run_intake.h"

#include <algorithm>

#include "core/engine_contract/engine_result.h"
#include "core/model/derived.h"
#include "core/timetable/intake.h"

namespace calvara {
namespace {

// A block left out of a lesson the problem never had: the result answers some other problem,
// and none of it can be trusted.
bool namesUnknownLesson(const SchoolDocument& snapshot, const EngineResult& result) {
  for (const EngineUnplaced& u : result.unplaced) {
    const bool known = std::any_of(snapshot.lessons.begin(), snapshot.lessons.end(),
                                   [&u](const Lesson& lesson) { return lesson.id == u.lesson; });
    if (!known) return true;
  }
  return false;
}

// Each block takes at least one period of its lesson, so no result of the problem built from
// `snapshot` lists more blocks than its lessons have periods.
std::size_t blocksAtMost(const SchoolDocument& snapshot) {
  std::size_t periods = 0;
  for (const Lesson& lesson : snapshot.lessons) {
    // Negative hours are raised to 0 first, since converting them to an unsigned size would give a
    // huge limit.
    periods += static_cast<std::size_t>(std::max(0, lessonHours(snapshot, lesson)));
  }
  return periods;
}

}  // namespace

RunNotice runFailureNotice(std::string message) {
  return {RunNotice::Kind::kFailure, kEngineFailureTitle, std::move(message)};
}

RunIntake intakeRunResult(const SchoolDocument& snapshot, std::string_view resultText,
                          std::chrono::system_clock::time_point now) {
  // The limit comes from the snapshot alone, so an oversized text is refused before it is parsed.
  if (Status sized = checkResultSize(resultText, blocksAtMost(snapshot)); !sized) {
    return {{RunNotice::Kind::kRejected, "Resultado rejeitado", sized.error()}, std::nullopt, {}};
  }
  Result<EngineResult> result = readEngineResult(std::string(resultText));
  if (!result) return {runFailureNotice(result.error()), std::nullopt, {}};

  if (result->status == "error") {
    std::string lines;
    std::size_t shown = 0;
    for (const EngineIssue& issue : result->issues) {
      if (issue.level != "error") continue;
      // Tested before the message is added and after other levels are skipped, so six errors are
      // shown and warnings don't use up the count.
      if (shown == kShownEngineErrors) break;
      if (shown++ > 0) lines += "\n";
      lines += issue.message;
    }
    if (shown == 0) lines = "Erro desconhecido.";
    return {{RunNotice::Kind::kEngineError, "Não foi possível gerar o horário", lines},
            std::nullopt,
            {}};
  }

  // checkTimetable below receives only the placements, so unplaced blocks must be compared with
  // the lessons here.
  if (namesUnknownLesson(snapshot, *result)) {
    return {{RunNotice::Kind::kRejected, "Resultado rejeitado",
             "O resultado dá por colocar uma aula de uma atribuição que não existe."},
            std::nullopt,
            {}};
  }
  Timetable timetable = timetableFromResult(snapshot, *result, now);
  std::vector<TimetableFinding> findings = checkTimetable(snapshot, timetable.placements.get());
  if (!findings.empty()) {
    // Only the first finding goes into the message, which must be built before `findings` is moved
    // into the returned value.
    std::string message = "A verificação encontrou " + std::to_string(findings.size()) +
                          " problema(s): " + findings.front().message;
    return {{RunNotice::Kind::kRejected, "Resultado rejeitado", std::move(message)},
            std::move(timetable),
            std::move(findings)};
  }
  if (result->status == "complete") {
    return {{RunNotice::Kind::kComplete, "Horário completo",
             "Todas as aulas foram colocadas, sem conflitos."},
            std::move(timetable),
            {}};
  }
  // Reached for any status other than "error" and "complete". The number counts blocks, so an
  // unplaced double period counts once.
  std::string message = std::to_string(result->unplaced.size()) +
                        " bloco(s) ficaram por colocar. Veja os motivos abaixo.";
  return {
      {RunNotice::Kind::kPartial, "Horário parcial", std::move(message)}, std::move(timetable), {}};
}

}  // namespace calvara
