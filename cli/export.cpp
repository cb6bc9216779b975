// calvara-cli export: the sheets of a choice, from the school's stored timetable, as the
// printing page builds them, written as PDF, XLSX or the batch's JSON.
#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "commands.h"
#include "core/export/builders.h"
#include "core/export/sheet_json.h"
#include "files.h"
#include "render/logo.h"
#include "render/pdf.h"
#include "render/xlsx.h"

namespace calvara::cli {
namespace {

using json = nlohmann::json;

constexpr char kUsage[] =
    "Uso: calvara-cli export FICHEIRO (--kind TIPO [--classes T1,T2] [--teachers P1,P2]\n"
    "       [--rooms S1,S2] [--subject CÓDIGO | --area NOME] [--teacher CÓDIGO --day N]\n"
    "       | --selection ESCOLHA.json) [--options OPÇÕES.json] [--bw] [--paper A4|A3]\n"
    "       [--orientation portrait|landscape] [--teacher-label name|code|none] [--no-signatures]\n"
    "       -o SAÍDA.pdf|SAÍDA.xlsx|SAÍDA.json\n"
    "  TIPO: turmas, professores, salas, geral, disciplina, distribuicao, substituicoes,\n"
    "        salasLivres; N: o dia (0 = o primeiro dia da escola).\n";

struct ExportArgs {
  std::string file, out;
  std::optional<std::string> kind, selectionFile, optionsFile;
  std::optional<std::string> classes, teachers, rooms, subject, area, teacher, day;
  std::optional<std::string> paper, orientation, teacherLabel;
  bool bw = false, noSignatures = false;
};

std::optional<ExportArgs> parse(const Args& args) {
  ExportArgs a;
  const std::pair<const char*, std::optional<std::string>*> valued[] = {
      {"-o", nullptr},
      {"--kind", &a.kind},
      {"--selection", &a.selectionFile},
      {"--options", &a.optionsFile},
      {"--classes", &a.classes},
      {"--teachers", &a.teachers},
      {"--rooms", &a.rooms},
      {"--subject", &a.subject},
      {"--area", &a.area},
      {"--teacher", &a.teacher},
      {"--day", &a.day},
      {"--paper", &a.paper},
      {"--orientation", &a.orientation},
      {"--teacher-label", &a.teacherLabel}};
  bool haveOut = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--bw") {
      a.bw = true;
      continue;
    }
    if (arg == "--no-signatures") {
      a.noSignatures = true;
      continue;
    }
    bool matched = false;
    for (const auto& [flag, target] : valued) {
      if (arg != flag) continue;
      if (i + 1 >= args.size()) return std::nullopt;
      matched = true;
      if (target) {
        *target = args[++i];
      } else {
        a.out = args[++i];
        haveOut = true;
      }
    }
    if (matched) continue;
    if (!arg.starts_with("-") && a.file.empty()) {
      a.file = arg;
      continue;
    }
    return std::nullopt;
  }
  if (a.file.empty() || !haveOut || a.kind.has_value() == a.selectionFile.has_value()) {
    return std::nullopt;
  }
  return a;
}

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

// Ids of the records named by id, code or name.
template <class T, class Names>
Result<std::vector<Id>> idsOf(const CowVector<T>& records, const std::string& list,
                              std::string_view what, Names names) {
  std::vector<Id> ids;
  for (const std::string& wanted : splitList(list)) {
    const T* found = nullptr;
    for (const T& r : records) {
      if (r.id == wanted || names(r, wanted)) {
        found = &r;
        break;
      }
    }
    if (!found) return Error{std::string(what) + " desconhecido(a): " + wanted + "."};
    ids.push_back(found->id);
  }
  return ids;
}

Result<json> readJsonFile(const std::string& path) {
  auto text = readFile(path);
  if (!text) return Error{text.error()};
  json value = json::parse(*text, nullptr, false);
  if (value.is_discarded()) return Error{"O ficheiro " + path + " não é JSON válido."};
  return value;
}

