/*
 * Drives dispatch with command names and JSON argument text, and compares the success flag and the
 * JSON value or exact Portuguese error that come back. The fixture fills a CommandContext with
 * test functions for the data folder, clock, image decoder and opener, and keeps its files in a
 * temporary folder. Tests that work on a file first grant its path for a use through
 * context_.grants, then send the command. Some replace members of the context before a call; each
 * test has its own fixture object, so such changes do not reach the others.
 */
#include "backend/commands/dispatch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "temp_folder.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;

class DispatchTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Assigned before the grants, which are constructed from this function.
    context_.dataFolder = [this]() -> Result<fs::path> { return root() / "dados"; };
    context_.grants = std::make_shared<PathGrants>(context_.dataFolder);
    // A fixed time makes backup names predictable: the save test expects "Escola
    // Primária-1767225600.horario".
    context_.clock = [] { return std::int64_t{1767225600}; };
    // Stands in for the platform's decoder: a picture it cannot draw ends in "lixo".
    context_.decodeImage = [](std::string_view bytes) -> Status {
      if (bytes.ends_with("lixo")) return Error{"não descodifica"};
      return okStatus();
    };
    context_.opener = [this](const fs::path& file) -> Status {
      // Recorded before the throw below, so a test can see both that the opener was reached and
      // what became of its exception.
      opened_.push_back(file);
      if (file.filename() == "rebenta.pdf") throw std::runtime_error("opener exploded");
      return okStatus();
    };
  }

  // Arguments written with {root} for the test's folder.
  std::string args(std::string text) const {
    // 6 is the length of "{root}". Text without the placeholder comes back unchanged, so expected
    // values can go through here as well as arguments.
    for (std::size_t at; (at = text.find("{root}")) != std::string::npos;) {
      text.replace(at, 6, root().string());
    }
    return text;
  }

  CommandContext context_;
  // The files handed to the opener, in call order, including the one that makes it throw.
  std::vector<fs::path> opened_;
};

