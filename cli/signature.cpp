/*
 * Prints on one line the signature that computeDataSignature works out from a school, and saves
 * nothing.
 */
#include <iostream>

#include "commands.h"
#include "core/timetable/problem.h"
#include "files.h"

namespace calvara::cli {
namespace {

constexpr std::string_view kOperands[] = {"FICHEIRO"};
constexpr std::string_view kExamples[] = {"calvara-cli signature escola.horario"};

int run(const CommandLine& line) {
  const auto doc = openSchool(line.operand(0));
  // openSchool has already told the reason, so only the exit code is left to give.
  if (!doc) return 1;
  std::cout << computeDataSignature(*doc) << "\n";
  return 0;
}

}  // namespace

const Command kSignature = {
    .name = "signature",
    .operands = kOperands,
    .summary =
        "Escreve a assinatura dos dados da escola, que muda sempre que muda algo que o "
        "horário usa.",
    .examples = kExamples,
    .run = run,
};

}  // namespace calvara::cli
