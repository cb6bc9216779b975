// calvara-cli verify: an engine result taken in and checked as the window does at the end of a
// run; a result the window would refuse (unreadable, an engine error, any finding) exits with 1.
#include <iostream>

#include "commands.h"
#include "core/timetable/run_intake.h"
#include "files.h"
#include "summary.h"

namespace calvara::cli {
namespace {

constexpr std::string_view kOperands[] = {"FICHEIRO", "RESULTADO.json"};
constexpr std::string_view kExamples[] = {"calvara-cli verify escola.horario resultado.json"};

int run(const CommandLine& line) {
  const auto doc = openSchool(line.operand(0));
  if (!doc) return 1;
  const auto text = readFile(line.operand(1));
  if (!text) return workFailed(text.error());
  const RunIntake intake = intakeRunResult(*doc, *text);
  if (!intake.accepted()) return reportRefused(*doc, intake);
  std::cout << summaryLine(*doc, *intake.timetable, 0) << "\n";
  return 0;
}

}  // namespace

const Command kVerify = {
    .name = "verify",
    .operands = kOperands,
    .summary =
        "Verifica um resultado do motor de cálculo como a janela no fim de um cálculo: um "
        "problema por linha e depois o resumo \"colocados/total, N conflito(s), M bloco(s) "
        "por colocar\"; sai com 1 quando o resultado é recusado.",
    .examples = kExamples,
    .run = run,
};

}  // namespace calvara::cli