// Empty argument text counts as an empty object and so reports the missing field, while an array
// or cut-off JSON is reported as not being an object. A null is a value of the wrong type, not a
// missing field.
TEST_F(DispatchTest, RefusesBadCallsBeforeAnyBodyRuns) {
  const struct {
    const char* command;
    const char* argsJson;
    std::string error;
  } cases[] = {
      {"apagar_tudo", "{}", "Comando desconhecido: apagar_tudo."},
      {"load_document", "{}",
       "O comando load_document tem argumentos inválidos (path: campo obrigatório em falta)."},
      {"load_document", "",
       "O comando load_document tem argumentos inválidos (path: campo obrigatório em falta)."},
      {"load_document", "{\"path\": 3}",
       "O comando load_document tem argumentos inválidos (path: esperava-se um texto)."},
      {"save_document", "{\"path\": \"{root}/x.horario\"}",
       "O comando save_document tem argumentos inválidos (content: campo obrigatório em falta)."},
      {"save_document", "{\"path\": \"{root}/x.horario\", \"content\": null}",
       "O comando save_document tem argumentos inválidos (content: esperava-se um texto)."},
      {"export", "{\"document\": [1]}",
       "O comando export tem argumentos inválidos (document: esperava-se um texto)."},
      {"open_export", "{\"caminho\": \"{root}/x.pdf\"}",
       "O comando open_export tem argumentos inválidos (path: campo obrigatório em falta)."},
      {"read_image", "[\"{root}/logo.png\"]",
       "O comando read_image tem argumentos inválidos (esperava-se um objecto)."},
      {"read_image",
       "{\"path\": ", "O comando read_image tem argumentos inválidos (esperava-se um objecto)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.argsJson);
    const DispatchResult result = dispatch(context_, c.command, args(c.argsJson));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
  }
  EXPECT_TRUE(fileNames(root()).empty());  // no body wrote anything
  EXPECT_TRUE(opened_.empty());
}

TEST_F(DispatchTest, PassesBodyResultsAndFailuresThrough) {
  // logo.gif, like falta.horario below, is granted but never written, so its failure comes from
  // the missing file and not from a missing grant.
  for (const char* chosen : {"logo.png", "estragado.png", "logo.gif"}) {
    context_.grants->grant((root() / chosen).string(), PathUse::kLogo);
  }
  context_.grants->grant((root() / "falta.horario").string(), PathUse::kOpenSchool);
  for (const char* exported : {"horario.pdf", "rebenta.pdf"}) {
    context_.grants->grant((root() / exported).string(), PathUse::kExported);
  }
  // The eight signature bytes are the whole file: the test's decoder accepts them, and their
  // Base64 is the "iVBORw0KGgo=" expected below. The damaged picture has the same start but ends
  // in "lixo", so it gets as far as the decoder and is refused there.
  writeBytes(root() / "logo.png", "\x89PNG\r\n\x1a\n");
  writeBytes(root() / "estragado.png", "\x89PNG\r\n\x1a\nlixo");
  writeBytes(root() / "horario.pdf", "%PDF-");
  writeBytes(root() / "rebenta.pdf", "%PDF-");
  const struct {
    const char* command;
    const char* argsJson;
    bool ok;
    std::string valueOrError;
  } cases[] = {
      {"read_image", "{\"path\": \"{root}/logo.png\"}", true,
       "\"data:image/png;base64,iVBORw0KGgo=\""},
      {"read_image", "{\"path\": \"{root}/estragado.png\"}", false,
       "A imagem está danificada ou incompleta e não pode ser usada."},
      {"read_image", "{\"path\": \"{root}/logo.gif\"}", false,
       "Não foi possível ler a imagem: O ficheiro ou a pasta não existe."},
      {"load_document", "{\"path\": \"{root}/falta.horario\"}", false,
       "Não foi possível abrir {root}/falta.horario: O ficheiro ou a pasta não existe."},
      {"open_export", "{\"path\": \"{root}/horario.pdf\"}", true, "null"},
      {"open_export", "{\"path\": \"{root}/rebenta.pdf\"}", false,
       "Erro interno no comando open_export: opener exploded"},
      {"backups_folder", "{}", true, "\"{root}/dados/copias-de-seguranca\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.argsJson);
    const DispatchResult result = dispatch(context_, c.command, args(c.argsJson));
    EXPECT_EQ(result.ok, c.ok);
    // Only the field that matches the expected outcome is compared: the value on success, the
    // error on failure.
    EXPECT_EQ(c.ok ? result.valueJson : result.error, args(c.valueOrError));
  }
  // Both files reached the opener, in row order; the exception for the second came back as an
  // error result instead of escaping from dispatch.
  EXPECT_EQ(opened_, (std::vector<fs::path>{root() / "horario.pdf", root() / "rebenta.pdf"}));
}

TEST_F(DispatchTest, AnUnresolvedDataFolderIsReportedByBackupsFolder) {
  // The reason given by the function must appear word for word after the command's own prefix.
  context_.dataFolder = []() -> Result<fs::path> { return Error{"HOME não definida"}; };
  const DispatchResult result = dispatch(context_, "backups_folder", "");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "Pasta de dados indisponível: HOME não definida");
}

TEST_F(DispatchTest, ADocumentSavedThroughDispatchLoadsBackWithItsBackup) {
  const std::string path = (root() / "Escola Primária.horario").string();
  context_.grants->grant(path, PathUse::kSchool);
  const std::string first = "{\"nome\":\"Escola Primária de Chamanculo\",\"classes\":[]}";
  const std::string second = "{\"nome\":\"Escola Primária de Chamanculo\",\"classes\":[\"1.ª A\"]}";
  // The first save finds no file, so there is nothing to back up; the second replaces `first`,
  // which becomes the single backup checked at the end. One kSchool grant covers both saves and
  // the load.
  for (const std::string& content : {first, second}) {
    const nlohmann::json saveArgs = {{"path", path}, {"content", content}};
    const DispatchResult saved = dispatch(context_, "save_document", saveArgs.dump());
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.valueJson, "null");
  }
  const DispatchResult loaded =
      dispatch(context_, "load_document", nlohmann::json{{"path", path}}.dump());
  ASSERT_TRUE(loaded.ok) << loaded.error;
  // The document comes back as a JSON string holding its text, so one parse gives the saved text
  // itself and not an object.
  EXPECT_EQ(nlohmann::json::parse(loaded.valueJson), second);

  const DispatchResult folder = dispatch(context_, "backups_folder", "{}");
  ASSERT_TRUE(folder.ok) << folder.error;
  const fs::path backups = nlohmann::json::parse(folder.valueJson).get<std::string>();
  EXPECT_EQ(fileNames(backups), (std::set<std::string>{"Escola Primária-1767225600.horario"}));
  EXPECT_EQ(readBytes(backups / "Escola Primária-1767225600.horario"), first);
}

