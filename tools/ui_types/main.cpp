// calvara-ui-types OUT_DIR: writes the TypeScript types the UI's bridge takes from the C++
// descriptions and tables (document.ts, fields.ts, navigation.ts,
// catalogue.ts), each only when its text
// changed, so that a build with nothing new rebuilds nothing of the UI.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "catalogue_types.h"
#include "record_types.h"

namespace {

bool writeIfChanged(const std::filesystem::path& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream old;
  old << in.rdbuf();
  if (in && old.str() == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Uso: calvara-ui-types PASTA\n";
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  const bool ok = writeIfChanged(dir / "document.ts", calvara::documentTypes()) &&
                  writeIfChanged(dir / "fields.ts", calvara::fieldTypes()) &&
                  writeIfChanged(dir / "navigation.ts", calvara::pageTypes()) &&
                  writeIfChanged(dir / "catalogue.ts", calvara::catalogueTypes());
  if (!ok) std::cerr << "Não foi possível escrever os tipos em " << dir.string() << ".\n";
  return ok ? 0 : 1;
}
