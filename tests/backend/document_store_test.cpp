/*
 * Drives the document store against real files under a temporary root: each test saves or loads,
 * then compares the bytes and the file names left on disk with the expected ones. A save over an
 * existing file is expected to leave a copy named from the document's stem and the clock's
 * seconds, so tests steer the copy names by setting the fixture's time. Two tests fork a child,
 * one to save without write permission and one to be killed while saving; what they leave on disk
 * is checked in the parent. The last test needs no disk and checks only how names are derived from
 * a path.
 */
#include "files/document_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <system_error>
#include <thread>

#include "disk/whole_file.h"
#include "files/file_names.h"
#include "temp_folder.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;

// Fixture that keeps the documents directly under the root and the data folder in a subfolder. The
// data folder is not created here, so a test can delete it and let the next save that needs a copy
// build it again.
class DocumentStoreTest : public testing::TempFolderTest {
 protected:
  fs::path data() const { return root() / "dados"; }
  fs::path backups() const { return data() / "copias-de-seguranca"; }
  Result<fs::path> dataFolder() const { return data(); }
  // The lambda holds the fixture's address and reads seconds_ at call time, so a change to the
  // field takes effect at the next save, even through a clock made earlier.
  SecondsClock clock() const {
    return [this] { return seconds_; };
  }
  // Passes no callback for a failed backup, so through this helper such a failure always fails the
  // save.
  Status save(const fs::path& path, const std::string& content) {
    return saveDocument(path, content, dataFolder(), clock());
  }

  std::int64_t seconds_ = 1767000000;
};

// With no earlier file there is nothing to preserve, so a first save must leave the backups empty.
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
  // Moved away from the fixture's default so that the copy's name proves the clock was read for
  // this save.
  seconds_ = 1767000123;
  ASSERT_TRUE(save(path, "novo").ok());
  EXPECT_EQ(readBytes(path), "novo");
  EXPECT_EQ(fileNames(backups()), (std::set<std::string>{"escola-1767000123.horario"}));
  EXPECT_EQ(readBytes(backups() / "escola-1767000123.horario"), "antigo");
}

// Save i runs at base + i and replaces version i - 1, so the copy named base + i holds version i -
// 1.
TEST_F(DocumentStoreTest, RepeatedSavesKeepTheTwentyNewestCopiesEachWithThePreviousVersion) {
  const struct {
    int saves;
    // The first save whose copy survives. With a limit of 20, 25 saves keep copies 6 to 25, while
    // 19 or 20 saves lose none.
    int oldestKept;
  } cases[] = {{19, 1}, {20, 1}, {21, 2}, {25, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saves);
    // Copies from the previous case must go, or the exact comparison of names below would find
    // them too.
    fs::remove_all(data());
    const fs::path path = root() / ("escola" + std::to_string(c.saves) + ".horario");
    const std::string stem = path.stem().string();
    writeBytes(path, "versão 0");
    const std::int64_t base = 1767000000;
    for (int i = 1; i <= c.saves; ++i) {
      // Each save gets its own second; otherwise copies would share a name and the count would
      // fall short.
      seconds_ = base + i;
      ASSERT_TRUE(save(path, "versão " + std::to_string(i)).ok());
    }
    std::set<std::string> expected;
    for (int i = c.oldestKept; i <= c.saves; ++i) {
      expected.insert(stem + "-" + std::to_string(base + i) + ".horario");
    }
    EXPECT_EQ(fileNames(backups()), expected);
    // After 25 saves the oldest copy is base + 6 and must hold "versão 5", which shows that names
    // and contents stay paired through trimming.
    EXPECT_EQ(
        readBytes(backups() / (stem + "-" + std::to_string(base + c.oldestKept) + ".horario")),
        "versão " + std::to_string(c.oldestKept - 1));
  }
}

// The clock stands still, so both saves use the same copy name: the first stores "a" there, the
// second replaces it with "b", and the document ends as "c".
TEST_F(DocumentStoreTest, TwoSavesInOneSecondShareOneCopyHoldingTheLaterPreviousVersion) {
  const fs::path path = root() / "escola.horario";
  writeBytes(path, "a");
  ASSERT_TRUE(save(path, "b").ok());
  ASSERT_TRUE(save(path, "c").ok());
  EXPECT_EQ(fileNames(backups()), (std::set<std::string>{"escola-1767000000.horario"}));
  EXPECT_EQ(readBytes(backups() / "escola-1767000000.horario"), "b");
}

