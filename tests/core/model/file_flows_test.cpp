#include "core/model/file_flows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace calvara {
namespace {

TEST(FileFlows, NamesAndExtensions) {
  const struct {
    const char* path;
    const char* fileName;
    const char* withExtension;
  } cases[] = {
      {"/home/ana/Escola.horario", "Escola.horario", "/home/ana/Escola.horario"},
      {"C:\\Escolas\\Escola.HORARIO", "Escola.HORARIO", "C:\\Escolas\\Escola.HORARIO"},
      {"/home/ana/Escola", "Escola", "/home/ana/Escola.horario"},
      {"Escola", "Escola", "Escola.horario"},
      {"/home/ana/Escola.horario.txt", "Escola.horario.txt",
       "/home/ana/Escola.horario.txt.horario"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(fileNameOf(c.path), c.fileName);
    EXPECT_EQ(withExtension(c.path, "horario"), c.withExtension);
  }
  const struct {
    const char* path;
    const char* extension;
    const char* expected;
  } extensions[] = {
      {"/tmp/horario", "pdf", "/tmp/horario.pdf"}, {"/tmp/HORARIO.PDF", "pdf", "/tmp/HORARIO.PDF"},
      {"/tmp/h.Xlsx", "xlsx", "/tmp/h.Xlsx"},      {"/tmp/h.pdf", "xlsx", "/tmp/h.pdf.xlsx"},
      {"/tmp/hpdf", "pdf", "/tmp/hpdf.pdf"},       {"pdf", "pdf", "pdf.pdf"},
  };
  for (const auto& c : extensions) {
    EXPECT_EQ(withExtension(c.path, c.extension), c.expected) << c.path;
  }
  EXPECT_EQ(saveDialogFileName("Escola 7/8 2025"), "Escola 7_8 2025.horario");
  EXPECT_EQ(saveDialogFileName(R"(a\b:c*d?e"f<g>h|i)"), "a_b_c_d_e_f_g_h_i.horario");
}

TEST(FileFlows, RecentListKeepsEightDistinctPathsMostRecentFirst) {
  std::vector<std::string> list;
  for (int i = 1; i <= 9; ++i) list = recentWith(list, "/e/" + std::to_string(i) + ".horario");
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list.front(), "/e/9.horario");
  EXPECT_EQ(list.back(), "/e/2.horario");  // the ninth pushed the oldest out

  list = recentWith(list, "/e/5.horario");
  EXPECT_EQ(list.front(), "/e/5.horario");
  EXPECT_EQ(std::count(list.begin(), list.end(), "/e/5.horario"), 1);
  EXPECT_EQ(list.size(), 8u);

  list = recentWithout(list, "/e/5.horario");
  EXPECT_EQ(std::count(list.begin(), list.end(), "/e/5.horario"), 0);
  EXPECT_EQ(list.size(), 7u);
}

TEST(FileFlows, AStoredRecentListThatCannotBeReadIsEmpty) {
  const struct {
    const char* stored;
    std::vector<std::string> list;
  } cases[] = {
      {R"(["/a.horario","/b.horario"])", {"/a.horario", "/b.horario"}},
      {"", {}},
      {"não é JSON", {}},
      {R"({"a":1})", {}},
      {R"(["/a.horario", 3])", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(parseRecentList(c.stored), c.list);
  }
}

}  // namespace
}  // namespace calvara
