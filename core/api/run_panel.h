// The "Horário" page as the core computes it: the texts of a run under way (merged progress,
// the status line, the elapsed line), the whole panel's view of the open document (buttons,
// data errors, confirmations, the summary of the stored timetable, the lessons still to place),
// and the runs under way with the document each one started from, so that its result is checked
// against that snapshot and stored into the current document with one update.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/model/document_store.h"
#include "core/timetable/run_intake.h"
#include "core/util/result.h"

namespace calvara {

// Merges one progress line into `progress` key by key; a line that is not a JSON object is
// ignored. Returns whether anything was merged.
bool mergeProgress(nlohmann::json& progress, std::string_view line);

// The first line of the running box.
std::string runningStatus(const nlohmann::json& progress, bool stopping);
// "{elapsed} s decorridos · tempo máximo {timeLimit} s (…)": elapsed rounded to whole seconds.
std::string elapsedLine(std::chrono::milliseconds elapsed, double timeLimit);

// "dd/mm/aaaa, hh:mm:ss" in local time, as pt-PT writes it; the text as given when it is not an
// ISO 8601 UTC time.
std::string localDateTime(std::string_view isoUtc);

// The panel's view of `doc` (null: no school open). See run_panel.cpp for its keys.
nlohmann::json runPanelView(const SchoolDocument* doc);

// A run started from the panel, as the user interface sees it.
struct StartedRun {
  std::uint64_t id = 0;
  std::string problem;  // the text for run_solver
};

// The runs under way, each holding the document version it was started from.
class RunSnapshots {
 public:
  // Takes the store's current version as the snapshot and builds its problem text.
  Result<StartedRun> start(const DocumentStore& store, bool keepLocked);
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

nlohmann::json toJson(const RunNotice& notice);

}  // namespace calvara
