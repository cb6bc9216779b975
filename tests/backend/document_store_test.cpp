#include "backend/files/document_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "backend/files/file_names.h"
#include "temp_folder.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;

std::string systemText(int errorNumber) { return std::generic_category().message(errorNumber); }

class DocumentStoreTest : public testing::TempFolderTest {
 protected:
  fs::path data() const { return root() / "dados"; }
  fs::path backups() const { return data() / "copias-de-seguranca"; }
  Result<fs::path> dataFolder() const { return data(); }
  SecondsClock clock() const {
    return [this] { return seconds_; };
  }
  Status save(const fs::path& path, const std::string& content) {
    return saveDocument(path, content, dataFolder(), clock());
  }

  std::int64_t seconds_ = 1767000000;
};

TEST_F(DocumentStoreTest, SavingToANewPathCreatesTheFileAndNoBackupCopy) {
  const fs::path path = root() / "escola.horario";
  ASSERT_TRUE(save(path, "{}").ok());
  EXPECT_EQ(readBytes(path), "{}");
  EXPECT_EQ(fileNames(root()), (std::set<std::string>{"escola.horario"}));  // no temporary left
  EXPECT_TRUE(fileNames(backups()).empty());
}

TEST_F(DocumentStoreTest, SavingOverAFileKeepsOneCopyWithItsOldBytes) {
  const fs::path path = root() / "escola.horario";
  writeBytes(path, "antigo");
  seconds_ = 1767000123;
  ASSERT_TRUE(save(path, "novo").ok());
  EXPECT_EQ(readBytes(path), "novo");
  EXPECT_EQ(fileNames(backups()), (std::set<std::string>{"escola-1767000123.horario"}));
  EXPECT_EQ(readBytes(backups() / "escola-1767000123.horario"), "antigo");
}

TEST_F(DocumentStoreTest, RepeatedSavesKeepTheTwentyNewestCopiesEachWithThePreviousVersion) {
  const struct {
    int saves;
    int oldestKept;
  } cases[] = {{19, 1}, {20, 1}, {21, 2}, {25, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saves);
    fs::remove_all(data());
    const fs::path path = root() / ("escola" + std::to_string(c.saves) + ".horario");
    const std::string stem = path.stem().string();
    writeBytes(path, "versão 0");
    const std::int64_t base = 1767000000;
    for (int i = 1; i <= c.saves; ++i) {
      seconds_ = base + i;
      ASSERT_TRUE(save(path, "versão " + std::to_string(i)).ok());
    }
    std::set<std::string> expected;
    for (int i = c.oldestKept; i <= c.saves; ++i) {
      expected.insert(stem + "-" + std::to_string(base + i) + ".horario");
    }
    EXPECT_EQ(fileNames(backups()), expected);
    EXPECT_EQ(
        readBytes(backups() / (stem + "-" + std::to_string(base + c.oldestKept) + ".horario")),
        "versão " + std::to_string(c.oldestKept - 1));
  }
}

TEST_F(DocumentStoreTest, TwoSavesInOneSecondShareOneCopyHoldingTheLaterPreviousVersion) {
  const fs::path path = root() / "escola.horario";
  writeBytes(path, "a");
  ASSERT_TRUE(save(path, "b").ok());
  ASSERT_TRUE(save(path, "c").ok());
  EXPECT_EQ(fileNames(backups()), (std::set<std::string>{"escola-1767000000.horario"}));
  EXPECT_EQ(readBytes(backups() / "escola-1767000000.horario"), "b");
}