TEST_F(DocumentStoreTest, TrimmingOneStemNeverTouchesCopiesOfAnotherOrForeignFiles) {
  // The pairs are names that a loose match would confuse: "escola-2-1600000000.horario" also
  // starts with "escola-", and "Escola" differs only in case.
  const struct {
    const char* saved;
    const char* other;
  } cases[] = {{"escola", "escola-2"}, {"escola-2", "escola"}, {"escola", "Escola"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    fs::remove_all(data());
    ASSERT_TRUE(backupsFolder(dataFolder()).ok());
    // Near misses of the copy pattern: no digits after the hyphen, a letter among the digits, and
    // a further extension after .horario. None may count as a copy of the saved stem.
    std::set<std::string> untouched = {std::string(c.saved) + "-.horario",
                                       std::string(c.saved) + "-12a.horario",
                                       std::string(c.saved) + "-1.horario.bak", "notas.txt"};
    // There are 25 of these, over the limit, and their times are older than those of the saves
    // below, so trimming that took them for its own would delete them first.
    for (int i = 0; i < 25; ++i) {
      untouched.insert(std::string(c.other) + "-" + std::to_string(1600000000 + i) + ".horario");
    }
    for (const std::string& name : untouched) writeBytes(backups() / name, "x");

    const fs::path path = root() / (std::string(c.saved) + ".horario");
    writeBytes(path, "0");
    // 22 saves push the stem two past its limit, so trimming really runs while the other files are
    // present.
    for (int i = 1; i <= 22; ++i) {
      seconds_ = 1767000000 + i;
      ASSERT_TRUE(save(path, std::to_string(i)).ok());
    }
    const std::set<std::string> names = fileNames(backups());
    for (const std::string& name : untouched) EXPECT_EQ(names.count(name), 1u) << name;
    // 4 foreign names and 25 copies of the other stem stay, plus a full set of 20 for the saved
    // stem, 49 in all.
    EXPECT_EQ(names.size(), untouched.size() + kBackupsPerStem);
  }
}

TEST_F(DocumentStoreTest, ContentIsSavedAndLoadedByteForByte) {
  // Covers CRLF line ends, an empty document, a name without extension, and characters outside the
  // basic plane up to U+10FFFF, the last code point, written here as its four UTF-8 bytes.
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
    // The first save creates the file and makes no copy; the second one then has "antes" to back
    // up, which the end of the loop checks.
    ASSERT_TRUE(save(path, "antes").ok());
    ASSERT_TRUE(save(path, c.content).ok());
    EXPECT_EQ(readBytes(path), c.content);
    const Result<std::string> loaded = loadDocument(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(*loaded, c.content);
    // The copy gets .horario even when the document has no extension: "sem-extensao" gives
    // "sem-extensao-1767000000.horario".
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
  // Everyone may read and enter this folder but not write, so no new file can be created in it.
  // The root lets others pass through only, so a child running as "nobody" cannot create the data
  // folder either, yet the error expected below is the document's.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  // Carries the child's result back, since test failures recorded in the child's memory would
  // never reach the parent.
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so it neither runs the fixture's cleanup on the shared folder
  // nor carries on with the remaining tests.
  if (child == 0) {
    ::close(channel[0]);
    std::string outcome;
    // The group is changed first, because after setuid the process would no longer have the right
    // to change it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      outcome = "\x01";
    } else {
      const Status saved = save(path, "novo");
      // Byte 1 means the privileges could not be dropped, byte 2 that the save unexpectedly
      // worked; anything else is the error text.
      outcome = saved.ok() ? "\x02" : saved.error();
    }
    [[maybe_unused]] const ssize_t n = ::write(channel[1], outcome.data(), outcome.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string outcome;
  char buffer[512];
  // Reading ends only when every write end is closed, which is why the parent closes its own
  // before this loop.
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (outcome == "\x01") GTEST_SKIP() << "cannot drop to an unprivileged user";

  // The message must name the document the user chose, not the temporary file that could not be
  // created.
  EXPECT_EQ(outcome, "Não foi possível gravar em " + path.string() +
                         ": Não tem permissão para aceder a este ficheiro ou pasta.");
  EXPECT_EQ(readBytes(path), "original");
  EXPECT_EQ(fileNames(folder), (std::set<std::string>{"escola.horario"}));
}

TEST_F(DocumentStoreTest, ABackupThatCannotBeMadeIsAskedAboutAndOtherwiseFailsTheSave) {
  const fs::path path = root() / "escola.horario";
  const fs::path dataFile = root() / "ficheiro";
  writeBytes(dataFile, "");
  // Two ways to have no backups folder: the data folder was never resolved, or its path is a
  // regular file, under which no subfolder can be made.
  const struct {
    const char* name;
    Result<fs::path> dataFolder;
    std::string expected;
  } cases[] = {
      {"unresolved", Error{"HOME não definida"}, "Pasta de dados indisponível: HOME não definida"},
      {"folder is a file", dataFile,
       "Não foi possível criar " + (dataFile / "copias-de-seguranca").string() +
           ": Uma parte do caminho não é uma pasta."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both answers are tried: false must return the reason as the error and keep the old bytes,
    // true must write the new ones without a copy.
    for (const bool saveAnyway : {false, true}) {
      writeBytes(path, "original");
      std::vector<std::string> asked;
      const Status saved =
          saveDocument(path, "novo", c.dataFolder, clock(), [&](const std::string& why) {
            asked.push_back(why);
            return saveAnyway;
          });
      // The callback must run exactly once, with the same text that the save returns when it is
      // refused.
      EXPECT_EQ(asked, std::vector<std::string>{c.expected});
      EXPECT_EQ(saved.ok(), saveAnyway);
      if (!saveAnyway) {
        EXPECT_EQ(saved.error(), c.expected);
      }
      EXPECT_EQ(readBytes(path), saveAnyway ? "novo" : "original");
      // The exact set of names also shows that neither answer leaves a temporary file beside the
      // document.
      EXPECT_EQ(fileNames(root()), (std::set<std::string>{"escola.horario", "ficheiro"}));
    }
    // Without anybody to ask, the save fails.
    writeBytes(path, "original");
    const Status saved = saveDocument(path, "novo", c.dataFolder, clock());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), c.expected);
    EXPECT_EQ(readBytes(path), "original");
  }
}

TEST_F(DocumentStoreTest, ACopyInTheWayOfTheBackupFailsTheSave) {
  const fs::path path = root() / "escola.horario";
  writeBytes(path, "original");
  // A folder with something in it already has the name this save's copy would take. A file cannot
  // be renamed over it, and a plain remove fails because it is not empty.
  fs::create_directories(backups() / "escola-1767000000.horario" / "dentro");
  const Status saved = save(path, "novo");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().rfind("Não foi possível criar a cópia de segurança: ", 0), 0u)
      << saved.error();
  EXPECT_EQ(readBytes(path), "original");
}

// The data folder matters only when there is an old file to copy, so its error must not block a
// new document.
TEST_F(DocumentStoreTest, AnUnresolvedDataFolderDoesNotStopTheFirstSave) {
  const fs::path path = root() / "nova.horario";
  ASSERT_TRUE(saveDocument(path, "{}", Error{"sem pasta"}, clock()).ok());
  EXPECT_EQ(readBytes(path), "{}");
}

// Saves of a 1 MB school one after another in a child process, killed with SIGKILL at a random
// moment of its first saves. CALVARA_SAVE_TRIALS sets the number of trials (more for a
// measurement).
TEST_F(DocumentStoreTest, KillingTheWriterAtAnyMomentLeavesWholeFilesAndWholeCopies) {
  const char* asked = std::getenv("CALVARA_SAVE_TRIALS");
  const int trials = asked ? std::atoi(asked) : 60;
  const fs::path path = root() / "escola.horario";
  const std::int64_t base = 1767000000;
  // Version k: its number first, then about 1 MB that differs from version to version.
  const auto version = [](long k) {
    return "versão " + std::to_string(k) + "\n" +
           std::string(1 << 20, static_cast<char>('a' + k % 26));
  };
  // A file that cannot be read becomes an empty string, which versionOf rejects, so it counts as
  // torn.
  const auto read = [](const fs::path& file) {
    Result<std::string> bytes = readRegularFile(file, kMaxDocumentBytes);
    return bytes ? *bytes : std::string();
  };
  // Reads the number, rebuilds that whole version and compares, so a cut or mixed file gives -1
  // even if its first line is intact.
  const auto versionOf = [&](const std::string& text) -> long {
    if (!text.starts_with("versão ")) return -1;
    const long k = std::atol(text.c_str() + std::string_view("versão ").size());
    return text == version(k) ? k : -1;
  };
  // How long one save takes here, so that the kills fall within the first few saves.
  writeBytes(path, version(0));
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(saveDocument(path, version(1), dataFolder(), [&] { return base + 1; }).ok());
  const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);

  // A fixed seed repeats the same random sequence, though the delays still scale with the save
  // time measured above.
  std::mt19937 random(20250101);
  int tornFiles = 0;
  int tornCopies = 0;
  std::size_t mostCopies = 0;
  for (int trial = 0; trial < trials; ++trial) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Continues from the version on disk, so the copy made at base + k always holds version k -
      // 1, also across children. A save cut short is simply tried again under the same number.
      long k = versionOf(read(path));
      [[maybe_unused]] const ssize_t n = ::write(ready[1], "r", 1);
      for (;;) {
        ++k;
        if (!saveDocument(path, version(k), dataFolder(), [&] { return base + k; }).ok()) {
          ::_exit(1);
        }
      }
    }
    ::close(ready[1]);
    char byte;
    // Waits until the child has read its starting version, so the delay covers saves and not the
    // start of the process. If the child dies first, read returns 0 and the test fails.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<long>(0, 3 * oneSave.count())(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The writer loops until killed; a normal exit means a save returned an error.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

    if (versionOf(read(path)) < 0) ++tornFiles;
    std::size_t copies = 0;
    for (const std::string& name : fileNames(backups())) {
      if (name.ends_with(".tmp")) continue;  // an unfinished copy, never counted or kept
      ++copies;
      // stem-(base + k).horario holds version k - 1, whole.
      const long k = std::atol(name.c_str() + std::string_view("escola-").size()) - base;
      // For example, escola-1767000005.horario gives k = 5 and must hold version 4 in full.
      if (read(backups() / name) != version(k - 1)) ++tornCopies;
    }
    mostCopies = std::max(mostCopies, copies);
  }
  EXPECT_EQ(tornFiles, 0);
  EXPECT_EQ(tornCopies, 0);
  // The limit must hold at the moment of any kill, so a store that trimmed only after adding the
  // new copy could be caught here with one too many.
  EXPECT_LE(mostCopies, kBackupsPerStem);
  std::printf(
      "%d trials, one save %lld µs: %d torn files, %d torn copies, at most %zu copies, "
      "last version %ld\n",
      trials, static_cast<long long>(oneSave.count()), tornFiles, tornCopies, mostCopies,
      versionOf(read(path)));
}

