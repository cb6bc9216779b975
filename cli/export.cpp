// calvara-cli export: the sheets of a choice, from the school's stored timetable, as the
// printing page builds them, written as PDF, XLSX or the batch's JSON.
#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "commands.h"
#include "core/export/builders.h"
#include "core/export/sheet_json.h"
#include "core/model/derived.h"
#include "core/model/record_nouns.h"
#include "core/timetable/checker.h"
#include "files.h"
#include "printing/export_job.h"

namespace calvara::cli {
namespace {

using json = nlohmann::json;

constexpr std::string_view kOperands[] = {"FICHEIRO"};
// The functions below ask for these options by the same literal names. A name changed only here
// would make their lookups return nullopt without any message.
constexpr Option kOptions[] = {
    {.name = "--kind", .value = "TIPO", .help = "o que imprimir (ver TIPO abaixo)"},
    {.name = "--selection",
     .value = "ESCOLHA.json",
     .help = "a escolha num ficheiro, em vez de --kind e das opções que o seguem"},
    {.name = "--classes", .value = "T1,T2", .help = "turmas: os nomes (todas, sem esta opção)"},
    {.name = "--teachers",
     .value = "P1,P2",
     .help = "professores: os códigos ou nomes (todos, sem esta opção)"},
    {.name = "--rooms", .value = "S1,S2", .help = "salas: os nomes (todas, sem esta opção)"},
    {.name = "--subject", .value = "CÓDIGO", .help = "disciplina: a disciplina"},
    {.name = "--area", .value = "NOME", .help = "disciplina: a área, em vez de uma disciplina"},
    {.name = "--teacher", .value = "CÓDIGO", .help = "substituicoes: o professor ausente"},
    {.name = "--day",
     .value = "N",
     .help = "substituicoes, salasLivres: o dia, 0 para o primeiro dia da semana"},
    {.name = "--options", .value = "OPÇÕES.json", .help = "as opções de impressão num ficheiro"},
    {.name = "--bw", .help = "a preto e branco"},
    {.name = "--paper", .value = "A4|A3", .help = "o tamanho do papel"},
    {.name = "--orientation",
     .value = "portrait|landscape",
     .help = "a orientação: ao alto ou deitada (a de cada tipo, sem esta opção)"},
    {.name = "--teacher-label",
     .value = "name|code|none",
     .help = "o professor nas grelhas: o nome, o código ou nada"},
    {.name = "--no-signatures", .help = "sem as linhas de assinatura"},
    {.name = "--changed-since",
     .value = "OUTRO.horario",
     .help = "turmas, professores, salas: só as folhas diferentes das do horário de OUTRO"},
    {.name = "-o",
     .value = "SAÍDA",
     .help = "o ficheiro a escrever: .pdf, .xlsx ou .json (as folhas em JSON)",
     .required = true},
};
// helpText prints the notes without wrapping them, so the line breaks are set by hand.
constexpr char kNotes[] =
    "TIPO: turmas, professores, salas, geral, disciplina, distribuicao, substituicoes,\n"
    "salasLivres. As listas separam-se por vírgulas; as opções depois de --options\n"
    "sobrepõem-se às do ficheiro. Só a distribuição de serviço dispensa o horário gerado.\n"
    "Com --changed-since saem só as folhas que mudaram desde o horário de OUTRO, cada uma\n"
    "com a nota «Horário alterado em» e a data do horário de FICHEIRO.";
constexpr std::string_view kExamples[] = {
    "calvara-cli export escola.horario --kind turmas -o turmas.pdf",
    "calvara-cli export escola.horario --kind substituicoes --teacher AM --day 0 -o falta.xlsx",
    "calvara-cli export escola.horario --kind professores --changed-since afixado.horario -o "
    "novas.pdf"};

// Splits at commas and drops empty pieces, but does not trim spaces: "8A,,8B" gives "8A" and "8B",
// while "8A, 8B" gives "8A" and " 8B".
std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    // After the last comma find returns npos, which min cuts to the text's size. The next start is
    // then size + 1 and ends the loop.
    const size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

// Ids of the records named by id, code or name.
template <class T, class Names>
Result<std::vector<Id>> idsOf(const CowVector<T>& records, const std::string& list, Names names) {
  std::vector<Id> ids;
  for (const std::string& wanted : splitList(list)) {
    const T* found = nullptr;
    for (const T& r : records) {
      // The first record that matches in any way wins, so an earlier record's name beats a later
      // one's id.
      if (r.id == wanted || names(r, wanted)) {
        found = &r;
        break;
      }
    }
    if (!found) return Error{agreeing<T>("desconhecido") + ": " + wanted + "."};
    ids.push_back(found->id);
  }
  return ids;
}

Result<json> readJsonFile(const std::string& path) {
  auto text = readFile(path);
  if (!text) return Error{text.error()};
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
  // turns into an error.
  json value = json::parse(*text, nullptr, false);
  if (value.is_discarded()) return Error{"O ficheiro " + path + " não é JSON válido."};
  return value;
}

// The choice the flags make; records are looked up in `doc`.
Result<ExportSelection> flagSelection(const CommandLine& line, ExportKind kind,
                                      std::optional<int> day, const SchoolDocument& doc) {
  ExportSelection s;
  s.kind = kind;
  s.day = day;
  // Serves teachers and subjects, which have both a code and a name; classes are matched by name
  // alone.
  auto byCodeOrName = [](const auto& r, const std::string& w) {
    return r.code == w || r.name == w;
  };
  if (const auto classes = line.value("--classes")) {
    auto ids = idsOf(doc.classes, *classes,
                     [](const SchoolClass& c, const std::string& w) { return c.name == w; });
    if (!ids) return Error{ids.error()};
    s.classIds = *ids;
  }
  if (const auto teachers = line.value("--teachers")) {
    auto ids = idsOf(doc.teachers, *teachers, byCodeOrName);
    if (!ids) return Error{ids.error()};
    s.teacherIds = *ids;
  }
  if (const auto rooms = line.value("--rooms")) {
    for (const std::string& room : splitList(*rooms)) {
      const auto it = std::find_if(doc.rooms.begin(), doc.rooms.end(),
                                   [&](const Room& r) { return r.id == room || r.name == room; });
      // Unlike the other flags, an unknown room is no error: "B12" without a record becomes the id
      // "sala:B12".
      s.roomIds.push_back(it != doc.rooms.end() ? it->id : "sala:" + room);
    }
  }
  if (const auto subject = line.value("--subject")) {
    auto ids = idsOf(doc.subjects, *subject, byCodeOrName);
    if (!ids) return Error{ids.error()};
    // Only the first of several names is used. A value such as "," resolves to nothing and leaves
    // the subject unset, which missingChoice then refuses for this kind.
    if (!ids->empty()) s.subjectId = ids->front();
  }
  if (const auto area = line.value("--area")) {
    // Area mode makes missingChoice ask for an area in place of a subject.
    s.areaMode = true;
    s.area = *area;
  }
  if (const auto teacher = line.value("--teacher")) {
    auto ids = idsOf(doc.teachers, *teacher, byCodeOrName);
    if (!ids) return Error{ids.error()};
    if (!ids->empty()) s.teacherId = ids->front();
  }
  return s;
}

// What a kind cannot do without, named as the flags that give it; empty when nothing is missing.
std::string missingChoice(const ExportSelection& s) {
  switch (s.kind) {
    case ExportKind::kDisciplina:
      if (s.areaMode ? !s.area : !s.subjectId) {
        return "Para --kind disciplina indique --subject CÓDIGO ou --area NOME.";
      }
      break;
    case ExportKind::kSubstituicoes:
      if (!s.teacherId) return "Para --kind substituicoes indique --teacher CÓDIGO (quem falta).";
      if (!s.day) return "Para --kind substituicoes indique --day N (o dia da falta).";
      break;
    default:
      break;
  }
  return {};
}

// The refusal of a day the school does not teach, listing the days it does.
std::optional<std::string> dayRefusal(const SchoolDocument& doc, std::optional<int> day) {
  const std::vector<int> taught = activeDays(doc);
  // No day at all passes, because whether a kind needs one is settled by missingChoice. A negative
  // number gets through wholeNumber and is stopped here, as it is not among the taught days.
  if (!day || std::find(taught.begin(), taught.end(), *day) != taught.end()) return std::nullopt;
  std::string days;
  for (const int d : taught) {
    days += (days.empty() ? "" : ", ") + std::to_string(d) + " (" + dayName(doc, d) + ")";
  }
  return "O dia " + std::to_string(*day) + " de --day não é lectivo nesta escola; os dias " +
         "lectivos são " + (days.empty() ? "nenhum" : days) + ".";
}

// Settings are layered: the defaults, then the --options file, then the single flags, so a flag
// overrides the file whatever their order on the command line.
Result<PrintOptions> optionsOf(const CommandLine& line) {
  PrintOptions o;
  if (const auto file = line.value("--options")) {
    auto value = readJsonFile(*file);
    if (!value) return Error{value.error()};
    auto read = printOptionsFromJson(*value);
    if (!read) return Error{read.error()};
    o = *read;
  }
  json flags = json::object();
  if (const auto paper = line.value("--paper")) flags["paper"] = *paper;
  if (const auto orientation = line.value("--orientation")) flags["orientation"] = *orientation;
  if (const auto label = line.value("--teacher-label")) flags["teacherLabel"] = *label;
  // The flags go through the same reader as the file, so a bad value is refused by the same rules.
  auto merged = printOptionsFromJson(flags);
  if (!merged) return Error{merged.error()};
  // Only the fields whose flag was given are copied. Copying all of `merged` would lose what the
  // file had set for the others.
  if (flags.contains("paper")) o.paper = merged->paper;
  if (flags.contains("orientation")) o.orientation = merged->orientation;
  if (flags.contains("teacherLabel")) o.teacherLabel = merged->teacherLabel;
  if (line.has("--bw")) o.color = false;
  if (line.has("--no-signatures")) o.signatures = false;
  return o;
}

bool endsWith(const std::string& text, std::string_view suffix) {
  // The size is compared first because equal reads as many characters of `text` as the suffix has.
  // `suffix` must be lower case, as only the text is lowered: "FOLHAS.PDF" ends with ".pdf".
  return text.size() >= suffix.size() &&
         std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char s, char t) {
           // The cast matters for names with accents: tolower is undefined for the negative values
           // their bytes may have as char.
           return s == std::tolower(static_cast<unsigned char>(t));
         });
}

