/*
 * Checks that writeFileSafely either replaces a file completely or leaves it as it was, by
 * comparing contents, access rights, links and the names left in the folder after each save. The
 * first tests cover what the replaced file keeps and how links are followed, the next ones
 * failures part of the way through. The last two go through saveDocument on a small mounted disk
 * that has been filled up, and are skipped where no such disk can be mounted. Most checks compare
 * the full list of names in a folder, so a forgotten temporary file fails them.
 */
#include "disk/safe_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/document_store.h"
#include "small_disk.h"
#include "temp_folder.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;

class SafeWriteTest : public testing::TempFolderTest {
 protected:
  // lstat does not follow links, so a link would be reported as itself and not as the file it
  // names.
  static struct stat statOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
    return info;
  }
};

TEST_F(SafeWriteTest, TheReplacedFileKeepsItsAccessRightsAndTheFolderHoldsNothingElse) {
  // Several of these differ from what a new file gets under a usual umask, so the rights have to
  // be carried over and cannot come out right by chance.
  for (const mode_t mode : {0600, 0640, 0644, 0604, 0755}) {
    SCOPED_TRACE(mode);
    const fs::path file = root() / "escola.horario";
    writeBytes(file, "antigo");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    ASSERT_TRUE(writeFileSafely(file, "novo").ok());
    EXPECT_EQ(readBytes(file), "novo");
    // The mask drops the file type and keeps the permission bits: 0100640 becomes 0640.
    EXPECT_EQ(statOf(file).st_mode & 07777, mode);
    EXPECT_EQ(fileNames(root()), std::set<std::string>{"escola.horario"});
  }
}

TEST_F(SafeWriteTest, TheReplacedFileKeepsItsOwnerAndGroupWhereTheSystemAllows) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const fs::path file = root() / "escola.horario";
  writeBytes(file, "antigo");
  // Any id other than root's 0 will do: a file newly made by this process would belong to root, so
  // finding 65534 afterwards shows that the owner was carried over.
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  ASSERT_TRUE(writeFileSafely(file, "novo").ok());
  EXPECT_EQ(statOf(file).st_uid, 65534u);
  EXPECT_EQ(statOf(file).st_gid, 65534u);
}

// The new content has to be prepared beside the real file and not beside the link, since a rename
// replaces a file in one step only within one file system.
TEST_F(SafeWriteTest, ALinkStaysALinkAndTheFileItNamesIsReplacedInItsOwnFolder) {
  fs::create_directories(root() / "dados" / "real");
  fs::create_directories(root() / "atalhos");
  const fs::path target = root() / "dados" / "real" / "escola.horario";
  const struct {
    const char* what;
    // A relative link is resolved from the folder it lies in, so `../dados/real/escola.horario`
    // starts from `atalhos`, wherever the test itself runs.
    std::vector<std::pair<fs::path, fs::path>> links;  // (link, what it names), in order
    fs::path written;
  } cases[] = {
      {"absolute link",
       {{root() / "atalhos" / "a.horario", target}},
       root() / "atalhos" / "a.horario"},
      {"relative link",
       {{root() / "atalhos" / "r.horario", "../dados/real/escola.horario"}},
       root() / "atalhos" / "r.horario"},
      {"chain of links",
       {{root() / "dados" / "meio.horario", "real/escola.horario"},
        {root() / "atalhos" / "c.horario", root() / "dados" / "meio.horario"}},
       root() / "atalhos" / "c.horario"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(target, "antigo");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    for (const auto& [link, named] : c.links) fs::create_symlink(named, link);
    ASSERT_TRUE(writeFileSafely(c.written, "novo").ok());
    for (const auto& [link, named] : c.links) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << link;
      EXPECT_EQ(fs::read_symlink(link), named);
      // Removed once checked, so that the next case starts clean and anything still in `atalhos`
      // below would be a leftover of the save.
      fs::remove(link);
    }
    EXPECT_EQ(readBytes(target), "novo");
    EXPECT_EQ(statOf(target).st_mode & 07777, 0600u);
    EXPECT_EQ(fileNames(target.parent_path()), std::set<std::string>{"escola.horario"});
    EXPECT_TRUE(fileNames(root() / "atalhos").empty());
  }
}