Result<ExportSelection> selectionOf(const ExportArgs& a, const SchoolDocument& doc) {
  if (a.selectionFile) {
    auto value = readJsonFile(*a.selectionFile);
    if (!value) return Error{value.error()};
    return exportSelectionFromJson(*value);
  }
  ExportSelection s;
  auto kind = exportKindFromKey(*a.kind);
  if (!kind) return Error{"Tipo de impressão desconhecido: " + *a.kind + "."};
  s.kind = *kind;
  auto byCodeOrName = [](const auto& r, const std::string& w) {
    return r.code == w || r.name == w;
  };
  if (a.classes) {
    auto ids = idsOf(doc.classes, *a.classes, "Turma",
                     [](const SchoolClass& c, const std::string& w) { return c.name == w; });
    if (!ids) return Error{ids.error()};
    s.classIds = *ids;
  }
  if (a.teachers) {
    auto ids = idsOf(doc.teachers, *a.teachers, "Professor", byCodeOrName);
    if (!ids) return Error{ids.error()};
    s.teacherIds = *ids;
  }
  if (a.rooms) {
    for (const std::string& room : splitList(*a.rooms)) {
      const auto it = std::find_if(doc.rooms.begin(), doc.rooms.end(),
                                   [&](const Room& r) { return r.id == room || r.name == room; });
      s.roomIds.push_back(it != doc.rooms.end() ? it->id : "sala:" + room);
    }
  }
  if (a.subject) {
    auto ids = idsOf(doc.subjects, *a.subject, "Disciplina", byCodeOrName);
    if (!ids) return Error{ids.error()};
    s.subjectId = ids->empty() ? std::nullopt : std::optional<Id>(ids->front());
  }
  if (a.area) {
    s.areaMode = true;
    s.area = *a.area;
  }
  if (a.teacher) {
    auto ids = idsOf(doc.teachers, *a.teacher, "Professor", byCodeOrName);
    if (!ids) return Error{ids.error()};
    s.teacherId = ids->empty() ? std::nullopt : std::optional<Id>(ids->front());
  }
  if (a.day) {
    try {
      s.day = std::stoi(*a.day);
    } catch (const std::exception&) {
      return Error{"O dia deve ser um número: " + *a.day + "."};
    }
  }
  return s;
}

Result<PrintOptions> optionsOf(const ExportArgs& a) {
  PrintOptions o;
  if (a.optionsFile) {
    auto value = readJsonFile(*a.optionsFile);
    if (!value) return Error{value.error()};
    auto read = printOptionsFromJson(*value);
    if (!read) return Error{read.error()};
    o = *read;
  }
  json flags = json::object();
  if (a.paper) flags["paper"] = *a.paper;
  if (a.orientation) flags["orientation"] = *a.orientation;
  if (a.teacherLabel) flags["teacherLabel"] = *a.teacherLabel;
  auto merged = printOptionsFromJson(flags);
  if (!merged) return Error{merged.error()};
  if (a.paper) o.paper = merged->paper;
  if (a.orientation) o.orientation = merged->orientation;
  if (a.teacherLabel) o.teacherLabel = merged->teacherLabel;
  if (a.bw) o.color = false;
  if (a.noSignatures) o.signatures = false;
  return o;
}

bool endsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char s, char t) {
           return s == std::tolower(static_cast<unsigned char>(t));
         });
}

}  // namespace

int exportSheets(const Args& args) {
  const auto parsed = parse(args);
  if (!parsed) {
    std::cerr << kUsage;
    return 2;
  }
  const ExportArgs& a = *parsed;
  const bool toJson = endsWith(a.out, ".json");
  const bool toPdf = endsWith(a.out, ".pdf");
  if (!toJson && !toPdf && !endsWith(a.out, ".xlsx")) {
    std::cerr << "A saída deve terminar em .pdf, .xlsx ou .json.\n";
    return 2;
  }
  auto doc = readSchoolFile(a.file);
  if (!doc) {
    std::cerr << doc.error() << "\n";
    return 1;
  }
  auto selection = selectionOf(a, *doc);
  auto options = optionsOf(a);
  for (const std::string* e :
       {selection ? nullptr : &selection.error(), options ? nullptr : &options.error()}) {
    if (e) {
      std::cerr << *e << "\n";
      return 1;
    }
  }
  if (!doc->timetable && exportKindInfo(selection->kind).needsTimetable) {
    std::cerr << "A escola ainda não tem horário gerado: só a distribuição de serviço pode ser "
                 "exportada.\n";
    return 1;
  }
  const SheetBatch batch = buildDocumentBatch(*doc, *selection, *options);
  std::string bytes;
  if (toJson) {
    bytes = sheetBatchToJson(batch, 1) + "\n";
  } else {
    if (batch.sheets.empty()) {
      std::cerr << "Nada corresponde à escolha: não há folhas para exportar.\n";
      return 1;
    }
    // A logo that cannot be printed leaves the sheets without it, said once.
    SchoolInfo school = doc->school;
    if (school.logo) {
      if (auto logo = decodeLogo(*school.logo); !logo) {
        std::cerr << "Aviso: as folhas saem sem o logótipo da escola. " << logo.error() << "\n";
        school.logo.reset();
      }
    }
    auto file = toPdf ? makePdf(school, batch.sheets, *options, todayText())
                      : makeXlsx(school, batch.sheets, *options);
    if (!file) {
      std::cerr << file.error() << "\n";
      return 1;
    }
    bytes = std::move(*file);
  }
  Status written = writeFile(a.out, bytes);
  if (!written) {
    std::cerr << written.error() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace calvara::cli
