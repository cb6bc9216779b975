// The files of the printing page: proposed names, the save dialog's path, the extension, the
// remembered folder and the stored print options.
#include "core/views/print_files.h"

#include <gtest/gtest.h>

#include "core/api/queries.h"
#include "core/export/sheet_json.h"

namespace calvara {
namespace {

// Characters a file system may refuse become hyphens one for one, and a run of spaces, tabs or
// no-break spaces shrinks to one space. That is why an empty label leaves "- -" with a single
// space between the hyphens.
TEST(PrintFilesTest, ProposedNameIsCleanedForTheFileSystem) {
  std::string longName;
  // Each "é" takes two bytes in UTF-8, so the 136 characters that still fit after the 14 of the
  // prefix are 272 bytes. The cut also drops the year, while the extension is added afterwards and
  // does not count.
  for (int i = 0; i < 200; ++i) longName += "é";
  const struct {
    const char* label;
    std::string school;
    int year;
    const char* extension;
    std::string expected;
  } cases[] = {
      {"Professores", "Escola: A/B", 2024, "pdf", "Horário - Professores - Escola- A-B 2024.pdf"},
      {"Turma 7.ª A", "Escola", 2025, "xlsx", "Horário - Turma 7.ª A - Escola 2025.xlsx"},
      {R"(a\b/c:d*e?f"g<h>i|j)", "E", 2025, "pdf", "Horário - a-b-c-d-e-f-g-h-i-j - E 2025.pdf"},
      {"Salas  \t livres", "  Escola\u00a0 de  Boane ", 2025, "pdf",
       "Horário - Salas livres - Escola de Boane 2025.pdf"},
      {"", "Escola", 2025, "pdf", "Horário - - Escola 2025.pdf"},
      // 150 characters, not bytes: "Horário - X - " is 14 of them.
      {"X", longName, 2025, "pdf", "Horário - X - " + longName.substr(0, 2 * 136) + ".pdf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(proposedExportName(c.label, c.school, c.year, c.extension), c.expected) << c.label;
  }
}

TEST(PrintFilesTest, SavePathAndRememberedFolder) {
  EXPECT_EQ(exportSavePath(std::nullopt, "h.pdf"), "h.pdf");
  EXPECT_EQ(exportSavePath("", "h.pdf"), "h.pdf");
  EXPECT_EQ(exportSavePath("/home/ana/Documentos", "h.pdf"), "/home/ana/Documentos/h.pdf");
  // The separator follows the folder's own style: a Windows folder is joined with a backslash, the
  // one above with a slash.
  EXPECT_EQ(exportSavePath(R"(C:\Users\Ana)", "h.pdf"), R"(C:\Users\Ana\h.pdf)");

  // The path is cut at its last separator, whichever of the two kinds that is. For "/h.pdf" the
  // cut would leave an empty text, so no folder is given, just as for a bare name.
  const struct {
    const char* path;
    std::optional<std::string> folder;
  } folders[] = {
      {"/home/ana/h.pdf", "/home/ana"},
      {R"(C:\Users\Ana\h.pdf)", R"(C:\Users\Ana)"},
      {R"(C:\Users/Ana\h.pdf)", R"(C:\Users/Ana)"},
      {"/h.pdf", std::nullopt},
      {"h.pdf", std::nullopt},
  };
  for (const auto& c : folders) EXPECT_EQ(exportFolderOf(c.path), c.folder) << c.path;
}

// A value of the wrong type or spelling leaves only its own field at the default: a null for
// signatures does not stop "none" or "portrait" from being taken. Names must match in case, so
// "Code" and "a4" are refused. Text that is not a JSON object gives the defaults throughout.
TEST(PrintFilesTest, StoredOptionsAreTakenFieldByField) {
  const PrintOptions defaults;
  const struct {
    std::optional<std::string> stored;
    PrintOptions expected;
  } cases[] = {
      {std::nullopt, defaults},
      {"{}", defaults},
      {"{not json", defaults},
      {"[false]", defaults},
      {"null", defaults},
      {R"({"color":false,"teacherLabel":"code","signatures":false,"paper":"A3"})",
       {.color = false,
        .teacherLabel = TeacherLabel::kCode,
        .signatures = false,
        .paper = Paper::kA3}},
      {R"({"color":"no","teacherLabel":"Code","signatures":0,"paper":"a4"})", defaults},
      {R"({"teacherLabel":"none","signatures":null,"paper":"A4","orientation":"portrait"})",
       {.teacherLabel = TeacherLabel::kNone,
        .paper = Paper::kA4,
        .orientation = Orientation::kPortrait}},
      {R"({"orientation":"Landscape"})", defaults},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(storedPrintOptions(c.stored), c.expected) << c.stored.value_or("(nada guardado)");
  }
}

TEST(PrintFilesTest, TheQueriesAnswerWithoutASchool) {
  // No document is opened in this store, so these queries must not depend on one.
  const DocumentStore store;
  auto ask = [&](std::string_view name, const nlohmann::json& args) {
    auto answer = query(store, name, args);
    EXPECT_TRUE(answer) << name << ": " << (answer ? "" : answer.error());
    // A failed query also returns null here, which would match the null expected in the last
    // check; the expectation above is what makes such a failure visible.
    return answer ? *answer : nlohmann::json();
  };
  EXPECT_EQ(ask("storedPrintOptions", {{"stored", R"({"paper":"A3"})"}}),
            printOptionsToJson({.paper = Paper::kA3}));
  // A JSON null stands for nothing stored and gives the defaults.
  EXPECT_EQ(ask("storedPrintOptions", {{"stored", nullptr}}), printOptionsToJson({}));
  EXPECT_EQ(ask("exportSavePath", {{"folder", R"(D:\x)"}, {"name", "h.pdf"}}), R"(D:\x\h.pdf)");
  EXPECT_EQ(ask("exportFolder", {{"path", "/tmp/h.pdf"}}), "/tmp");
  EXPECT_EQ(ask("exportFolder", {{"path", "h.pdf"}}), nullptr);
}

}  // namespace
}  // namespace calvara
