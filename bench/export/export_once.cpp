// One build and render of the class sheets (PDF and XLSX) and of the A3 board of the large
// generated school, each timed once, then the peak resident memory of the whole run. Writes the
// files into the folder given, so run.sh can time LibreOffice on the same workbook.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/generated_school/generated_school.h"
#include "core/export/builders.h"
#include "render/pdf.h"
#include "render/xlsx.h"

int main(int argc, char** argv) {
  using namespace calvara;
  const std::string folder = argc > 1 ? argv[1] : ".";
  const SchoolDocument doc = bench::largeSchool();
  const std::span<const Placement> placements = doc.timetable->placements.get();
  struct Job {
    const char* file;
    ExportKind kind;
    PrintOptions options;
    bool pdf;
  } jobs[] = {{"turmas.pdf", ExportKind::kTurmas, {}, true},
              {"turmas.xlsx", ExportKind::kTurmas, {}, false},
              {"geral-a3.pdf", ExportKind::kGeral, {.paper = Paper::kA3}, true}};
  for (const Job& job : jobs) {
    const auto start = std::chrono::steady_clock::now();
    const SheetBatch batch = buildBatch(doc, placements, {.kind = job.kind}, job.options);
    auto bytes = job.pdf ? makePdf(doc.school, batch.sheets, job.options, "01/02/2025")
                         : makeXlsx(doc.school, batch.sheets, job.options);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!bytes) {
      std::fprintf(stderr, "%s: %s\n", job.file, bytes.error().c_str());
      return 1;
    }
    std::ofstream(folder + "/" + job.file, std::ios::binary) << *bytes;
    std::printf("%-14s %3zu folha(s) %8.1f ms %9zu bytes\n", job.file, batch.sheets.size(), ms,
                bytes->size());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("pico de memória %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
