// Whatever runs in the page could name any file and ask for any chooser: each path is used only
// as what the user chose it for, by the commands of that use, and a chooser's filter is its
// purpose's, whatever the page sends.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backend/commands/dispatch.h"
#include "core/export/export_fixture.h"
#include "core/model/document_format.h"
#include "temp_folder.h"

namespace calvara {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class PathGrantsTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directory(root() / "casa");
    context_.dataFolder = [this]() -> Result<fs::path> { return root() / "dados"; };
    context_.grants = std::make_shared<PathGrants>(context_.dataFolder);
    context_.clock = [] { return std::int64_t{1767225600}; };
    context_.decodeImage = [](std::string_view) { return okStatus(); };
    context_.opener = [this](const fs::path& file) -> Status {
      opened_.push_back(file);
      return okStatus();
    };
    // The user's answers to the choosers, in order; each request is kept.
    context_.openDialog = context_.saveDialog = [this](const FileDialogRequest& request) {
      requests_.push_back(request);
      const std::string answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer.empty() ? std::nullopt : std::optional(answer);
    };
  }

  std::string path(const std::string& name) const { return (root() / "casa" / name).string(); }

  DispatchResult call(const char* command, const json& arguments) {
    return dispatch(context_, command, arguments.dump());
  }

  // Every file of the folder with its bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const std::string& name : fileNames(root() / "casa")) {
      out[name] = readBytes(root() / "casa" / name);
    }
    return out;
  }

  json exportTo(const std::string& file, const char* format) const {
    return {{"document", writeDocument(testing::exportSchool({"m1 0 0 1"}))},
            {"selection", {{"kind", "turmas"}}},
            {"options", json::object()},
            {"format", format},
            {"destination", {{"kind", "file"}, {"path", file}}}};
  }

  CommandContext context_;
  std::vector<std::string> answers_;
  std::vector<FileDialogRequest> requests_;
  std::vector<fs::path> opened_;
};

