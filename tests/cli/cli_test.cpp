// Runs the built calvara-cli on small files written by the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../core/school_fixture.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;

struct CliRun {
  int exitCode;
  std::string output;
};

CliRun runCli(const std::string& args) {
  std::string command = std::string(CALVARA_BINARY_DIR) + "/calvara-cli " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("calvara-cli-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& content) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }

  fs::path dir_;
};

TEST_F(CliTest, ValidatePrintsOkOrTheReadingError) {
  auto bad = testing::tinySchoolJson();
  bad["days"] = nlohmann::ordered_json::array();
  const struct {
    std::string content;
    int exitCode;
    std::string output;
  } cases[] = {
      {testing::fileText(testing::tinySchoolJson()), 0, "OK\n"},
      {testing::fileText(bad), 1,
       "O ficheiro tem dados inválidos (days: esperava-se uma lista de exactamente 6 dias).\n"},
      {"{", 1, "O ficheiro está danificado ou não é um ficheiro do Calvara.\n"},
  };
  for (const auto& c : cases) {
    CliRun r = runCli("validate '" + write("escola.horario", c.content) + "'");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.output;
    EXPECT_EQ(r.output, c.output);
  }
}

TEST_F(CliTest, NormalizeWritesTheFileForm) {
  auto j = testing::tinySchoolJson();
  j["subjects"][0].erase("area");
  std::string in = write("in.horario", j.dump());
  std::string out = (dir_ / "out.horario").string();
  CliRun r = runCli("normalize '" + in + "' -o '" + out + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream written(out, std::ios::binary);
  std::stringstream text;
  text << written.rdbuf();
  EXPECT_EQ(text.str(), writeDocument(readDocument(j.dump()).value()));
  EXPECT_NE(text.str().find("\"area\": \"\""), std::string::npos);
}

TEST_F(CliTest, WrongUsageExitsWithTwo) {
  for (const char* args : {"", "frobnicate", "validate", "normalize a.horario b.horario"}) {
    EXPECT_EQ(runCli(args).exitCode, 2) << args;
  }
}

}  // namespace
}  // namespace calvara
