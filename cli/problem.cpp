/*
 * Prints the text that buildProblem and writeEngineProblem make of a school, the same two calls
 * that solve makes before it starts the engine. It changes no file.
 */
#include "core/timetable/problem.h"

#include <iostream>

#include "commands.h"
#include "files.h"

namespace calvara::cli {
namespace {

constexpr std::string_view kOperands[] = {"FICHEIRO"};
constexpr Option kOptions[] = {
    {.name = "--keep-locked", .help = "mantém no lugar as aulas trancadas do horário guardado"},
};
constexpr std::string_view kExamples[] = {"calvara-cli problem escola.horario > problema.json"};

int run(const CommandLine& line) {
  const auto doc = openSchool(line.operand(0));
  // The reason is already on standard error, so a redirected output does not receive it.
  if (!doc) return 1;
  // The exact problem text, without a final line break, as the engine receives it.
  std::cout << writeEngineProblem(buildProblem(*doc, {.keepLocked = line.has("--keep-locked")}));
  return 0;
}

}  // namespace

const Command kProblem = {
    .name = "problem",
    .operands = kOperands,
    .options = kOptions,
    .summary =
        "Escreve o problema que o motor de cálculo recebe da escola, exactamente como é "
        "enviado.",
    .examples = kExamples,
    .run = run,
};

}  // namespace calvara::cli
