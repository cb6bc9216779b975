// calvara-cli check: the data verification of a school file, errors first, as the verification
// page lists them.
#include <iostream>

#include "commands.h"
#include "core/timetable/verification.h"
#include "files.h"

namespace calvara::cli {

int check(const Args& args) {
  if (args.size() != 1) {
    std::cerr << "Uso: calvara-cli check FICHEIRO\n";
    return 2;
  }
  auto doc = readSchoolFile(args[0]);
  if (!doc) {
    std::cout << doc.error() << "\n";
    return 1;
  }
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
  return view.errors.empty() ? 0 : 1;
}

}  // namespace calvara::cli