int run(const CommandLine& line) {
  const auto kindKey = line.value("--kind");
  // Equal means both were given or neither was; exactly one of the two is needed.
  if (kindKey.has_value() == line.has("--selection")) {
    return usageError(line, kindKey ? "Use --kind ou --selection, não os dois."
                                    : "Falta --kind TIPO ou --selection ESCOLHA.json.");
  }
  std::optional<ExportKind> kind;
  // The kind is assigned inside the condition. Past this block it is empty only when --selection
  // is in use, which is why *kind can be read further down.
  if (kindKey && !(kind = exportKindFromKey(*kindKey))) {
    std::string kinds;
    for (const ExportKindInfo& info : exportKinds()) {
      kinds += (kinds.empty() ? "" : ", ") + std::string(info.key);
    }
    return usageError(line, "O valor de --kind deve ser um destes: " + kinds + ": " + *kindKey);
  }
  std::optional<int> day;
  // The test is whether a number was read, not its value, so "--day 0" is accepted.
  if (const auto dayText = line.value("--day"); dayText && !(day = wholeNumber(*dayText))) {
    return usageError(
        line, "O valor de --day deve ser o número de um dia (0 para o primeiro): " + *dayText);
  }
  // Can be dereferenced because -o is declared as required and readCommandLine refuses a line
  // without it.
  const std::string out = *line.value("-o");
  const bool toJson = endsWith(out, ".json");
  const bool toPdf = endsWith(out, ".pdf");
  // The name is checked before the school is opened, so a wrong ending is reported without reading
  // any file.
  if (!toJson && !toPdf && !endsWith(out, ".xlsx")) {
    return usageError(line, "O nome dado a -o deve terminar em .pdf, .xlsx ou .json: " + out);
  }
  const auto doc = openSchool(line.operand(0));
  if (!doc) return 1;
  // Starts as an error only to have a value; both branches below replace it.
  Result<ExportSelection> selection = Error{};
  // A selection file brings its own day, and the one parsed from --day is not used.
  if (const auto file = line.value("--selection")) {
    auto value = readJsonFile(*file);
    selection =
        value ? exportSelectionFromJson(*value) : Result<ExportSelection>(Error{value.error()});
  } else {
    selection = flagSelection(line, *kind, day, *doc);
  }
  if (!selection) return workFailed(selection.error());
  // A missing choice is wrong usage and exits with 2, while a day that this school does not teach
  // depends on its data and exits with 1.
  if (const std::string missing = missingChoice(*selection); !missing.empty()) {
    return usageError(line, missing);
  }
  if (const auto refused = dayRefusal(*doc, selection->day)) return workFailed(*refused);
  const auto options = optionsOf(line);
  if (!options) return workFailed(options.error());
  // The school whose sheets are on the doors: only the sheets that differ from its are written.
  std::optional<SchoolDocument> since;
  if (const auto other = line.value("--changed-since")) {
    // The kind comes from the selection, so this also covers one read from a file, and it is
    // settled before the other school is opened.
    if (!hasChangedSheets(selection->kind)) {
      return usageError(line, "--changed-since vale só para --kind turmas, professores ou salas.");
    }
    since = openSchool(*other);
    if (!since) return 1;
    if (!since->timetable) {
      return workFailed("A escola " + *other + " não tem horário com que comparar as folhas.");
    }
  }
  const SchoolDocument* changedSince = since ? &*since : nullptr;
  if (toJson) {
    // The JSON branch does not go through renderExport, so it looks for the timetable itself
    // before building the sheets.
    if (!doc->timetable && exportKindInfo(selection->kind).needsTimetable) {
      return workFailed(
          "A escola ainda não tem horário gerado: só a distribuição de serviço pode ser "
          "exportada.");
    }
    const Status written = writeFile(
        out,
        sheetBatchToJson(buildDocumentBatch(*doc, *selection, *options, changedSince), 1) + "\n");
    return written ? 0 : workFailed(written.error());
  }
  // The window's export job, without a platform to read WebP logos.
  const ExportChoice choice{*selection, *options, toPdf ? ExportFormat::kPdf : ExportFormat::kXlsx,
                            changedSince};
  auto file = renderExport(*doc, choice, {});
  if (!file) return workFailed(file.error());
  // A logo left out is only a warning on standard error; the file is still written and the exit
  // code does not change.
  if (!file->logoLeftOut.empty()) {
    std::cerr << "Aviso: as folhas saem sem o logótipo da escola. " << file->logoLeftOut << "\n";
  }
  auto written = saveTo(out)(*file);
  return written ? 0 : workFailed(written.error());
}

}  // namespace

// Designated initializers must keep the order of the fields in Command, so a new one goes where
// the struct declares it.
const Command kExport = {
    .name = "export",
    .operands = kOperands,
    .options = kOptions,
    .summary =
        "Escreve as folhas de impressão de uma escolha, a partir do horário guardado e como "
        "a página Impressão as faz, em PDF, XLSX ou JSON.",
    .notes = kNotes,
    .examples = kExamples,
    .run = run,
};

}  // namespace calvara::cli