TEST_F(PathGrantsTest, HostileCallsAreRefusedAndLeaveEveryFileAsItWas) {
  const std::string school =
      readBytes(fs::path(CALVARA_SOURCE_DIR) / "tests/fixtures/tiny-school.json");
  writeBytes(path("escola.horario"), school);
  writeBytes(path("logo.png"), "\x89PNG\r\n\x1a\n");
  writeBytes(path("relatorio.pdf"), "%PDF- de outro programa");
  writeBytes(path("notas.txt"), "não tocar");
  // In this run the user chose a school to open, a logo, where to save a PDF, and (in "Abrir
  // escola") a file that is no school; then the school was opened.
  answers_ = {path("escola.horario"), path("logo.png"), path("turmas"), path("notas.txt")};
  ASSERT_TRUE(call("open_dialog", {{"purpose", "school"}}).ok);
  ASSERT_TRUE(call("open_dialog", {{"purpose", "logo"}}).ok);
  ASSERT_EQ(call("save_dialog", {{"purpose", "pdf"}, {"proposedName", "turmas.pdf"}}).valueJson,
            json(path("turmas.pdf")).dump());
  ASSERT_TRUE(call("open_dialog", {{"purpose", "school"}}).ok);
  ASSERT_TRUE(call("load_document", {{"path", path("escola.horario")}}).ok);
  ASSERT_TRUE(call("load_document", {{"path", path("notas.txt")}}).ok);
  const std::map<std::string, std::string> before = files();
  const std::size_t asked = requests_.size();

  const auto schoolRefusal = [&](const char* prefix, const char* name) {
    return prefix + path(name) + ": o ficheiro não foi escolhido como escola.";
  };
  const struct {
    const char* command;
    json arguments;
    std::string refusal;
  } cases[] = {
      // A school's text over the logo, the PDF's path, a file that did not open as a school.
      {"save_document",
       {{"path", path("logo.png")}, {"content", school}},
       schoolRefusal("Não foi possível gravar em ", "logo.png")},
      {"save_document",
       {{"path", path("turmas.pdf")}, {"content", school}},
       schoolRefusal("Não foi possível gravar em ", "turmas.pdf")},
      {"save_document",
       {{"path", path("notas.txt")}, {"content", school}},
       schoolRefusal("Não foi possível gravar em ", "notas.txt")},
      {"keep_unsaved",
       {{"path", path("logo.png")}, {"content", school}},
       schoolRefusal("Não foi possível guardar as alterações de ", "logo.png")},
      {"load_document",
       {{"path", path("logo.png")}},
       schoolRefusal("Não foi possível abrir ", "logo.png")},
      {"load_document",
       {{"path", "/etc/hostname"}},
       "Não foi possível abrir /etc/hostname: o ficheiro não foi escolhido como escola."},
      {"read_image",
       {{"path", path("escola.horario")}},
       "Não foi possível ler a imagem: o ficheiro não foi escolhido como logótipo."},
      // An export over a PDF nobody chose, into a new file, over the school, or in the other
      // format where a PDF was chosen.
      {"export", exportTo(path("relatorio.pdf"), "pdf"),
       "Não foi possível gravar " + path("relatorio.pdf") +
           ": o ficheiro não foi escolhido para guardar o PDF."},
      {"export", exportTo(path("novo.pdf"), "pdf"),
       "Não foi possível gravar " + path("novo.pdf") +
           ": o ficheiro não foi escolhido para guardar o PDF."},
      {"export", exportTo(path("escola.horario"), "pdf"),
       "Não foi possível gravar " + path("escola.horario") +
           ": o ficheiro não foi escolhido para guardar o PDF."},
      {"export", exportTo(path("turmas.pdf"), "xlsx"),
       "Não foi possível gravar " + path("turmas.pdf") +
           ": o ficheiro não foi escolhido para guardar o Excel."},
      // Opening what no export of this run wrote, even where one may write.
      {"open_export",
       {{"path", path("relatorio.pdf")}},
       "Não foi possível abrir " + path("relatorio.pdf") +
           ": o Calvara só abre os ficheiros que exportou desde que foi iniciado."},
      {"open_export",
       {{"path", path("turmas.pdf")}},
       "Não foi possível abrir " + path("turmas.pdf") +
           ": o Calvara só abre os ficheiros que exportou desde que foi iniciado."},
      // Choosers the page makes up.
      {"save_dialog",
       {{"purpose", "sh"}, {"proposedName", "correr.sh"}},
       "Escolha de ficheiro desconhecida: sh."},
      {"open_dialog", {{"purpose", "pdf"}}, "Escolha de ficheiro desconhecida: pdf."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.arguments.dump().substr(0, 120));
    const DispatchResult result = call(c.command, c.arguments);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.refusal);
  }
  EXPECT_EQ(files(), before);
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(requests_.size(), asked);
  EXPECT_FALSE(context_.unsaved->get());

  // Each for its own use: the export where it was chosen, then opened; the school saved.
  ASSERT_TRUE(call("export", exportTo(path("turmas.pdf"), "pdf")).ok);
  EXPECT_TRUE(call("open_export", {{"path", path("turmas.pdf")}}).ok);
  EXPECT_EQ(opened_, std::vector<fs::path>{path("turmas.pdf")});
  EXPECT_TRUE(call("read_image", {{"path", path("logo.png")}}).ok);
  EXPECT_TRUE(call("save_document", {{"path", path("escola.horario")}, {"content", school}}).ok);

  // A later run: the schools opened or saved are the recent ones; nothing else is kept.
  context_.grants = std::make_shared<PathGrants>(context_.dataFolder);
  EXPECT_TRUE(call("save_document", {{"path", path("escola.horario")}, {"content", school}}).ok);
  EXPECT_FALSE(call("load_document", {{"path", path("notas.txt")}}).ok);
  EXPECT_FALSE(call("read_image", {{"path", path("logo.png")}}).ok);
  EXPECT_FALSE(call("open_export", {{"path", path("turmas.pdf")}}).ok);
  EXPECT_FALSE(call("export", exportTo(path("turmas.pdf"), "pdf")).ok);
}

