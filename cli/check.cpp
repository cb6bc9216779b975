// calvara-cli check: the data verification of a school file, errors first, as the verification
// page lists them.
#include <iostream>

#include "commands.h"
#include "core/timetable/verification.h"
#include "files.h"

namespace calvara::cli {
namespace {

constexpr std::string_view kOperands[] = {"FICHEIRO"};
constexpr std::string_view kExamples[] = {"calvara-cli check escola.horario"};

int run(const CommandLine& line) {
  // The operand is sure to exist: readCommandLine refuses a line with fewer operands than
  // kOperands declares.
  const auto doc = openSchool(line.operand(0));
  if (!doc) return 1;
  const VerificationView view = verificationView(*doc);
  if (view.errors.empty() && view.warnings.empty()) {
    std::cout << "Tudo certo: os dados estão completos e coerentes.\n";
    return 0;
  }
  for (const IssueView& issue : view.errors) {
    std::cout << "Erro (" << issue.pageLabel << "): " << issue.message << "\n";
  }
  for (const IssueView& issue : view.warnings) {
    std::cout << "Aviso (" << issue.pageLabel << "): " << issue.message << "\n";
  }
  // Warnings alone still count as success: two warnings and no error exit with 0, one error with
  // 1.
  return view.errors.empty() ? 0 : 1;
}

}  // namespace

// The extern declaration in commands.h gives this const external linkage. No options are set, so
// anything but the help flags is refused as an unknown option.
const Command kCheck = {
    .name = "check",
    .operands = kOperands,
    .summary =
        "Verifica os dados da escola como a página Verificação: erros primeiro, depois os "
        "avisos, um por linha; sai com 1 quando há um erro.",
    .examples = kExamples,
    .run = run,
};

}  // namespace calvara::cli
