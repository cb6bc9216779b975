// calvara-cli import-fet: a new school from a FET file, with the report of what did not map
// written beside it.
#include <iostream>

#include "commands.h"
#include "core/util/ids.h"
#include "files.h"
#include "import/fet_import.h"

namespace calvara::cli {
namespace {

constexpr std::string_view kOperands[] = {"FICHEIRO.fet"};
constexpr Option kOptions[] = {
    {.name = "-o", .value = "SAÍDA", .help = "o ficheiro da escola a criar", .required = true},
    {.name = "--force", .help = "substitui SAÍDA quando já existe (fica uma cópia de segurança)"},
};
constexpr char kNotes[] =
    "O relatório fica ao lado de SAÍDA, com a extensão .relatorio-fet.txt.\n"
    "Não são importadas as actividades de várias turmas, de parte de uma turma ou sem\n"
    "professor, nem as restrições que o Calvara não tem: o relatório lista-as todas.";
constexpr std::string_view kExamples[] = {
    "calvara-cli import-fet horario-2024.fet -o escola.horario"};

// "escola.horario" → "escola.relatorio-fet.txt", in the same folder.
std::string reportPath(const std::string& out) {
  const size_t slash = out.find_last_of('/');
  const size_t dot = out.rfind('.');
  // A dot counts as an extension only in the file name, and after a slash not as its first
  // character. In "dados.v2/escola" the dot at 5 comes before the slash at 8, and in
  // "/tmp/.escola" the dot at 5 is not greater than 4 + 1, so both names are kept whole.
  const bool hasExtension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  // Cutting at the last dot turns "escola.2024.horario" into "escola.2024.relatorio-fet.txt".
  return (hasExtension ? out.substr(0, dot) : out) + ".relatorio-fet.txt";
}

// Saves the school first and the report second. If the report cannot be written, the command fails
// although the school file is already in place, and the summary is not printed.
int run(const CommandLine& line) {
  const std::string& path = line.operand(0);
  const std::string out = *line.value("-o");
  // Asked before the FET file is read, so a refusal does not wait for the import; writeSchool asks
  // again at the save.
  if (pathExists(out) && !line.has("--force")) return workFailed(existsMessage(out));
  const Result<std::string> bytes = readFile(path);
  if (!bytes) return workFailed(bytes.error());
  // The year and the id generator are passed in, so this call is where today's date and new ids
  // enter the import.
  Result<FetImport> imported = importFet(*bytes, path, currentYear(), defaultIdGenerator());
  if (!imported) return workFailed("Não foi possível importar " + path + ": " + imported.error());
  const Status written = writeSchool(out, imported->doc, line.has("--force"));
  if (!written) return workFailed(written.error());
  const std::string report = reportPath(out);
  const Status reported = writeFile(report, fetReportText(*imported, path));
  if (!reported) return workFailed(reported.error());
  const SchoolDocument& doc = imported->doc;
  std::cout << "Escola criada com " << doc.teachers.size() << " professor(es), "
            << doc.classes.size() << " turma(s) e " << doc.lessons.size() << " atribuição(ões).\n";
  // The report file has been written in both cases, even with nothing to list, so either message
  // can name it.
  if (imported->report.empty()) {
    std::cout << "Tudo o que o ficheiro tem foi importado (" << report << ").\n";
  } else {
    std::cout << imported->report.size() << " coisa(s) não importada(s) ou mudada(s): veja "
              << report << ".\n";
  }
  return 0;
}

}  // namespace

const Command kImportFet = {
    .name = "import-fet",
    .operands = kOperands,
    .options = kOptions,
    .summary =
        "Cria uma escola a partir de um ficheiro do FET (dias, horas, disciplinas, professores, "
        "salas, turmas e aulas) e grava ao lado o relatório do que não foi importado.",
    .notes = kNotes,
    .examples = kExamples,
    .run = run,
};

}  // namespace calvara::cli
