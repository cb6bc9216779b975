/*
 * Defines the command that tries to open a school file and turns the outcome into "OK" with exit
 * code 0, or exit code 1.
 */
#include <iostream>

#include "commands.h"
#include "files.h"

namespace calvara::cli {
namespace {

constexpr std::string_view kOperands[] = {"FICHEIRO"};
constexpr std::string_view kExamples[] = {"calvara-cli validate escola.horario"};

int run(const CommandLine& line) {
  // Only whether the school opened matters, so the document is dropped; nothing is written to
  // standard output on failure.
  if (!openSchool(line.operand(0))) return 1;
  std::cout << "OK\n";
  return 0;
}

}  // namespace

const Command kValidate = {
    .name = "validate",
    .operands = kOperands,
    .summary =
        "Verifica se FICHEIRO é uma escola do Calvara que abre: escreve \"OK\" ou o motivo "
        "por que não abre.",
    .examples = kExamples,
    .run = run,
};

}  // namespace calvara::cli
