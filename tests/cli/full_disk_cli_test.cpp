// calvara-cli writing onto a full disk (a small tmpfs of this test's own, see small_disk.h): every
// command that writes a file says that the disk is full, exits with 1, keeps the old file whole
// and leaves nothing of its own on the disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "backend/small_disk.h"
#include "cli_fixture.h"
#include "core/school_fixture.h"

namespace calvara {
namespace {

using testing::CliRun;
using testing::readText;
using testing::runCli;
namespace fs = std::filesystem;

std::set<std::string> fileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class FullDiskCliTest : public testing::CliTest {
 protected:
  void TearDown() override {
    for (const fs::path& disk : mounted_) testing::unmountSmallDisk(disk);
    CliTest::TearDown();
  }
  // A small disk at `folder`; skips the test where none can be mounted.
  void mount(const fs::path& folder) {
    const std::string refused = testing::mountSmallDisk(folder, 256 * 1024);
    if (!refused.empty()) GTEST_SKIP() << "no small file system can be mounted here: " << refused;
    mounted_.push_back(folder);
  }

  std::vector<fs::path> mounted_;
};

TEST_F(FullDiskCliTest, EveryWriteOntoAFullDiskSaysSoAndKeepsTheOldFile) {
  // The tiny school with its timetable (to export), and one the engine places in a moment.
  const std::string placed =
      write("com-horario.horario", testing::fileText(testing::tinySchoolJson()));
  const std::string school =
      write("escola.horario", testing::fileText(testing::solvableSchoolJson()));
  const struct {
    const char* name;
    const char* target;     // the file written over, on the small disk unless backups are
    const char* args;       // {in}, {placed}: the schools outside the disk; {out}: the target
    bool diskUnderBackups;  // the small disk holds the backup copies instead
    const char* message;
  } cases[] = {
      {"normalize", "escola.horario", "normalize {in} -o {out} --force", false,
       "Erro ao gravar: O disco está cheio.\n"},
      {"new", "nova.horario", "new --template MZ --name 'Escola de Chamanculo' -o {out} --force",
       false, "Erro ao gravar: O disco está cheio.\n"},
      {"export", "turmas.pdf", "export {placed} --kind turmas -o {out}", false,
       "Erro ao gravar: O disco está cheio.\n"},
      {"solve", "escola.horario", "solve {out} --time-limit 5", false,
       "Erro ao gravar: O disco está cheio.\n"},
      {"solve, backups", "escola.horario", "solve {out} --time-limit 5", true,
       "Não foi possível criar a cópia de segurança: O disco está cheio.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir_ / (std::string("caso-") + c.name);
    const fs::path disk = c.diskUnderBackups
                              ? dir_ / "dados" / "org.calvara.horarios" / "copias-de-seguranca"
                              : folder;
    fs::create_directories(folder);
    mount(disk);
    if (IsSkipped()) return;
    const fs::path target = folder / c.target;
    // An old file big enough that a new one cannot fit beside it once the disk is full.
    const std::string old(std::string(c.target).ends_with(".horario") ? readText(school)
                                                                      : std::string(40000, '%'));
    std::ofstream(target, std::ios::binary) << old;
    testing::fillDisk(disk);
    const std::set<std::string> before = fileNames(folder);

    std::string args = c.args;
    for (auto [key, value] : {std::pair{"{in}", school}, std::pair{"{placed}", placed},
                              std::pair{"{out}", target.string()}}) {
      const std::size_t at = args.find(key);
      if (at != std::string::npos) args.replace(at, std::string(key).size(), "'" + value + "'");
    }
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.output.ends_with(c.message)) << run.output;
    EXPECT_EQ(readText(target), old);
    EXPECT_EQ(fileNames(folder), before);
    if (c.diskUnderBackups) {
      EXPECT_EQ(fileNames(disk), std::set<std::string>{"enchimento"});
    }
  }
}

}  // namespace
}  // namespace calvara