// The title, the filter and the extension of a save are the purpose's; what else the page sends
// is not read.
TEST_F(PathGrantsTest, AChooserIsItsPurposesWhateverThePageSends) {
  answers_ = {path("correr.sh"), path("Turmas.XLSX"), path("Nova"), "", path("foto.webp")};
  const json hostile = {{"title", "Gravar escola"},
                        {"filterName", "Tudo"},
                        {"extensions", "horario,sh,pdf"},
                        {"proposedName", "correr.sh"}};
  json pdf = hostile;
  pdf["purpose"] = "pdf";
  EXPECT_EQ(call("save_dialog", pdf).valueJson, json(path("correr.sh.pdf")).dump());
  json xlsx = hostile;
  xlsx["purpose"] = "xlsx";
  EXPECT_EQ(call("save_dialog", xlsx).valueJson, json(path("Turmas.XLSX")).dump());
  EXPECT_EQ(
      call("save_dialog", {{"purpose", "school"}, {"proposedName", "Nova.horario"}}).valueJson,
      json(path("Nova.horario")).dump());
  EXPECT_EQ(call("open_dialog", {{"purpose", "school"}}).valueJson, "null");  // cancelled
  EXPECT_EQ(call("open_dialog", {{"purpose", "logo"}}).valueJson, json(path("foto.webp")).dump());

  const struct {
    const char* title;
    const char* filterName;
    std::vector<std::string> extensions;
    const char* proposedName;
  } expected[] = {
      {"Guardar PDF", "PDF", {"pdf"}, "correr.sh"},
      {"Exportar para Excel", "Excel", {"xlsx"}, "correr.sh"},
      {"Gravar escola", "Escola (Calvara)", {"horario"}, "Nova.horario"},
      {"Abrir escola", "Escola (Calvara)", {"horario"}, ""},
      {"Escolher logótipo", "Imagens", {"png", "jpg", "jpeg", "webp"}, ""},
  };
  ASSERT_EQ(requests_.size(), std::size(expected));
  for (std::size_t i = 0; i < requests_.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(requests_[i].title, expected[i].title);
    EXPECT_EQ(requests_[i].filterName, expected[i].filterName);
    EXPECT_EQ(requests_[i].extensions, expected[i].extensions);
    EXPECT_EQ(requests_[i].proposedName, expected[i].proposedName);
  }
  // The name as chosen was not granted, only the one with the extension.
  EXPECT_FALSE(call("export", exportTo(path("correr.sh"), "pdf")).ok);
  EXPECT_TRUE(call("export", exportTo(path("correr.sh.pdf"), "pdf")).ok);

  const DispatchResult missing = call("save_dialog", {{"purpose", "school"}});
  EXPECT_EQ(
      missing.error,
      "O comando save_dialog tem argumentos inválidos (proposedName: campo obrigatório em falta).");
  context_.saveDialog = nullptr;
  EXPECT_EQ(call("save_dialog", {{"purpose", "pdf"}, {"proposedName", "x"}}).error,
            "A janela de escolha de ficheiros não está disponível.");
}

// The file named at start, or handed over by a second start, is opened as a school; saved once it
// reads as one.
TEST_F(PathGrantsTest, TheFileNamedAtStartOpensAsASchool) {
  writeBytes(path("inicio.horario"),
             readBytes(fs::path(CALVARA_SOURCE_DIR) / "tests/fixtures/tiny-school.json"));
  context_.fileToOpen->set(path("inicio.horario"));
  ASSERT_TRUE(call("take_file_to_open", json::object()).ok);
  EXPECT_FALSE(call("save_document", {{"path", path("inicio.horario")}, {"content", "{}"}}).ok);
  EXPECT_TRUE(call("load_document", {{"path", path("inicio.horario")}}).ok);
  EXPECT_TRUE(call("save_document", {{"path", path("inicio.horario")}, {"content", "{}"}}).ok);
}

}  // namespace
}  // namespace calvara