TEST_F(SafeWriteTest, ADanglingLinkGetsItsFileAndALoopOfLinksIsRefused) {
  const fs::path link = root() / "nova.horario";
  // Names a file that does not exist yet; the save has to create it there and not put a file in
  // the link's place.
  fs::create_symlink("criada.horario", link);
  ASSERT_TRUE(writeFileSafely(link, "novo").ok());
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(readBytes(root() / "criada.horario"), "novo");

  // Two links that name each other, so following them has no end. The message carries the path
  // asked for.
  fs::create_symlink("b.horario", root() / "a.horario");
  fs::create_symlink("a.horario", root() / "b.horario");
  const Status looped = writeFileSafely(root() / "a.horario", "novo");
  ASSERT_FALSE(looped.ok());
  EXPECT_EQ(looped.error(), "Não foi possível gravar em " + (root() / "a.horario").string() +
                                ": Há demasiadas ligações simbólicas encadeadas.");
}

// Writing in place would keep the link but lose the all-or-nothing promise; the name written
// gets the new content and the other names keep the old.
TEST_F(SafeWriteTest, AHardLinkedFileIsReplacedUnderTheNameGivenOnly) {
  const fs::path file = root() / "escola.horario";
  const fs::path other = root() / "outra.horario";
  writeBytes(file, "antigo");
  fs::create_hard_link(file, other);
  ASSERT_TRUE(writeFileSafely(file, "novo").ok());
  EXPECT_EQ(readBytes(file), "novo");
  // A rename moves one name to the new file; the other name still leads to the old one.
  EXPECT_EQ(readBytes(other), "antigo");
}

TEST_F(SafeWriteTest, ALeftoverTemporaryFileOrALinkInItsPlaceIsNeverWrittenThrough) {
  const fs::path file = root() / "escola.horario";
  const fs::path elsewhere = root() / "alheio.txt";
  writeBytes(elsewhere, "não tocar");
  // Stands exactly where the temporary file would go. Opening that name for writing without
  // further care would follow the link and overwrite alheio.txt.
  fs::create_symlink(elsewhere, root() / "escola.horario.tmp");
  ASSERT_TRUE(writeFileSafely(file, "novo").ok());
  EXPECT_EQ(readBytes(file), "novo");
  EXPECT_EQ(readBytes(elsewhere), "não tocar");
  // The planted link is gone too, since its name was needed for the temporary file.
  EXPECT_EQ(fileNames(root()), (std::set<std::string>{"alheio.txt", "escola.horario"}));
}

TEST_F(SafeWriteTest, EveryFailureLeavesTheTargetAndNoTemporaryFile) {
  const fs::path file = root() / "escola.horario";
  fs::create_directory(root() / "pasta.horario");
  // In the first row the new content is ready but not yet in place, and the check's own message
  // comes back unchanged. In the other two the path is not `file`, which then serves as a
  // bystander that must stay as it was.
  const struct {
    const char* what;
    fs::path path;
    SafeWriteOptions options;
    std::string error;
  } cases[] = {
      {"the check before the rename fails",
       file,
       {.beforeReplace = [](const fs::path&, const fs::path&) -> Status {
         return Error{"A verificação falhou."};
       }},
       "A verificação falhou."},
      {"the target is a folder",
       root() / "pasta.horario",
       {},
       "Não foi possível gravar em " + (root() / "pasta.horario").string() +
           ": É uma pasta e não um ficheiro."},
      {"the folder is missing",
       root() / "falta" / "escola.horario",
       {},
       "Não foi possível gravar em " + (root() / "falta" / "escola.horario").string() +
           ": O ficheiro ou a pasta não existe."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written afresh for each case, so that one failure does not colour the next.
    writeBytes(file, "antigo");
    const Status written = writeFileSafely(c.path, "novo", c.options);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error(), c.error);
    EXPECT_EQ(readBytes(file), "antigo");
    EXPECT_EQ(fileNames(root()), (std::set<std::string>{"escola.horario", "pasta.horario"}));
  }
}

// A result too large to hold whole comes in pieces; a producer that gives up half way (out of
// memory) must leave the old file and nothing else.
TEST_F(SafeWriteTest, PiecesAreWrittenInOrderAndAProducerThatThrowsLeavesTheTarget) {
  const fs::path file = root() / "resultado.json";
  writeBytes(file, "antigo");
  // The empty piece in the middle must neither end the content nor add to it.
  ASSERT_TRUE(writeFileSafely(file, [](const PieceSink& sink) {
                for (const char* piece : {"{\"a\":", "", "1}"}) sink(piece);
              }).ok());
  EXPECT_EQ(readBytes(file), "{\"a\":1}");

  // The exception passes through writeFileSafely unchanged and is not turned into a Status. By
  // then "meio" has already been handed over, so there is a partial file to clear away.
  EXPECT_THROW(static_cast<void>(writeFileSafely(file,
                                                 [](const PieceSink& sink) {
                                                   sink("meio");
                                                   throw std::bad_alloc();
                                                 })),
               std::bad_alloc);
  // Still the content from the first half of the test, whole.
  EXPECT_EQ(readBytes(file), "{\"a\":1}");
  EXPECT_EQ(fileNames(root()), std::set<std::string>{"resultado.json"});
}

