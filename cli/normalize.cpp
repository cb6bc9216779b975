#include <iostream>

#include "commands.h"
#include "core/model/document_format.h"
#include "files.h"

namespace calvara::cli {

int normalize(const Args& args) {
  if (args.size() != 3 || args[1] != "-o") {
    std::cerr << "Uso: calvara-cli normalize FICHEIRO -o SAÍDA\n";
    return 2;
  }
  auto doc = readSchoolFile(args[0]);
  if (!doc) {
    std::cerr << doc.error() << "\n";
    return 1;
  }
  Status written = writeFile(args[2], writeDocument(*doc));
  if (!written) {
    std::cerr << written.error() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace calvara::cli
