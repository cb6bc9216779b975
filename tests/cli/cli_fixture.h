// Running the built calvara-cli from a test, in a temporary folder of its own per test.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace calvara::testing {

namespace fs = std::filesystem;

struct CliRun {
  int exitCode;
  std::string output;
};

inline CliRun runCli(const std::string& args) {
  std::string command = std::string(CALVARA_BINARY_DIR) + "/calvara-cli " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A path quoted for the shell the tool is run through.
inline std::string quoted(const std::string& path) { return "'" + path + "'"; }

inline std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("calvara-cli-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // Backup copies and run files of the tool stay in the test's folder.
    ::setenv("XDG_DATA_HOME", (dir_ / "dados").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CACHE_HOME");
    fs::remove_all(dir_);
  }

  // The backup copies the tool made, by content.
  std::vector<std::string> backups() const {
    std::vector<std::string> copies;
    const fs::path folder = dir_ / "dados" / "org.calvara.horarios" / "copias-de-seguranca";
    if (!fs::exists(folder)) return copies;
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      copies.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return copies;
  }

  std::string write(const std::string& name, const std::string& content) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }

  fs::path dir_;
};

}  // namespace calvara::testing
