// calvara-cli import: a sheet's teachers, classes, subjects or assignments added to a school,
// with each row left out printed with its line and its reason.
#include <algorithm>
#include <iostream>

#include "commands.h"
#include "core/model/import_rows.h"
#include "core/util/ids.h"
#include "files.h"
#include "import/spreadsheet.h"

namespace calvara::cli {
namespace {

constexpr std::string_view kOperands[] = {"ESCOLA.horario", "FOLHA.xlsx|.ods|.csv"};
constexpr Option kOptions[] = {
    {.name = "--kind",
     .value = "LISTA",
     .help = "professores, turmas, disciplinas ou atribuicoes",
     .required = true},
    {.name = "--sheet", .value = "NOME", .help = "a folha a ler (a primeira, se não for dada)"},
    {.name = "--map",
     .value = "CAMPO=COLUNA,…",
     .help = "a coluna de cada campo, pelo título ou pela letra (o resto é adivinhado)"},
    {.name = "-o", .value = "SAÍDA", .help = "o ficheiro da escola a gravar", .required = true},
    {.name = "--force", .help = "substitui SAÍDA quando já existe (fica uma cópia de segurança)"},
};
constexpr char kNotes[] =
    "A linha dos títulos e a coluna de cada campo são adivinhadas pelos títulos (\"Nome\",\n"
    "\"Código\", \"Telefone\", \"Turma\"…) e escritas antes da importação. Os campos são os do\n"
    "ficheiro da escola (code, name, phone…) ou os títulos das páginas (Código, Nome…).\n"
    "Cada linha com um problema (código repetido, turma, disciplina ou professor desconhecido,\n"
    "valor fora dos limites do campo, nome vazio) fica de fora, inteira, com o seu número.";
constexpr std::string_view kExamples[] = {
    "calvara-cli import escola.horario --kind professores professores.xlsx -o escola.horario "
    "--force",
    "calvara-cli import escola.horario --kind turmas turmas.csv --map name=Turma,grade=C -o "
    "nova.horario"};

// The words that follow the count in the closing line of run. The empty return after the switch
// covers a value outside the enumerators.
std::string_view nounOf(ImportKind kind) {
  switch (kind) {
    case ImportKind::kTeachers:
      return "professor(es) importado(s)";
    case ImportKind::kClasses:
      return "turma(s) importada(s)";
    case ImportKind::kSubjects:
      return "disciplina(s) importada(s)";
    case ImportKind::kLessons:
      return "atribuição(ões) importada(s)";
  }
  return "";
}

// "A" → 0, "AB" → 27; nullopt when `text` is not a column's letters.
std::optional<size_t> columnLetters(std::string_view text) {
  // The length limit also bounds the arithmetic: the largest accepted name, "ZZZ", gives 18277, so
  // n cannot overflow.
  if (text.empty() || text.size() > 3) return {};
  size_t n = 0;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return {};
    // Letters count from 1 to 26 here, not from 0, so that "A" and "AA" differ. For "AB", n
    // becomes 1, then 1 * 26 + 2 = 28, and the final minus one gives 27.
    n = n * 26 + static_cast<size_t>(c - 'A' + 1);
  }
  return n - 1;
}

// Sets each "campo=coluna" of `map` over the guess: the field goes to that column only.
Status applyMap(const std::string& map, const Sheet& sheet, ImportKind kind, ColumnGuess& guess) {
  // Works through the pairs from left to right and stops at the first wrong one with a message.
  // The guess may by then be partly changed, so the caller must not go on with it after an error;
  // run returns at once.
  const auto fields = importFields(kind);
  const std::vector<Cell> none;
  // The guessed heading row may lie beyond the sheet's rows. The headings are then empty and a
  // column can be named only by its letters.
  const std::vector<Cell>& headings =
      guess.headerRow < sheet.rows.size() ? sheet.rows[guess.headerRow] : none;
  size_t from = 0;
  // For the last pair, min turns "no comma found" into map.size(), and from then becomes
  // map.size() + 1, which ends the loop. With "name=B" that is 6 and then 7. The <= lets a
  // trailing comma produce one empty pair, which is skipped.
  while (from <= map.size()) {
    const size_t comma = std::min(map.find(',', from), map.size());
    const std::string pair = map.substr(from, comma - from);
    from = comma + 1;
    if (pair.empty()) continue;
    // The split is at the first equals sign, so a heading may contain another one. It cannot
    // contain a comma, which has already ended the pair.
    const size_t eq = pair.find('=');
    if (eq == std::string::npos) return Error{"--map espera campo=coluna: «" + pair + "»."};
    const std::string name = pair.substr(0, eq);
    const std::string column = pair.substr(eq + 1);
    // A field is named either by its exact key or by its label, the label being compared after
    // foldHeading on both sides.
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const ImportField& f) {
      return f.key == name || foldHeading(importFieldLabel(kind, f.key)) == foldHeading(name);
    });
    if (field == fields.end()) return Error{"Campo desconhecido em --map: «" + name + "»."};
    std::optional<size_t> at;
    // Headings are tried before letters, so a column titled "C" is found by its title wherever it
    // stands. When two headings match, the leftmost wins.
    for (size_t c = 0; c < headings.size() && !at; ++c) {
      if (!column.empty() && foldHeading(headings[c].text) == foldHeading(column)) at = c;
    }
    if (!at) at = columnLetters(column);
    // This bound must come before the resize below, because three letters can name a column far to
    // the right and guess.fields grows to reach it.
    if (!at || *at >= kMaxSheetColumns) {
      return Error{"Coluna desconhecida em --map: «" + column + "»."};
    }
    // Takes the field away from the column the guess, or an earlier pair, gave it, so that two
    // columns do not claim it. The assignment below also replaces whatever field the chosen column
    // had, and that field is then left without this column.
    for (std::string& f : guess.fields) {
      if (f == field->key) f.clear();
    }
    if (guess.fields.size() <= *at) guess.fields.resize(*at + 1);
    guess.fields[*at] = std::string(field->key);
  }
  return okStatus();
}

