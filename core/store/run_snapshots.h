// The engine runs under way, each holding the document version it was started from, so that
// its result is checked against that snapshot and stored into the current document with one
// update, and an undo or a closed school meanwhile is noticed.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/store/document_store.h"
#include "core/timetable/problem.h"
#include "core/timetable/run_intake.h"
#include "core/util/result.h"

namespace calvara {

// The open school's timetable as the run that made it stored it, while the store's versions still
// hold it: the current one when it was not edited since, else the newest version in the histories
// with the same run's timetable unedited. Null without a timetable, or when no version holds it
// (a school opened with its timetable already edited, a run more than 100 changes back): what the
// run panel counts hand edits from.
const Timetable* runResultOf(const DocumentStore& store);

// A run started from the panel, as the user interface sees it.
struct StartedRun {
  std::uint64_t id = 0;
  std::string problem;  // the text for run_solver
};

// The runs under way, each holding the document version it was started from.
class RunSnapshots {
 public:
  // Takes the store's current version as the snapshot and builds its problem text.
  Result<StartedRun> start(const DocumentStore& store, ProblemOptions options);
  // Takes the result of run `id` in against its snapshot and, when accepted, stores the new
  // timetable into the current document with one update. The snapshot is released.
  RunNotice finish(DocumentStore& store, std::uint64_t id, std::string_view resultText,
                   std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
  // Run `id` failed with `message`: its snapshot is released.
  RunNotice fail(std::uint64_t id, std::string message);

  std::size_t size() const { return runs_.size(); }

 private:
  std::map<std::uint64_t, DocumentStore::Version> runs_;
  std::uint64_t lastId_ = 0;
};

}  // namespace calvara
