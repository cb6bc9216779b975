// The unsaved school the page hands over, the recovery copy a signal leaves, and the question
// that brings it back at the next start.
#include "files/recovery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "backend/commands/dispatch.h"
#include "temp_folder.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives each test a context with its own data folder, grants over that folder, and a scripted
// answer to the confirmation question.
class RecoveryTest : public testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    context_.dataFolder = [this]() -> Result<fs::path> { return data(); };
    context_.grants = std::make_shared<PathGrants>(context_.dataFolder);
    // Reads answer_ at the time of the question, so a test can change the reply between cases.
    context_.confirm = [this](const std::string& question) {
      asked_.push_back(question);
      return answer_;
    };
    school_ = readBytes(fs::path(CALVARA_SOURCE_DIR) / "tests/fixtures/tiny-school.json");
  }

  fs::path data() const { return root() / "dados"; }
  fs::path copyFile() const { return data() / kRecoveryFileName; }

  nlohmann::json call(const std::string& command, const nlohmann::json& args = {}) {
    // The default argument is a null value, which would be sent as the text "null", so an empty
    // object goes in its place.
    const DispatchResult result = dispatch(context_, command, args.is_null() ? "{}" : args.dump());
    EXPECT_TRUE(result.ok) << result.error;
    return result.ok ? nlohmann::json::parse(result.valueJson) : nlohmann::json();
  }

  CommandContext context_;
  std::string school_;
  std::vector<std::string> asked_;
  bool answer_ = true;
};

TEST_F(RecoveryTest, TheCopyIsOfferedOnlyWhenItHoldsWhatTheSchoolsFileDoesNot) {
  // The state of the school's file compared with the recovery copy. With kGone the copy names a
  // path where no file exists; with kNeverSaved it names none.
  enum class File { kNeverSaved, kOlder, kNewer, kGone };
  const struct {
    const char* what;
    File file;
    bool answer;
    bool asked;
    bool given;
    bool kept;  // the copy stays for a second end by force until the school is saved or closed
  } cases[] = {
      {"a school never saved, taken back", File::kNeverSaved, true, true, true, true},
      {"a file saved before the signal, taken back", File::kOlder, true, true, true, true},
      {"a file saved before the signal, declined", File::kOlder, false, true, false, false},
      {"a file saved after the copy was written", File::kNewer, true, false, false, false},
      {"a file that is gone", File::kGone, true, true, true, true},
  };
  const fs::path file = root() / "escola.horario";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    asked_.clear();
    answer_ = c.answer;
    // Clears the file left by the previous case; removing one that is not there is no error.
    fs::remove(file);
    std::optional<std::string> path;
    if (c.file != File::kNeverSaved) path = file.string();
    // The copy has to be written first, because the file's time is then set relative to it.
    ASSERT_TRUE(writeRecoveryCopy(data(), {path, school_}));
    if (c.file == File::kOlder || c.file == File::kNewer) {
      writeBytes(file, "{}");
      const auto copyTime = fs::last_write_time(copyFile());
      // Setting the time a full minute to either side keeps the order clear even where the file
      // system stores coarse times.
      fs::last_write_time(file, c.file == File::kOlder ? copyTime - 1min : copyTime + 1min);
    }

    const nlohmann::json taken = call("take_recovery_copy");
    EXPECT_EQ(asked_, c.asked ? std::vector<std::string>{"Recuperar as alterações não gravadas "
                                                         "de Escola Primária de Maxaquene?"}
                              : std::vector<std::string>{});
    if (c.given) {
      // The page gets null as the path of a school that was never saved, and the path itself
      // otherwise, even when that file is gone.
      EXPECT_EQ(taken, (nlohmann::json{{"path", path ? nlohmann::json(*path) : nlohmann::json()},
                                       {"content", school_}}));
    } else {
      EXPECT_TRUE(taken.is_null());
    }
    // Declining the question removes the copy, and so does finding a newer file, where nothing is
    // asked at all.
    EXPECT_EQ(fs::exists(copyFile()), c.kept);
    // Taking the changes back only hands them to the page; the school's file on disk keeps its own
    // bytes.
    if (c.file == File::kOlder || c.file == File::kNewer) EXPECT_EQ(readBytes(file), "{}");
    // Cases that keep the copy would otherwise pass it on to the next one.
    fs::remove(copyFile());
  }
}

TEST_F(RecoveryTest, TheShellKeepsTheLatestVersionHandedOverUntilItIsSavedOrClosed) {
  // The open school's own path is one the page may save to; any other is refused.
  const std::string path = (root() / "escola.horario").string();
  context_.grants->grant(path);
  call("keep_unsaved", {{"path", path}, {"content", "v1"}});
  // Replaces "v1" outright: one version is held, not a list of them.
  call("keep_unsaved", {{"path", path}, {"content", "v2"}});
  std::optional<RecoveryCopy> kept = context_.unsaved->get();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->path, path);
  EXPECT_EQ(kept->content, "v2");

  const DispatchResult other = dispatch(
      context_, "keep_unsaved", nlohmann::json{{"path", "/etc/passwd"}, {"content", "x"}}.dump());
  EXPECT_FALSE(other.ok);
  // A refused call must leave the version already held as it was.
  EXPECT_EQ(context_.unsaved->get()->content, "v2");

  // An empty path stands for a school without a file. It needs no grant and is held as nullopt,
  // not as an empty string.
  call("keep_unsaved", {{"path", ""}, {"content", "nova"}});
  EXPECT_EQ(context_.unsaved->get()->path, std::nullopt);

  // Forgetting takes a copy a signal left with it: what it held was saved, or let go.
  ASSERT_TRUE(writeRecoveryCopy(data(), {std::nullopt, school_}));
  call("forget_unsaved");
  EXPECT_FALSE(context_.unsaved->get());
  EXPECT_FALSE(fs::exists(copyFile()));
}

}  // namespace
}  // namespace calvara