// The inverse of columnLetters, built from the last letter to the first. For 27, n starts at 28:
// 27 % 26 = 1 puts "B", n becomes 27 / 26 = 1, 0 % 26 = 0 puts "A" in front, and n becomes 0,
// giving "AB".
std::string columnName(size_t c) {
  std::string out;
  for (size_t n = c + 1; n > 0; n = (n - 1) / 26) {
    out.insert(out.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return out;
}

// Checks the arguments, reads both files, settles the columns, prints them and the rows left out,
// and saves last. A return before writeSchool therefore leaves the output file as it was.
int run(const CommandLine& line) {
  const std::string& schoolPath = line.operand(0);
  const std::string& sheetPath = line.operand(1);
  // The dereferences here and for --kind rely on both options being marked required in kOptions.
  const std::string out = *line.value("-o");
  const auto kind = importKindFromKey(*line.value("--kind"));
  if (!kind)
    return usageError(line, "--kind aceita professores, turmas, disciplinas ou atribuicoes.");
  // Refuses an existing output before any file is read. writeSchool makes the same check again
  // when it saves.
  if (pathExists(out) && !line.has("--force")) return workFailed(existsMessage(out));
  std::optional<SchoolDocument> school = openSchool(schoolPath);
  if (!school) return 1;
  const Result<std::string> bytes = readFile(sheetPath);
  if (!bytes) return workFailed(bytes.error());
  const size_t slash = sheetPath.find_last_of('/');
  const Result<Workbook> workbook =
      readSpreadsheet(*bytes, slash == std::string::npos ? sheetPath : sheetPath.substr(slash + 1));
  if (!workbook) return workFailed("Não foi possível ler " + sheetPath + ": " + workbook.error());
  const std::vector<Sheet>& sheets = workbook->sheets;
  // Points into the workbook, which must stay alive and unchanged until run ends.
  const Sheet* sheet = sheets.empty() ? nullptr : &sheets[0];
  if (const auto name = line.value("--sheet")) {
    // The name must match exactly, capitals and accents included; otherwise the message lists the
    // names there are.
    const auto it =
        std::find_if(sheets.begin(), sheets.end(), [&](const Sheet& s) { return s.name == *name; });
    if (it == sheets.end()) {
      std::string names;
      for (const Sheet& s : sheets) names += (names.empty() ? "" : ", ") + s.name;
      return workFailed("A folha «" + *name + "» não existe em " + sheetPath + " (tem: " + names +
                        ").");
    }
    sheet = &*it;
  }
  if (!sheet || sheet->rows.empty()) return workFailed(sheetPath + " não tem linhas.");

  ColumnGuess columns = guessColumns(*sheet, *kind);
  if (const auto map = line.value("--map")) {
    // The map is applied over the guess, so fields it does not mention keep their guessed columns.
    // A wrong map counts as a usage error and not as failed work.
    if (Status s = applyMap(*map, *sheet, *kind, columns); !s) return usageError(line, s.error());
  }
  std::cout << "Folha «" << sheet->name << "», títulos na linha " << columns.headerRow + 1 << ":\n";
  for (size_t c = 0; c < columns.fields.size(); ++c) {
    if (columns.fields[c].empty()) continue;
    std::cout << "  " << columnName(c) << " «" << cellText(*sheet, columns.headerRow, c) << "» → "
              << importFieldLabel(*kind, columns.fields[c]) << "\n";
  }
  const ImportResult result = importRows(*school, *sheet, *kind, columns, defaultIdGenerator());
  for (const ImportedRow& row : result.rows) {
    if (!row.problem.empty()) std::cout << "Linha " << row.line << ": " << row.problem << "\n";
  }
  // result.rows holds the imported rows as well as those with a problem, so the difference is the
  // number left out.
  const size_t left = result.rows.size() - result.imported;
  // Rows left out do not stop the save or change the exit code: the command still ends with 0 and
  // tells their number.
  if (Status written = writeSchool(out, result.doc, line.has("--force")); !written) {
    return workFailed(written.error());
  }
  std::cout << result.imported << " " << nounOf(*kind);
  if (left > 0) std::cout << ", " << left << " linha(s) deixada(s) de fora";
  std::cout << "; gravado em " << out << ".\n";
  return 0;
}

}  // namespace

const Command kImport = {
    .name = "import",
    .operands = kOperands,
    .options = kOptions,
    .summary =
        "Acrescenta a uma escola os professores, as turmas, as disciplinas ou as "
        "atribuições de uma folha de cálculo (XLSX, ODS ou CSV).",
    .notes = kNotes,
    .examples = kExamples,
    .run = run,
};

}  // namespace calvara::cli