TEST_F(DocumentStoreTest, TrimmingOneStemNeverTouchesCopiesOfAnotherOrForeignFiles) {
  const struct {
    const char* saved;
    const char* other;
  } cases[] = {{"escola", "escola-2"}, {"escola-2", "escola"}, {"escola", "Escola"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    fs::remove_all(data());
    ASSERT_TRUE(backupsFolder(dataFolder()).ok());
    std::set<std::string> untouched = {std::string(c.saved) + "-.horario",
                                       std::string(c.saved) + "-12a.horario",
                                       std::string(c.saved) + "-1.horario.bak", "notas.txt"};
    for (int i = 0; i < 25; ++i) {
      untouched.insert(std::string(c.other) + "-" + std::to_string(1600000000 + i) + ".horario");
    }
    for (const std::string& name : untouched) writeBytes(backups() / name, "x");

    const fs::path path = root() / (std::string(c.saved) + ".horario");
    writeBytes(path, "0");
    for (int i = 1; i <= 22; ++i) {
      seconds_ = 1767000000 + i;
      ASSERT_TRUE(save(path, std::to_string(i)).ok());
    }
    const std::set<std::string> names = fileNames(backups());
    for (const std::string& name : untouched) EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_EQ(names.size(), untouched.size() + kBackupsPerStem);
  }
}

TEST_F(DocumentStoreTest, ContentIsSavedAndLoadedByteForByte) {
  const struct {
    const char* fileName;
    std::string content;
  } cases[] = {
      {"Escola Básica.horario", "{\"nome\":\"Escola Secundária de Nampula — 1.ª classe\"}"},
      {"crlf.horario", "linha 1\r\nlinha 2\r\n"},
      {"vazio.horario", ""},
      {"sem-extensao", "Educação Física, Português, Ciências"},
      {"Turma 😀.horario", "🎒 \xf4\x8f\xbf\xbf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    const fs::path path = root() / c.fileName;
    ASSERT_TRUE(save(path, "antes").ok());
    ASSERT_TRUE(save(path, c.content).ok());
    EXPECT_EQ(readBytes(path), c.content);
    const Result<std::string> loaded = loadDocument(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(*loaded, c.content);
    const std::string copy = path.stem().string() + "-1767000000.horario";
    EXPECT_EQ(readBytes(backups() / copy), "antes");
  }
}

TEST_F(DocumentStoreTest, ReadOnlyFolderNamesTheDocumentAndLeavesItUnchanged) {
  const fs::path folder = root() / "so-leitura";
  const fs::path path = folder / "escola.horario";
  fs::create_directory(folder);
  writeBytes(path, "original");
  // Root ignores permission bits, so the save runs in a child that drops to "nobody".
  fs::permissions(root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(channel[0]);
    std::string outcome;
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      outcome = "\x01";
    } else {
      const Status saved = save(path, "novo");
      outcome = saved.ok() ? "\x02" : saved.error();
    }
    [[maybe_unused]] const ssize_t n = ::write(channel[1], outcome.data(), outcome.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string outcome;
  char buffer[512];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (outcome == "\x01") GTEST_SKIP() << "cannot drop to an unprivileged user";

  EXPECT_EQ(outcome, "Não foi possível gravar em " + path.string() + ": " + systemText(EACCES));
  EXPECT_EQ(readBytes(path), "original");
  EXPECT_EQ(fileNames(folder), (std::set<std::string>{"escola.horario"}));
}

TEST_F(DocumentStoreTest, ABackupThatCannotBeMadeFailsTheSaveAndKeepsTheDocument) {
  const fs::path path = root() / "escola.horario";
  writeBytes(path, "original");
  const fs::path dataFile = root() / "ficheiro";
  writeBytes(dataFile, "");
  const struct {
    const char* name;
    Result<fs::path> dataFolder;
    std::string expected;
  } cases[] = {
      {"unresolved", Error{"HOME não definida"}, "Pasta de dados indisponível: HOME não definida"},
      {"folder is a file", dataFile,
       "Não foi possível criar " + (dataFile / "copias-de-seguranca").string() + ": " +
           systemText(ENOTDIR)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Status saved = saveDocument(path, "novo", c.dataFolder, clock());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), c.expected);
    EXPECT_EQ(readBytes(path), "original");
    EXPECT_EQ(readBytes(documentTempPath(path)), "novo");  // left for the next save to truncate
  }
}

TEST_F(DocumentStoreTest, ACopyInTheWayOfTheBackupFailsTheSave) {
  const fs::path path = root() / "escola.horario";
  writeBytes(path, "original");
  fs::create_directories(backups() / "escola-1767000000.horario" / "dentro");
  const Status saved = save(path, "novo");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().rfind("Não foi possível criar a cópia de segurança: ", 0), 0u)
      << saved.error();
  EXPECT_EQ(readBytes(path), "original");
}

TEST_F(DocumentStoreTest, AnUnresolvedDataFolderDoesNotStopTheFirstSave) {
  const fs::path path = root() / "nova.horario";
  ASSERT_TRUE(saveDocument(path, "{}", Error{"sem pasta"}, clock()).ok());
  EXPECT_EQ(readBytes(path), "{}");
}

TEST_F(DocumentStoreTest, BackupsFolderIsCreatedWithItsParents) {
  const Result<fs::path> folder = backupsFolder(Result<fs::path>(root() / "a" / "b"));
  ASSERT_TRUE(folder.ok()) << folder.error();
  EXPECT_EQ(*folder, root() / "a" / "b" / "copias-de-seguranca");
  EXPECT_TRUE(fs::is_directory(*folder));
}

TEST_F(DocumentStoreTest, LoadingFailsWithThePathAndTheSystemsText) {
  const struct {
    const char* fileName;
    const char* bytes;  // nullptr: no such file
    int error;
  } cases[] = {
      {"falta.horario", nullptr, ENOENT},
      {"latin1.horario", "Matem\xe1tica", EILSEQ},
      {"overlong.horario", "\xc0\xaf", EILSEQ},
      {"cortado.horario", "Educa\xc3", EILSEQ},
      {"surrogate.horario", "\xed\xa0\x80", EILSEQ},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    const fs::path path = root() / c.fileName;
    if (c.bytes != nullptr) writeBytes(path, c.bytes);
    const Result<std::string> loaded = loadDocument(path);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(),
              "Não foi possível abrir " + path.string() + ": " + systemText(c.error));
  }
}

TEST(DocumentFileNames, TemporaryFileAndStemFollowTheDocumentsName) {
  const struct {
    fs::path document;
    fs::path temp;
    std::string stem;
  } cases[] = {
      {"/e/escola.horario", "/e/escola.horario.tmp", "escola"},
      {"/e/escola", "/e/escola.horario.tmp", "escola"},
      {"/e/ano.2026.horario", "/e/ano.2026.horario.tmp", "ano.2026"},
      {"/e/", "/e/.horario.tmp", "escola"},
      {"/e/Escola\xff.horario", "/e/Escola\xff.horario.tmp", "Escola\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(documentTempPath(c.document), c.temp);
    EXPECT_EQ(documentStem(c.document), c.stem);
  }
}

}  // namespace
}  // namespace calvara
