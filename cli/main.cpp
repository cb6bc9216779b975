// calvara-cli: the table of subcommands and the dispatch to them.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "backend/runner/run_solver.h"
#include "commands.h"

namespace {

// calvara-solver beside this program or in the package's folder; a test may name a stand-in.
std::filesystem::path enginePath() {
  if (const char* standIn = std::getenv("CALVARA_TEST_SOLVER"); standIn && *standIn) {
    return standIn;
  }
  std::error_code ignored;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
  return calvara::enginePathFor(self.parent_path());
}

struct Subcommand {
  std::string_view name;
  std::string_view usage;
  int (*run)(const calvara::cli::Args&);
};

constexpr Subcommand kSubcommands[] = {
    {"validate", "validate FICHEIRO             verifica se a escola abre", calvara::cli::validate},
    {"normalize", "normalize FICHEIRO -o SAÍDA   regrava a escola na forma do ficheiro",
     calvara::cli::normalize},
    {"new",
     "new --template MZ|blank --name NOME [--classes TURMAS] [--gender-from CLASSE] -o SAÍDA\n"
     "                                cria uma escola como o assistente \"Nova escola\"",
     calvara::cli::newSchool},
    {"check", "check FICHEIRO                verifica os dados da escola (erros primeiro)",
     calvara::cli::check},
    {"problem", "problem FICHEIRO [--keep-locked]  escreve o problema para o motor",
     calvara::cli::problem},
    {"signature", "signature FICHEIRO            escreve a assinatura dos dados",
     calvara::cli::signature},
    {"verify", "verify FICHEIRO RESULTADO.json  verifica um resultado do motor",
     calvara::cli::verify},
    {"export",
     "export FICHEIRO (--kind TIPO … | --selection ESCOLHA.json) … -o SAÍDA.pdf|.xlsx|.json\n"
     "                                exporta as folhas de impressão do horário",
     calvara::cli::exportSheets},
    {"solve",
     "solve FICHEIRO [-o SAÍDA] [--keep-locked] [--time-limit S] [--seed N]\n"
     "                                gera o horário com o motor e grava a escola",
     [](const calvara::cli::Args& args) { return calvara::cli::solve(args, enginePath()); }},
};

int usage() {
  std::cerr << "Uso: calvara-cli COMANDO ...\n";
  for (const auto& s : kSubcommands) std::cerr << "  " << s.usage << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string_view name = argv[1];
  for (const auto& s : kSubcommands) {
    if (s.name == name) return s.run(calvara::cli::Args(argv + 2, argv + argc));
  }
  std::cerr << "Comando desconhecido: " << name << "\n";
  return usage();
}
