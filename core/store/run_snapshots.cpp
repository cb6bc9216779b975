/*
 * Ties each timetable calculation to the document version it was started from. start() keeps that
 * version under a new id and hands out the problem text; finish() reads the result against the
 * kept version and stores the timetable with one undoable update; fail() only lets the version go.
 * Edits made meanwhile survive, because finish() replaces nothing but the timetable of the current
 * document.
 */
#include "core/store/run_snapshots.h"

#include <algorithm>

#include "core/timetable/problem.h"

namespace calvara {

Result<StartedRun> RunSnapshots::start(const DocumentStore& store, ProblemOptions options) {
  if (!store.doc()) return Error{kNoOpenSchool};
  StartedRun run{++lastId_, writeEngineProblem(buildProblem(*store.doc(), options))};
  runs_[run.id] = store.current();
  return run;
}

namespace {

// Whether `version` is still the open school's: current, or one undo or redo away from it. A
// school closed or opened meanwhile has dropped it from the histories.
bool stillOpen(const DocumentStore& store, const DocumentStore::Version& version) {
  // Versions compare as pointers, so the same file opened again counts as another school.
  if (store.current() == version) return true;
  const auto holds = [&](const std::deque<DocumentStore::Version>& list) {
    return std::find(list.begin(), list.end(), version) != list.end();
  };
  return holds(store.past()) || holds(store.future());
}

}  // namespace

RunNotice RunSnapshots::finish(DocumentStore& store, std::uint64_t id, std::string_view resultText,
                               std::chrono::system_clock::time_point now) {
  const auto it = runs_.find(id);
  if (it == runs_.end()) return runFailureNotice("Este cálculo já não está a decorrer.");
  // Copied before the erase, which drops the map's hold on the version still needed below.
  const DocumentStore::Version snapshot = it->second;
  runs_.erase(it);
  RunIntake intake = intakeRunResult(*snapshot, resultText, now);
  if (!intake.accepted()) return intake.notice;
  if (!store.doc() || !stillOpen(store, snapshot)) {
    return runFailureNotice(
        "A escola foi fechada durante o cálculo; o horário calculado não foi guardado.");
  }
  store.update([&](SchoolDocument& doc) { doc.timetable = std::move(*intake.timetable); });
  return intake.notice;
}

const Timetable* runResultOf(const DocumentStore& store) {
  const SchoolDocument* doc = store.doc();
  if (!doc || !doc->timetable) return nullptr;
  const auto unedited = [&](const DocumentStore::Version& v) -> const Timetable* {
    const auto& tt = v->timetable;
    // An absent edited flag means unedited; an equal generatedAt marks the same run.
    return tt && !tt->edited.value_or(false) && tt->generatedAt == doc->timetable->generatedAt
               ? &*tt
               : nullptr;
  };
  if (const Timetable* tt = unedited(store.current())) return tt;
  // The past is read from its back, newest first, and the future from its front, the nearest redo
  // step first.
  for (auto it = store.past().rbegin(); it != store.past().rend(); ++it)
    if (const Timetable* tt = unedited(*it)) return tt;
  for (const auto& v : store.future())
    if (const Timetable* tt = unedited(v)) return tt;
  return nullptr;
}

RunNotice RunSnapshots::fail(std::uint64_t id, std::string message) {
  runs_.erase(id);
  return runFailureNotice(std::move(message));
}

}  // namespace calvara
