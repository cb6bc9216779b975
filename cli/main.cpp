// calvara-cli: the list of subcommands, the program's own help and version, and the dispatch.
#include <iostream>
#include <string_view>

#include "commands.h"
#include "core/util/version.h"
#include "files/document_store.h"

namespace calvara::cli {
namespace {

// The one list behind both the help and the dispatch: a command missing here can be neither seen
// nor run, and the help shows them in this order. Only addresses are stored, so the list does not
// depend on the commands being initialised first.
const Command* const kCommands[] = {&kValidate, &kCheck,     &kNew,    &kNormalize,
                                    &kSolve,    &kVerify,    &kExport, &kSignature,
                                    &kProblem,  &kImportFet, &kImport};

void printHelp() {
  std::cout << "Uso: calvara-cli COMANDO [ARGUMENTOS]\n\n"
               "Trabalha com os ficheiros de escola do Calvara (.horario) sem abrir a janela:\n"
               "verifica-os, cria-os, gera o horário e exporta as folhas de impressão.\n\n"
               "Comandos:\n";
  for (const Command* command : kCommands) {
    std::cout << listRow(command->name, command->summary, 10);
  }
  std::cout << "\nOpções:\n"
               "  -h, --help   mostra esta ajuda; calvara-cli COMANDO --help mostra como se usa\n"
               "               cada comando\n"
               "  --version    mostra a versão\n\n"
               "Saída: 0 feito; 1 não foi possível (a mensagem diz porquê); 2 argumentos errados.\n"
            << backupsHelp() << "\n"
            << "Exemplos:\n"
               "  calvara-cli check escola.horario                   lista os erros dos dados\n"
               "  calvara-cli solve escola.horario --time-limit 120  gera o horário em 2 minutos\n";
}

// For errors found before a command is known. The message goes to standard error and the code is
// the 2 that the help gives for wrong arguments.
int programUsageError(std::string_view message) {
  std::cerr << message << "\nPara ajuda: calvara-cli --help\n";
  return 2;
}

// Takes the arguments without the program's name. The program's own options are recognised only in
// first place; after a command's name, the words belong to that command.
int dispatch(const Args& args) {
  if (args.empty()) return programUsageError("Falta o comando.");
  const std::string_view name = args[0];
  if (name == "--help" || name == "-h") {
    printHelp();
    return 0;
  }
  if (name == "--version") {
    std::cout << "calvara-cli " << coreVersion() << "\n";
    return 0;
  }
  for (const Command* command : kCommands) {
    if (command->name != name) continue;
    int exitCode = 0;
    // The command's name is dropped before its arguments are read. When no line comes back there
    // is nothing to run, and exitCode, set through the reference, becomes the program's result.
    const auto line = readCommandLine(*command, Args(args.begin() + 1, args.end()), exitCode);
    return line ? command->run(*line) : exitCode;
  }
  return programUsageError("Comando desconhecido: " + std::string(name) + ".");
}

}  // namespace
}  // namespace calvara::cli

int main(int argc, char** argv) {
  // With no arguments the range is empty, and dispatch reports the missing command.
  return calvara::cli::dispatch(calvara::cli::Args(argv + 1, argv + argc));
}