// The recent files are the schools opened or saved, most recent first, at most eight; a file
// that is no school never joins them, and one taken off the list must be chosen again.
TEST_F(DispatchTest, RecentFilesAreTheSchoolsOpenedOrSavedUntilOneIsTakenOff) {
  const auto call = [this](const char* name, const nlohmann::json& a) {
    return dispatch(context_, name, a.dump());
  };
  const auto recent = [&] {
    return nlohmann::json::parse(call("recent_files", nlohmann::json::object()).valueJson);
  };
  // A real school is needed here: other text can be loaded too, but does not enter the list, as
  // the notes file shows.
  const std::string tiny =
      readBytes(fs::path(CALVARA_SOURCE_DIR) / "tests/fixtures/tiny-school.json");
  std::vector<std::string> schools;
  // Nine schools, one more than the list holds, so that the oldest has to drop out.
  for (int i = 1; i <= 9; ++i) {
    schools.push_back((root() / ("e" + std::to_string(i) + ".horario")).string());
    writeBytes(schools.back(), tiny);
    context_.grants->grant(schools.back(), PathUse::kOpenSchool);
    ASSERT_TRUE(call("load_document", {{"path", schools.back()}}).ok);
  }
  const std::string notes = (root() / "notas.horario").string();
  writeBytes(notes, "isto não é uma escola");
  context_.grants->grant(notes, PathUse::kOpenSchool);
  EXPECT_TRUE(call("load_document", {{"path", notes}}).ok);
  // The reversed range stops one short of the end, which gives e9 down to e2: e1 was pushed out,
  // and the notes file is absent although its load succeeded.
  EXPECT_EQ(recent(),
            nlohmann::json(std::vector<std::string>(schools.rbegin(), schools.rend() - 1)));

  EXPECT_TRUE(call("forget_recent_file", {{"path", schools[8]}}).ok);
  EXPECT_EQ(recent().front(), schools[7]);
  // Taking e9 off the list also withdraws the permission to load it, although the file is still
  // there.
  EXPECT_FALSE(call("load_document", {{"path", schools[8]}}).ok);
  // Kept in the data folder for the next run.
  context_.grants = std::make_shared<PathGrants>(context_.dataFolder);
  // Eight entries less the forgotten one; e1 does not come back to fill the gap.
  EXPECT_EQ(recent().size(), 7u);
  // The new PathGrants was given no grant in this test, so e8 can be loaded only because the
  // stored list still names it.
  EXPECT_TRUE(call("load_document", {{"path", schools[7]}}).ok);
}

TEST_F(DispatchTest, ABackupThatCannotBeMadeIsPutToTheUserWhoMaySaveWithoutIt) {
  writeBytes(root() / "ficheiro", "");
  // The data folder is an ordinary file here, so no backup folder can be created inside it. The
  // existing "antigo" gives the save something to back up.
  context_.dataFolder = [this]() -> Result<fs::path> { return root() / "ficheiro"; };
  const std::string path = (root() / "escola.horario").string();
  context_.grants->grant(path, PathUse::kSchool);
  writeBytes(path, "antigo");
  std::vector<std::string> questions;
  bool answer = false;
  // Captures `answer` by reference, so changing the variable later changes the reply without
  // setting the callback again.
  context_.confirm = [&](const std::string& question) {
    questions.push_back(question);
    return answer;
  };
  const std::string why = "Não foi possível criar " +
                          (root() / "ficheiro" / "copias-de-seguranca").string() +
                          ": Uma parte do caminho não é uma pasta.";
  const nlohmann::json saveArgs = {{"path", path}, {"content", "novo"}};
  const DispatchResult declined = dispatch(context_, "save_document", saveArgs.dump());
  EXPECT_FALSE(declined.ok);
  EXPECT_EQ(declined.error, why);
  // Declining must leave the old school untouched, not just report the failure.
  EXPECT_EQ(readBytes(path), "antigo");
  answer = true;
  const DispatchResult saved = dispatch(context_, "save_document", saveArgs.dump());
  EXPECT_TRUE(saved.ok) << saved.error;
  EXPECT_EQ(readBytes(path), "novo");
  const std::string question = why + "\n\nGravar a escola sem cópia de segurança?";
  // Two equal entries: each save asks exactly once, and the earlier refusal is not remembered. The
  // question is the failure text followed by a blank line and the choice.
  EXPECT_EQ(questions, (std::vector<std::string>{question, question}));
}

TEST_F(DispatchTest, CloseWindowLetsTheWindowCloseOnlyWhenAWindowIsThere) {
  // The fixture sets no closeWindow, and the command reports that as an error instead of calling
  // an empty function.
  const DispatchResult noWindow = dispatch(context_, "close_window", "{}");
  EXPECT_FALSE(noWindow.ok);
  EXPECT_EQ(noWindow.error, "A janela do Calvara não está disponível.");

  int closes = 0;
  context_.closeWindow = [&] { ++closes; };
  const DispatchResult closed = dispatch(context_, "close_window", "");
  ASSERT_TRUE(closed.ok) << closed.error;
  EXPECT_EQ(closed.valueJson, "null");
  // Counting the calls shows that the callback ran once, which the "null" result alone would not.
  EXPECT_EQ(closes, 1);
}

TEST_F(DispatchTest, TheFileToOpenIsGivenOnce) {
  EXPECT_EQ(dispatch(context_, "take_file_to_open", "").valueJson, "null");
  // No file is created at this path: the command hands over the stored text without needing it to
  // exist. Taking it empties the slot, so the next call gives null, as before anything was set.
  context_.fileToOpen->set("/escolas/Escola Secundária.horario");
  EXPECT_EQ(dispatch(context_, "take_file_to_open", "").valueJson,
            R"("/escolas/Escola Secundária.horario")");
  EXPECT_EQ(dispatch(context_, "take_file_to_open", "").valueJson, "null");
}

}  // namespace
}  // namespace calvara