class FullDiskTest : public SafeWriteTest {
 protected:
  // Unmounting comes before the base class clears up, because a folder cannot be removed while a
  // disk is mounted on it.
  void TearDown() override {
    for (const fs::path& disk : mounted_) testing::unmountSmallDisk(disk);
    SafeWriteTest::TearDown();
  }
  // A small disk at `folder`; skips the test where none can be mounted.
  void mount(const fs::path& folder) {
    const std::string refused = testing::mountSmallDisk(folder, 256 * 1024);
    // The skip returns from this helper only. A test that calls mount must check IsSkipped()
    // itself, or it would carry on without the small disk.
    if (!refused.empty()) GTEST_SKIP() << "no small file system can be mounted here: " << refused;
    // Noted only after success, so that TearDown unmounts nothing that was not mounted.
    mounted_.push_back(folder);
  }

  std::vector<fs::path> mounted_;
};

TEST_F(FullDiskTest, AFullDiskUnderTheSchoolSaysSoKeepsTheFileAndFreesWhatTheSaveTook) {
  const fs::path disk = root() / "disco";
  mount(disk);
  if (IsSkipped()) return;
  const fs::path file = disk / "escola.horario";
  // 50 KiB here and 80 KiB for the new content would fit together in the 256 KiB disk, so it is
  // the filling that makes the save fail.
  const std::string original(50 * 1024, 'a');
  writeBytes(file, original);
  testing::fillDisk(disk);
  // Measured after the filling, so the comparison at the end covers the save alone.
  const unsigned long long freeBefore = testing::freeBytes(disk);

  // The data folder lies outside the small disk, so the backup has room and the failure falls on
  // the school file itself.
  const Status saved = saveDocument(file, std::string(80 * 1024, 'b'), root() / "dados",
                                    [] { return std::int64_t{1767000000}; });
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "Erro ao gravar: O disco está cheio.");
  EXPECT_EQ(readBytes(file), original);
  EXPECT_EQ(fileNames(disk), (std::set<std::string>{"enchimento", "escola.horario"}));
  EXPECT_EQ(testing::freeBytes(disk), freeBefore);
}

TEST_F(FullDiskTest, AFullDiskUnderTheBackupsSaysSoLeavesNoPartialCopyAndMaySaveWithout) {
  const fs::path data = root() / "dados";
  mount(data);
  if (IsSkipped()) return;
  const fs::path file = root() / "escola.horario";
  const std::string original(60 * 1024, 'a');
  writeBytes(file, original);
  const fs::path backups = data / "copias-de-seguranca";
  // Created while there is still room, so that the copy is what fails and not the making of its
  // folder.
  fs::create_directories(backups);
  testing::fillDisk(data);
  const auto clock = [] { return std::int64_t{1767000000}; };

  // Refusing comes first, because agreeing replaces the content that the refused round expects to
  // find untouched.
  for (const bool saveAnyway : {false, true}) {
    SCOPED_TRACE(saveAnyway);
    std::vector<std::string> asked;
    const Status saved = saveDocument(file, "novo", data, clock, [&](const std::string& why) {
      asked.push_back(why);
      return saveAnyway;
    });
    const std::string why = "Não foi possível criar a cópia de segurança: O disco está cheio.";
    // Asked exactly once, with the same text that becomes the error when the answer is no.
    EXPECT_EQ(asked, std::vector<std::string>{why});
    EXPECT_EQ(saved.ok(), saveAnyway);
    if (!saveAnyway) {
      EXPECT_EQ(saved.error(), why);
    }
    EXPECT_EQ(readBytes(file), saveAnyway ? "novo" : original);
    // Holds in both rounds: saving without a backup must not leave half a copy behind either.
    EXPECT_TRUE(fileNames(backups).empty());
    EXPECT_EQ(fileNames(root()), (std::set<std::string>{"dados", "escola.horario"}));
  }
}

}  // namespace
}  // namespace calvara
