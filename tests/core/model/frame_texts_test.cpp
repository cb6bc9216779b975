/*
 * Checks the frame's short texts: the file state, which drops the folder from either kind of path
 * and appends a note while changes are unsaved, and the heading and suggested file name built from
 * the school's name and year.
 */
#include "core/model/frame_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace calvara {
namespace {

TEST(FrameTexts, NameTheSchoolAndItsFileState) {
  const struct {
    std::optional<std::string> path;
    bool dirty;
    std::string text;
  } cases[] = {
      {std::nullopt, true, "Ainda não gravado • alterações por gravar"},
      {"/escolas/Mavalane 2026.horario", false, "Mavalane 2026.horario"},
      {"C:\\Escolas\\Mavalane.horario", true, "Mavalane.horario • alterações por gravar"},
  };
  for (const auto& c : cases) EXPECT_EQ(fileStateText(c.path, c.dirty), c.text);
  SchoolInfo school;
  // The slash tells the two texts apart: the heading keeps it, while the suggestion replaces it
  // with a space, since a slash would split a file name into folders.
  school.name = "Escola 7/8";
  school.year = 2025;
  EXPECT_EQ(schoolHeading(school), "— Escola 7/8 (2025)");
  EXPECT_EQ(saveSuggestion(school), "Escola 7/8 2025");
}

}  // namespace
}  // namespace calvara
