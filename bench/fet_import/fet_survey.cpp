// Imports every FET file named on the command line and prints, for each kind of report line, in
// how many files it appears and how many things of the files it speaks of; then the files
// refused, by reason, and the totals of what was imported.
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

#include "core/model/derived.h"
#include "core/util/ids.h"
#include "import/fet_import.h"

int main(int argc, char** argv) {
  using namespace calvara;
  struct Tally {
    int files = 0, lines = 0, count = 0;
  };
  std::map<std::string, Tally> kinds;
  std::map<std::string, int> refused;
  int imported = 0, lessons = 0, periods = 0;
  RandomIdGenerator ids;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Result<FetImport> result = importFet(xml, argv[i], 2025, ids);
    if (!result) {
      std::string reason = result.error();
      // "tem 10 dias por semana" and "tem 25 dias" are one reason.
      for (char& c : reason) {
        if (c >= '0' && c <= '9') c = 'N';
      }
      ++refused[reason];
      continue;
    }
    ++imported;
    lessons += static_cast<int>(result->doc.lessons.size());
    for (const Lesson& l : result->doc.lessons) periods += lessonHours(result->doc, l);
    std::map<std::string, bool> seen;
    for (const FetReportLine& line : result->report) {
      Tally& t = kinds[line.kind];
      if (!seen[line.kind]) ++t.files;
      seen[line.kind] = true;
      ++t.lines;
      t.count += line.count;
    }
  }
  std::cout << "imported " << imported << " of " << argc - 1 << " files: " << lessons
            << " lessons, " << periods << " weekly periods\n\nkind\tfiles\tlines\tthings\n";
  for (const auto& [kind, t] : kinds) {
    std::cout << kind << "\t" << t.files << "\t" << t.lines << "\t" << t.count << "\n";
  }
  std::cout << "\nrefused\tfiles\n";
  for (const auto& [reason, n] : refused) std::cout << reason << "\t" << n << "\n";
}
