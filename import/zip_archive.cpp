/*
 * Opens a ZIP archive over bytes in memory with libzip and unpacks entries by name. One budget,
 * set by open, shrinks with each chunk that read takes and is not restored between entries.
 */
#include "import/zip_archive.h"

#include <zip.h>

namespace calvara {

// zip_discard closes the archive without writing anything back.
void ZipArchive::Close::operator()(zip* archive) const { zip_discard(archive); }

Result<ZipArchive> ZipArchive::open(std::string_view bytes, size_t unpackedBudget) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer, which stays the caller's.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return Error{std::string(kNotSpreadsheet)};
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (!archive) {
    // The archive takes over the source only when it opens; on failure it is still ours to free.
    zip_source_free(source);
    return Error{std::string(kNotSpreadsheet)};
  }
  return ZipArchive(archive, unpackedBudget);
}

bool ZipArchive::has(std::string_view name) const {
  return zip_name_locate(archive_.get(), std::string(name).c_str(), 0) >= 0;
}

std::optional<Result<std::string>> ZipArchive::read(std::string_view name) {
  const zip_int64_t index = zip_name_locate(archive_.get(), std::string(name).c_str(), 0);
  if (index < 0) return std::nullopt;
  const Error damaged{std::string(kNotSpreadsheet)};
  zip_file_t* file = zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0);
  if (!file) return Result<std::string>(damaged);
  std::string out;
  char chunk[1 << 16];
  for (;;) {
    const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
    if (n < 0) {
      zip_fclose(file);
      return Result<std::string>(damaged);
    }
    if (n == 0) break;
    // Tested before the chunk is appended, so `out` never grows beyond the budget. The message
    // uses limit_, because budget_ has shrunk by then.
    if (static_cast<size_t>(n) > budget_) {
      zip_fclose(file);
      return Result<std::string>(
          Error{"A folha de cálculo descomprimida é grande demais para importar (mais de " +
                std::to_string(limit_ >> 20) + " MB)."});
    }
    budget_ -= static_cast<size_t>(n);
    out.append(chunk, static_cast<size_t>(n));
  }
  zip_fclose(file);
  return Result<std::string>(std::move(out));
}

}  // namespace calvara
