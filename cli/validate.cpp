#include <iostream>

#include "commands.h"
#include "files.h"

namespace calvara::cli {

int validate(const Args& args) {
  if (args.size() != 1) {
    std::cerr << "Uso: calvara-cli validate FICHEIRO\n";
    return 2;
  }
  auto doc = readSchoolFile(args[0]);
  if (!doc) {
    std::cout << doc.error() << "\n";
    return 1;
  }
  std::cout << "OK\n";
  return 0;
}

}  // namespace calvara::cli
