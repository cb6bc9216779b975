// Fuzzes the engine's reading of a problem text: the reader, the ranges the engine allows and the
// model it builds before any search. Beyond not crashing, a text the reader accepts must be one
// the core's problem writer gives back unchanged after one more read: the two sides of the
// engine's contract agree on every problem either can express.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/engine_contract/engine_model.h"
#include "core/engine_contract/engine_problem.h"
#include "core/timetable/problem.h"
#include "engine/read_problem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto problem = calvara::readEngineProblem(text);
  if (!problem) return 0;
  const std::string written = calvara::writeEngineProblem(*problem);
  const auto again = calvara::readEngineProblem(written);
  if (!again || calvara::writeEngineProblem(*again) != written) __builtin_trap();
  if (!calvara::engine::checkProblemRanges(*problem)) return 0;
  (void)calvara::engine::buildModel(*problem);
  return 0;
}
