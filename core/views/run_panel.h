// The "Horário" page as the core computes it: the texts of a run under way (merged progress,
// the status line, the elapsed line), the whole panel's view of the open document (buttons,
// data errors, confirmations, the summary of the stored timetable, the lessons still to place)
// and the notice of a finished run. The runs under way are core/store/run_snapshots.h.
#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/model/document.h"
#include "core/timetable/run_intake.h"
#include "core/util/local_time.h"
#include "core/util/result.h"

namespace calvara {

// Merges one progress line into `progress` key by key; a line that is not a JSON object is
// ignored. Returns whether anything was merged.
bool mergeProgress(nlohmann::json& progress, std::string_view line);

// The first line of the running box.
std::string runningStatus(const nlohmann::json& progress, bool stopping);
// "{elapsed} s decorridos · tempo máximo {timeLimit} s ({whereToChange})": elapsed rounded to
// whole seconds; the window names its rules page, the command line its option.
std::string elapsedLine(
    std::chrono::milliseconds elapsed, double timeLimit,
    std::string_view whereToChange = "pode alterar em Calendário › Regras gerais");

// The panel's view of `doc` (null: no school open). `runResult` is the stored timetable as its run
// stored it, when that is known (core/store/run_snapshots.h): hand edits are counted from it.
// See run_panel.cpp for its keys.
nlohmann::json runPanelView(const SchoolDocument* doc, const Timetable* runResult = nullptr);

nlohmann::json toJson(const RunNotice& notice);

}  // namespace calvara
