// calvara-cli check: the data verification of a school file, errors first.
#include <iostream>

#include "commands.h"
#include "core/model/check_data.h"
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
  std::vector<DataIssue> issues = checkData(*doc);
  if (issues.empty()) {
    std::cout << "Tudo certo: os dados estão completos e coerentes.\n";
    return 0;
  }
  bool anyError = false;
  for (std::string_view level : {kIssueError, kIssueWarning}) {
    for (const auto& issue : issues) {
      if (issue.level != level) continue;
      anyError = anyError || level == kIssueError;
      std::cout << (level == kIssueError ? "Erro" : "Aviso") << " (" << issuePageLabel(issue.page)
                << "): " << issue.message << "\n";
    }
  }
  return anyError ? 1 : 0;
}

}  // namespace calvara::cli
