// calvara-cli killed with SIGKILL at a random moment while it writes a 1 MB school over another:
// the file on disk is always the whole old or the whole new school. CALVARA_SAVE_TRIALS sets the
// number of trials (bench/crash/save_trials.sh runs 200).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "cli_fixture.h"
#include "core/model/document_format.h"

namespace calvara {
namespace {

using testing::CliTest;
using testing::readText;
namespace fs = std::filesystem;

// The small fixture school with teachers enough to make it about 1 MB, named `name`.
std::string megabyteSchool(const std::string& name) {
  auto school = nlohmann::ordered_json::parse(
      readText(fs::path(CALVARA_SOURCE_DIR) / "tests/fixtures/small-school.horario"));
  school["school"]["name"] = name;
  for (int i = 0; school.dump().size() < (1u << 20); ++i) {
    for (int k = 0; k < 100; ++k, ++i) {
      school["teachers"].push_back({{"id", "extra-" + std::to_string(i)},
                                    {"code", "X" + std::to_string(i)},
                                    {"name", name + ", professor " + std::to_string(i)},
                                    {"gender", "F"},
                                    {"phone", "+258 84 000 " + std::to_string(i)},
                                    {"subjects", "Matemática, Física"},
                                    {"maxPerWeek", nullptr},
                                    {"maxPerDay", nullptr},
                                    {"unavailable", nlohmann::ordered_json::array()}});
    }
  }
  return school.dump();
}

// Starts `calvara-cli normalize IN -o OUT` without a shell, so that its pid is the program's.
pid_t startNormalize(const fs::path& in, const fs::path& out) {
  const std::string cli = std::string(CALVARA_BINARY_DIR) + "/calvara-cli";
  // What the test has buffered must not be written again by the child.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) {
      ::_exit(126);
    }
    ::execl(cli.c_str(), cli.c_str(), "normalize", in.c_str(), "-o", out.c_str(), "--force",
            nullptr);
    ::_exit(127);
  }
  return child;
}

TEST_F(CliTest, KillingTheCliWhileItWritesLeavesTheWholeOldOrTheWholeNewSchool) {
  const char* asked = std::getenv("CALVARA_SAVE_TRIALS");
  const int trials = asked ? std::atoi(asked) : 8;
  const fs::path inputs[] = {write("a.horario", megabyteSchool("Escola Secundária A")),
                             write("b.horario", megabyteSchool("Escola Secundária B"))};
  const std::string texts[] = {writeDocument(readDocument(readText(inputs[0])).value()),
                               writeDocument(readDocument(readText(inputs[1])).value())};
  ASSERT_GE(texts[0].size(), 1u << 20);
  const fs::path out = dir_ / "escola.horario";

  // One whole run, timed, so that the kills fall around its end, where it writes.
  const auto started = std::chrono::steady_clock::now();
  int status = 0;
  ::waitpid(startNormalize(inputs[0], out), &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const auto oneRun = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  ASSERT_EQ(readText(out), texts[0]);

  std::mt19937 random(20260101);
  std::uniform_int_distribution<long> moment(oneRun.count() * 3 / 10, oneRun.count() * 12 / 10);
  int killed = 0, torn = 0, next = 1;
  for (int trial = 0; trial < trials; ++trial) {
    const pid_t child = startNormalize(inputs[next], out);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) ++killed;
    const std::string now = readText(out);
    if (now == texts[next]) {
      next = 1 - next;
    } else if (now != texts[1 - next]) {
      ++torn;
    }
  }
  std::printf("%d trials, one run %lld µs: %d killed while running, %d torn files\n", trials,
              static_cast<long long>(oneRun.count()), killed, torn);
  EXPECT_EQ(torn, 0);
  if (trials > 0) {
    EXPECT_GT(killed, 0) << "no kill fell while the program ran";
  }
}

}  // namespace
}  // namespace calvara
