// The end of one engine run: the result text read, taken into the numbering of the document the
// problem was built from, checked, and either refused with the notice the user sees or accepted
// as the Timetable to store. Shared by the window's run panel and by calvara-cli solve.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"
#include "core/timetable/checker.h"

namespace calvara {

// What the user is told at the end of a run.
struct RunNotice {
  enum class Kind { kFailure, kEngineError, kRejected, kComplete, kPartial };
  Kind kind = Kind::kFailure;
  std::string title;  // "Erro no motor de cálculo", "Resultado rejeitado", "Horário completo", …
  std::string message;  // one or more lines
  // The red notices stay until closed; green and yellow ones go by themselves.
  bool isError() const {
    return kind == Kind::kFailure || kind == Kind::kEngineError || kind == Kind::kRejected;
  }
};

struct RunIntake {
  RunNotice notice;
  // The result in the document's numbering, whenever it could be read and the engine solved.
  std::optional<Timetable> timetable;
  // The checker's findings; any finding rejects the result.
  std::vector<TimetableFinding> findings;

  bool accepted() const { return timetable && findings.empty(); }
};

inline constexpr char kEngineFailureTitle[] = "Erro no motor de cálculo";
// How many error issues of an engine that could not solve are shown.
inline constexpr std::size_t kShownEngineErrors = 6;

// Reads `resultText` and takes it in against `snapshot`, the document the problem was built from.
// Text that is not an engine result gives kFailure with the reading's message.
RunIntake intakeRunResult(
    const SchoolDocument& snapshot, std::string_view resultText,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// The notice of a run whose command failed with `message`.
RunNotice runFailureNotice(std::string message);

}  // namespace calvara
