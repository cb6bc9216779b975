/*
 * Turns a finished import into a plain Portuguese text. It reads counts from the new school's
 * document for the first part, then writes the report's messages gathered by kind. An empty report
 * ends the text early with a sentence saying that everything was imported.
 */
#include <map>
#include <numeric>

#include "core/model/derived.h"
#include "core/model/period_times.h"
#include "import/fet_import.h"
#include "import/names.h"

namespace calvara {

std::string fetReportText(const FetImport& imported, std::string_view fileName) {
  const SchoolDocument& doc = imported.doc;
  int days = 0;
  for (const Day& d : doc.days) days += d.active;
  int periods = 0;
  for (const Lesson& l : doc.lessons) periods += lessonHours(doc, l);
  // The document must hold a shift with at least one period, because the first shift and its first
  // and last times are read without a check.
  const Shift& shift = doc.shifts[0];
  const auto times = periodTimes(shift);
  std::string out = "Importação do ficheiro FET \"" + fileStem(fileName) + "\" para a escola \"" +
                    doc.school.name + "\".\n\n";
  out += "Importado:\n- dias lectivos: " + std::to_string(days) + "\n- tempos do turno \"" +
         shift.name + "\": " + std::to_string(shift.periods) + " (" +
         formatTime(times.front().start) + " – " + formatTime(times.back().end) + ")\n" +
         "- disciplinas: " + std::to_string(doc.subjects.size()) +
         "\n- professores: " + std::to_string(doc.teachers.size()) +
         "\n- turmas: " + std::to_string(doc.classes.size()) +
         "\n- salas: " + std::to_string(doc.rooms.size()) +
         "\n- atribuições: " + std::to_string(doc.lessons.size()) + ", com " +
         std::to_string(periods) +
         " tempos semanais\n- tempos fixos: " + std::to_string(doc.fixed.size()) + "\n\n";
  if (imported.report.empty()) return out + "Tudo o que o ficheiro tem foi importado.\n";
  out += "Não importado ou mudado (" + std::to_string(imported.report.size()) + "):\n";
  // Grouped by kind, the kinds in the order they first appear.
  std::vector<std::string> kinds;
  // The map would sort the kinds by name, so `kinds` keeps their order apart. The pointers stay
  // valid because the report is const here and outlives them.
  std::map<std::string, std::vector<const FetReportLine*>> byKind;
  for (const FetReportLine& line : imported.report) {
    auto& lines = byKind[line.kind];
    // An empty list means the kind is new: lines of kinds b, a, b come out as b, b, a.
    if (lines.empty()) kinds.push_back(line.kind);
    lines.push_back(&line);
  }
  for (const auto& kind : kinds) {
    for (const FetReportLine* line : byKind[kind]) out += "- " + line->message + "\n";
  }
  return out;
}

}  // namespace calvara
