// calvara-cli verify: an engine result taken in and checked as the window does at the end of a
// run; a result the window would refuse (unreadable, an engine error, any finding) exits with 1.
#include <iostream>

#include "commands.h"
#include "core/timetable/run_intake.h"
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
  const RunIntake intake = intakeRunResult(*doc, *text);
  if (!intake.accepted()) return reportRefused(*doc, intake);
  std::cout << summaryLine(*doc, *intake.timetable, 0) << "\n";
  return 0;
}

}  // namespace calvara::cli
