// A ZIP archive held in memory (libzip), read entry by entry within a budget of unpacked bytes
// shared by all entries, so that an archive that unpacks to far more than it weighs (a zip bomb)
// is refused as soon as it passes the budget, whatever sizes its directory claims.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/result.h"

struct zip;

namespace calvara {

class ZipArchive {
 public:
  // `bytes` must outlive the archive. Fails when they are not a readable ZIP archive.
  static Result<ZipArchive> open(std::string_view bytes, size_t unpackedBudget);

  bool has(std::string_view name) const;
  // The entry's bytes; nullopt when there is no such entry.
  std::optional<Result<std::string>> read(std::string_view name);

 private:
  struct Close {
    void operator()(zip* archive) const;
  };
  ZipArchive(zip* archive, size_t budget) : archive_(archive), limit_(budget), budget_(budget) {}

  std::unique_ptr<zip, Close> archive_;
  size_t limit_;
  size_t budget_;  // what is left of limit_
};

// The refusal of a file that is not a spreadsheet this program reads.
inline constexpr std::string_view kNotSpreadsheet =
    "O ficheiro está danificado ou não é uma folha de cálculo (XLSX, ODS ou CSV).";

}  // namespace calvara