TEST_F(DocumentStoreTest, BackupsFolderIsCreatedWithItsParents) {
  const Result<fs::path> folder = backupsFolder(Result<fs::path>(root() / "a" / "b"));
  ASSERT_TRUE(folder.ok()) << folder.error();
  EXPECT_EQ(*folder, root() / "a" / "b" / "copias-de-seguranca");
  EXPECT_TRUE(fs::is_directory(*folder));
}

TEST_F(DocumentStoreTest, LoadingFailsWithThePathAndTheReasonInPortuguese) {
  const std::string kNotUtf8 = "O texto não está em UTF-8 válido.";
  fs::create_directory(root() / "pasta.horario");
  // Opening a pipe for reading normally blocks until a writer appears, so a loader that did not
  // look at the file type first could hang here.
  ASSERT_EQ(::mkfifo((root() / "canal.horario").c_str(), 0600), 0);
  // The link leads to a device that never ends, so the type must be judged on the target and not
  // on the link.
  fs::create_symlink("/dev/zero", root() / "zeros.horario");
  // Sparse: one byte past the limit costs no disk.
  writeBytes(root() / "enorme.horario", "");
  fs::resize_file(root() / "enorme.horario", kMaxDocumentBytes + 1);
  writeBytes(root() / "limite.horario", "");
  // The file reads as zero bytes, which are valid UTF-8, so only its size is put to the test.
  fs::resize_file(root() / "limite.horario", kMaxDocumentBytes);
  // The last four rows break UTF-8 in different ways: a lead byte followed by a plain letter, an
  // overlong form of "/", a sequence cut at the end, and an encoded surrogate.
  const struct {
    const char* fileName;
    const char* bytes;  // nullptr: made above, or no such file
    std::string reason;
  } cases[] = {
      {"falta.horario", nullptr, "O ficheiro ou a pasta não existe."},
      {"pasta.horario", nullptr, "É uma pasta e não um ficheiro."},
      {"canal.horario", nullptr, "É um canal (pipe) e não um ficheiro."},
      {"zeros.horario", nullptr, "É um dispositivo e não um ficheiro."},
      {"enorme.horario", nullptr, "O ficheiro é demasiado grande (mais de 64 MB)."},
      {"latin1.horario", "Matem\xe1tica", kNotUtf8},
      {"overlong.horario", "\xc0\xaf", kNotUtf8},
      {"cortado.horario", "Educa\xc3", kNotUtf8},
      {"surrogate.horario", "\xed\xa0\x80", kNotUtf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    const fs::path path = root() / c.fileName;
    if (c.bytes != nullptr) writeBytes(path, c.bytes);
    const Result<std::string> loaded = loadDocument(path);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(), "Não foi possível abrir " + path.string() + ": " + c.reason);
  }
  // Exactly the limit is read.
  const Result<std::string> limit = loadDocument(root() / "limite.horario");
  ASSERT_TRUE(limit.ok()) << limit.error();
  EXPECT_EQ(limit->size(), kMaxDocumentBytes);
}

TEST(DocumentFileNames, TemporaryFileAndStemFollowTheDocumentsName) {
  // Only a final .horario is dropped, so "ano.2026" keeps its dot. A path without a file name
  // falls back to the stem "escola". An invalid byte stays as it is in the temporary path but
  // becomes U+FFFD in the stem.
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
