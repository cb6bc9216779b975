// The data pages' file commands: each asks its own dialog (title and filter fixed natively),
// reads or writes the one file chosen, and grants no path to the page. "Exportar lista" writes
// the page's list to XLSX and "Importar…" reads it back under the same headings.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "backend/commands/dispatch.h"
#include "core/model/document_format.h"
#include "core/model/import_rows.h"
#include "core/school_fixture.h"
#include "core/table_import/grid_json.h"
#include "temp_folder.h"

namespace calvara {
namespace {

using nlohmann::json;

// Runs commands through dispatch with scripted dialogs. Opening and saving share one queue, so
// answers_ must list the replies in the order in which the commands ask, whichever dialog it is.
class ImportCommandsTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    testing::TempFolderTest::SetUp();
    context_.openDialog = context_.saveDialog = [this](const FileDialogRequest& request) {
      asked_.push_back(request.title + " | " + request.filterName + " | " + request.proposedName);
      // Each dialog uses up one answer, and nullopt stands for a cancelled one. A test must queue
      // at least as many answers as dialogs it causes, since front() on an empty vector is
      // undefined.
      std::optional<std::string> answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    };
  }
  // For commands that should succeed. A failure is recorded and null is returned, so the test goes
  // on; the ASSERT macros cannot be used in a function that returns a value.
  json call(const char* command, const json& args = json::object()) {
    const DispatchResult result = dispatch(context_, command, args.dump());
    EXPECT_TRUE(result.ok) << command << ": " << result.error;
    return result.ok ? json::parse(result.valueJson) : json();
  }
  std::string path(const std::string& name) const { return (root() / name).string(); }

  CommandContext context_;
  std::vector<std::optional<std::string>> answers_;
  std::vector<std::string> asked_;
};

TEST_F(ImportCommandsTest, AListExportedToXlsxComesBackUnderTheSameHeadings) {
  const SchoolDocument school = testing::tinySchool();
  // One answer for the export, then two for the imports. The first lacks an extension and the
  // export must add it, which is why the second can name "lista.xlsx".
  answers_ = {path("lista"), path("lista.xlsx"), std::nullopt};
  // The slash in the name cannot stay in a file name, so the dialog is expected to propose
  // "Professores-2025.xlsx".
  EXPECT_EQ(call("export_list", {{"document", writeDocument(school)},
                                 {"kind", "professores"},
                                 {"name", "Professores/2025.xlsx"}}),
            path("lista.xlsx"));
  const json sheets = call("import_sheet");
  EXPECT_EQ(call("import_sheet"), nullptr);  // cancelled
  EXPECT_EQ(asked_,
            (std::vector<std::string>{"Exportar lista | Excel (.xlsx) | Professores-2025.xlsx",
                                      "Importar lista | Folhas de cálculo | ",
                                      "Importar lista | Folhas de cálculo | "}));
  // The file has by now been both written and read by commands, and still none of these uses may
  // be open to the page.
  for (PathUse use : {PathUse::kOpenSchool, PathUse::kSchool, PathUse::kLogo, PathUse::kPdf,
                      PathUse::kXlsx, PathUse::kExported}) {
    EXPECT_FALSE(context_.grants->allows(path("lista.xlsx"), use));
  }
  ASSERT_EQ(sheets["fileName"], "lista.xlsx");
  ASSERT_EQ(sheets["sheets"].size(), 1u);
  const json& rows = sheets["sheets"][0]["rows"];

  // Read back into a school without teachers, the one teacher comes back as she was.
  SchoolDocument empty = school;
  empty.teachers = {};
  empty.lessons = {};
  empty.classes = {};
  Result<Sheet> sheet = sheetFromRows(rows);
  ASSERT_TRUE(sheet) << sheet.error();
  // The columns are found from the sheet itself and not set by hand, so the round trip breaks if
  // the export writes headings the import does not recognise.
  const ColumnGuess columns = guessColumns(*sheet, ImportKind::kTeachers);
  testing::SequentialIds ids;
  const ImportResult back = importRows(empty, *sheet, ImportKind::kTeachers, columns, ids);
  // Guards the access to teachers[0] below, and prints the first row's problem when nothing was
  // imported.
  ASSERT_EQ(back.imported, 1u) << (back.rows.empty() ? "" : back.rows[0].problem);
  Teacher again = back.doc.teachers[0];
  // The import draws ids from its own source, so the original id is put back before comparing.
  // With the line below, this leaves the other fields to match through the sheet alone.
  again.id = school.teachers[0].id;
  again.unavailable = school.teachers[0].unavailable;  // not a column of the list
  EXPECT_EQ(again, school.teachers[0]);
}

TEST_F(ImportCommandsTest, AFetFileBecomesASchoolWithItsReportAndTheReportIsSaved) {
  // This test needs the FET example data installed under this path; the counts of 17 teachers and
  // 6 report entries belong to that one file. The second answer again lacks its extension, and the
  // report must land in "relatorio.txt".
  answers_ = {
      std::string("/usr/share/doc/fet-data/examples/FET-5-official/Argentina/Horario_ISJ.fet"),
      path("relatorio")};
  const json opened = call("open_fet");
  ASSERT_TRUE(opened.is_object());
  EXPECT_EQ(opened["fileName"], "Horario_ISJ.fet");
  const auto doc = readDocument(opened["document"].get<std::string>());
  ASSERT_TRUE(doc) << doc.error();
  EXPECT_EQ(doc->teachers.size(), 17u);
  EXPECT_EQ(opened["report"].size(), 6u);
  EXPECT_EQ(opened["report"][0].size(), 3u);  // kind, message, count
  EXPECT_EQ(call("save_report",
                 {{"name", "Horario_ISJ.relatorio-fet.txt"}, {"content", opened["reportText"]}}),
            path("relatorio.txt"));
  EXPECT_EQ(readBytes(root() / "relatorio.txt"), opened["reportText"].get<std::string>());

  answers_ = {path("lista.fet")};
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // command reads it. It is well-formed XML, but its root element is not one of FET's.
  std::ofstream(path("lista.fet")) << "<lista/>";
  // Calls dispatch directly because call() would count the expected failure as an error. The
  // message names the file without its folder.
  const DispatchResult bad = dispatch(context_, "open_fet", "{}");
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.error,
            "Não foi possível importar lista.fet: O ficheiro está danificado ou não é um ficheiro "
            "do FET.");
}

}  // namespace
}  // namespace calvara
