#include <iostream>

#include "commands.h"
#include "core/timetable/checker.h"
#include "core/timetable/intake.h"
#include "files.h"
#include "summary.h"

namespace calvara::cli {

int verify(const Args& args) {
  if (args.size() != 2) {
    std::cerr << "Uso: calvara-cli verify FICHEIRO RESULTADO.json\n";
    return 2;
  }
  auto doc = readSchoolFile(args[0]);
  if (!doc) {
    std::cerr << doc.error() << "\n";
    return 1;
  }
  auto text = readFile(args[1]);
  if (!text) {
    std::cerr << text.error() << "\n";
    return 1;
  }
  auto result = readEngineResult(*text);
  if (!result) {
    std::cerr << result.error() << "\n";
    return 1;
  }
  Timetable timetable = timetableFromResult(*doc, *result);
  const auto& placements = timetable.placements.get();
  auto findings = checkTimetable(*doc, placements);
  for (const auto& f : findings) std::cout << f.message << "\n";
  std::cout << summaryLine(*doc, timetable, findings.size()) << "\n";
  return findings.empty() ? 0 : 1;
}

}  // namespace calvara::cli
