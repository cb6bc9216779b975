/*
 * Tests extension parsing, image reading, export writing and export opening against real files
 * under root(). Most tests are a table of cases and one loop that puts the case's file name in the
 * trace, so a failure names its row. An image goes in as bytes on disk and comes back as a data
 * URL or a message. The decoder and the opener are passed in as functions, so no platform service
 * takes part. Messages are compared whole, so rewording one in the code under test also means
 * changing it here.
 */
#include "files/image_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include "files/file_names.h"
#include "temp_folder.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;

// Messages name the path as "{path}" in the tables below.
std::string withPath(std::string text, const fs::path& path) {
  // Only the first "{path}" is replaced, and 6 is the length of that marker. A text without it
  // comes back unchanged, so the loops can pass each expected error through here, whether or not
  // it names a path.
  const std::size_t at = text.find("{path}");
  if (at != std::string::npos) text.replace(at, 6, path.string());
  return text;
}

// Builds the long expected base64 text of the image at the size limit. The full size is reserved
// first because that text runs to about a million units.
std::string repeat(std::string_view unit, std::size_t times) {
  std::string out;
  out.reserve(unit.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += unit;
  return out;
}

using ImageTest = testing::TempFolderTest;
using ExportTest = testing::TempFolderTest;

TEST(ExtensionTest, IsThePartAfterTheLastDotInLowerCase) {
  const struct {
    const char* path;
    // nullopt means there is no extension, while "" means the name ends in its dot. A dot that
    // opens the name does not count, so ".png" has none, but in "..pdf" the last dot is the second
    // one and gives "pdf". The dot in "/x.d/logo" belongs to the folder.
    std::optional<std::string> extension;
  } cases[] = {
      {"/x/logo.PNG", "png"},    {"/x/a.b.Jpeg", "jpeg"},     {"/x/.png", std::nullopt},
      {"/x/logo", std::nullopt}, {"/x.d/logo", std::nullopt}, {"/x/logo.", ""},
      {"/x/..pdf", "pdf"},       {"/x/", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(lowerExtension(c.path), c.extension);
  }
}

// Stands in for the platform's decoder: a picture it cannot draw ends in "lixo".
Status testDecoder(std::string_view bytes) {
  // Looks only at the end of the bytes, so empty or plain text input passes here. The refusals of
  // "vazio.png" and "texto.png" therefore have to come from readImage's own look at the bytes.
  if (bytes.ends_with("lixo")) return Error{"não descodifica"};
  return okStatus();
}

TEST_F(ImageTest, ReadsImagesOfAtMostThreeMebibytesWhoseBytesArePngJpegOrWebp) {
  const std::string kSizeMessage = "A imagem é demasiado grande (máximo 3 MB).";
  const std::string kFormatMessage = "Formato de imagem não suportado (use PNG ou JPG).";
  const std::string kNotImage = "O ficheiro não é uma imagem PNG, JPG ou WebP.";
  const std::string png = "\x89PNG\r\n\x1a\n";
  const std::string jpeg = "\xff\xd8\xff\xe0";
  // The length is given because the text holds zero bytes: built from the bare literal, the string
  // would end after the fifth byte.
  const std::string webp = std::string("RIFF\x04\0\0\0WEBP", 12);
  // The rows also fix which complaint wins: an oversized .gif gets the size message, and a valid
  // PNG named "logo" gets the format message. For "limite.png", the 8 signature bytes and one zero
  // encode to the 12 characters "iVBORw0KGgoA", and each further 3 zeros add "AAAA". That count
  // comes out even, with no "=" at the end, only while kMaxImageBytes is a multiple of 3.
  const struct {
    const char* fileName;
    std::string bytes;
    bool ok;
    std::string expected;  // the data URL, or the message
  } cases[] = {
      {"logo.PNG", png, true, "data:image/png;base64,iVBORw0KGgo="},
      {"logo.jpg", jpeg, true, "data:image/jpeg;base64,/9j/4A=="},
      {"logo.JPEG", jpeg, true, "data:image/jpeg;base64,/9j/4A=="},
      {"logo.webp", webp, true, "data:image/webp;base64,UklGRgQAAABXRUJQ"},
      // The bytes tell the type, whatever the name says.
      {"foto.png", jpeg, true, "data:image/jpeg;base64,/9j/4A=="},
      {"limite.png", png + std::string(kMaxImageBytes - png.size(), '\0'), true,
       "data:image/png;base64,iVBORw0KGgoA" + repeat("AAAA", (kMaxImageBytes - 9) / 3)},
      {"grande.png", png + std::string(kMaxImageBytes + 1 - png.size(), '\0'), false, kSizeMessage},
      {"grande.gif", std::string(kMaxImageBytes + 1, '\0'), false, kSizeMessage},
      {"logo.gif", "GIF89a", false, kFormatMessage},
      {".png", png, false, kFormatMessage},
      {"logo", png, false, kFormatMessage},
      {"vazio.png", "", false, kNotImage},
      {"texto.png", "isto não é uma imagem", false, kNotImage},
      {"quase.webp", "RIFF\x04\0\0\0WAVE", false, kNotImage},
      // The right first bytes, but no picture the platform can decode.
      {"danificado.png", png + "lixo", false, kDamagedImageMessage},
      {"danificado.jpg", jpeg + "lixo", false, kDamagedImageMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    const fs::path path = root() / c.fileName;
    // The files stay in root() after the loop. The check without a decoder reads "logo.PNG" again,
    // a file that was accepted in the first row, so the missing decoder is the only difference.
    writeBytes(path, c.bytes);
    const Result<std::string> url = readImage(path, testDecoder);
    // Stops the test on a mismatch, because the next line reads either the value or the error
    // according to c.ok and must not ask for the one that is absent.
    ASSERT_EQ(url.ok(), c.ok);
    EXPECT_EQ(c.ok ? *url : url.error(), c.expected);
  }
  // Without a decoder nothing can be vouched for.
  EXPECT_EQ(readImage(root() / "logo.PNG", {}).error(), kDamagedImageMessage);
}

TEST_F(ImageTest, WhatIsNoReadableFileGivesTheReason) {
  // A plain open of a FIFO for reading waits for a writer, and none comes here. If readImage
  // opened it that way, this test would hang instead of failing. The other name, "falta.png", is
  // never created.
  ASSERT_EQ(::mkfifo((root() / "canal.png").c_str(), 0600), 0);
  const struct {
    const char* fileName;
    std::string reason;
  } cases[] = {
      {"falta.png", "O ficheiro ou a pasta não existe."},
      {"canal.png", "É um canal (pipe) e não um ficheiro."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    const Result<std::string> url = readImage(root() / c.fileName, testDecoder);
    ASSERT_FALSE(url.ok());
    EXPECT_EQ(url.error(), "Não foi possível ler a imagem: " + c.reason);
  }
}

TEST_F(ExportTest, WritesPdfAndXlsxFilesThroughATemporaryFile) {
  const std::string kExtensionMessage = "Só é possível exportar ficheiros PDF ou Excel (.xlsx).";
  // What stands at the target path before the export. The folder is given a child so that a plain
  // remove cannot clear it out of the way.
  enum class Existing { kNothing, kFile, kNonEmptyFolder };
  const struct {
    const char* fileName;
    Existing existing;
    const char* bytes;
    std::optional<std::string> error;  // nullopt: written
    // With nullptr the target is not read back. "velha.xls" expects "antigo", which shows that a
    // refused export leaves the old file's bytes alone.
    const char* writtenBytes;          // what the file holds afterwards (Existing::kFile: old)
  } cases[] = {
      {"Horario.PDF", Existing::kNothing, "%PDF-", std::nullopt, "%PDF-"},
      {"folha.xlsx", Existing::kFile, "PK\x03\x04", std::nullopt, "PK\x03\x04"},
      {"vazio.pdf", Existing::kNothing, "", std::nullopt, ""},
      {"folha.xls", Existing::kNothing, "PK\x03\x04", kExtensionMessage, nullptr},
      {"velha.xls", Existing::kFile, "PK\x03\x04", kExtensionMessage, "antigo"},
      {"folha", Existing::kNothing, "PK\x03\x04", kExtensionMessage, nullptr},
      {"pasta.xlsx", Existing::kNonEmptyFolder, "PK\x03\x04",
       "Não foi possível gravar em {path}: É uma pasta e não um ficheiro.", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    // Each case gets its own folder, so the listing further down can hold nothing but what this
    // case put there.
    const fs::path folder = root() / (std::string("caso-") + c.fileName);
    fs::create_directory(folder);
    const fs::path path = folder / c.fileName;
    if (c.existing == Existing::kFile) writeBytes(path, "antigo");
    if (c.existing == Existing::kNonEmptyFolder) fs::create_directories(path / "dentro");

    // The bytes are written as given and need not form a valid document: "vazio.pdf" succeeds with
    // none at all.
    const Status saved = saveExport(path, c.bytes);
    EXPECT_EQ(saved.ok(), !c.error.has_value());
    if (c.error) {
      EXPECT_EQ(saved.error(), withPath(*c.error, path));
    }
    // Nothing but the target is left: no temporary file after success or failure.
    const bool targetThere = c.writtenBytes != nullptr || c.existing != Existing::kNothing;
    // A target is expected if it was written or was there before. "pasta.xlsx" has no bytes to
    // compare, yet its folder must remain; "folha.xls" started from nothing and must leave an
    // empty listing.
    EXPECT_EQ(fileNames(folder),
              targetThere ? std::set<std::string>{c.fileName} : std::set<std::string>{});
    if (c.writtenBytes != nullptr) {
      EXPECT_EQ(readBytes(path), c.writtenBytes);
    }
  }
}

TEST_F(ExportTest, AFolderThatCannotBeCreatedInNamesTheExport) {
  // The parent folder is left out on purpose. The message must name the path the user asked for,
  // not that of the temporary file.
  const fs::path path = root() / "nao-existe" / "horario.pdf";
  const Status saved = saveExport(path, "%PDF-");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(),
            "Não foi possível gravar em " + path.string() + ": O ficheiro ou a pasta não existe.");
}

TEST_F(ExportTest, OpensOnlyExistingPdfAndXlsxFilesThroughThePlatform) {
  writeBytes(root() / "relatorio.pdf", "%PDF-");
  writeBytes(root() / "Folha.XLSX", "PK");
  writeBytes(root() / "folha.xls", "PK");
  writeBytes(root() / "recusado.pdf", "%PDF-");
  const struct {
    const char* fileName;
    std::optional<std::string> error;
    // Tells a refusal made before the platform is asked from a failure the platform reports.
    // "recusado.pdf" fails too, but only after the opener has run.
    bool openerCalled;
  } cases[] = {
      {"relatorio.pdf", std::nullopt, true},
      {"Folha.XLSX", std::nullopt, true},
      {"falta.pdf", "O ficheiro {path} não existe.", false},
      {"folha.xls", "Só é possível abrir ficheiros PDF ou Excel.", false},
      {"recusado.pdf", "Não foi possível abrir o ficheiro: nenhuma aplicação associada", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    const fs::path path = root() / c.fileName;
    std::vector<fs::path> opened;
    const FileOpener opener = [&](const fs::path& file) -> Status {
      // Recorded before the refusal below, so a failed opening still counts as a call.
      opened.push_back(file);
      if (file.filename() == "recusado.pdf") return Error{"nenhuma aplicação associada"};
      return okStatus();
    };
    const Status result = openExport(path, opener);
    EXPECT_EQ(result.ok(), !c.error.has_value());
    if (c.error) {
      EXPECT_EQ(result.error(), withPath(*c.error, path));
    }
    // Comparing the whole list also catches a second call or a changed path.
    EXPECT_EQ(opened, c.openerCalled ? std::vector<fs::path>{path} : std::vector<fs::path>{});
  }
}

}  // namespace
}  // namespace calvara
