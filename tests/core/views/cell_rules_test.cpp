/*
 * Checks the rules a table cell applies when it is left, and the text shown for a stored number. A
 * number cell takes the typed text, the stored value and a range, and yields the text to show,
 * whether the value changed and the value to keep. A text cell yields only a message for its field
 * kind, empty when the text is accepted.
 */
#include "core/views/cell_rules.h"

#include <gtest/gtest.h>

namespace calvara {
namespace {

TEST(NumberCell, LeavingDecidesWhatIsShownAndWhatIsStored) {
  // The third member says whether the cell may be left empty: with false an emptied cell falls
  // back to the stored 6, with true it drops its 4 and holds no value.
  const NumberCellRange oneToTen{1, 10, false, OutOfRange::kClamp};
  const NumberCellRange optional{1, 10, true, OutOfRange::kClamp};
  const NumberCellRange year{2000, 2100, false, OutOfRange::kKeep};
  // Below 0 the stored value stays, so -3 leaves 4, while 55 is pulled down to 40. The year range
  // keeps 2025 on both sides.
  const NumberCellRange plan{0, 40, true, OutOfRange::kKeepBelow};
  const struct {
    const char* typed;
    std::optional<double> stored;
    NumberCellRange range;
    // The flag compares values, not texts: 6.2 is rounded to 6, equals the stored 6 and counts as
    // no change.
    NumberCellOutcome expected;
  } cases[] = {
      {"2.6", 6, oneToTen, {"3", true, 3}},
      {"2,6", 6, oneToTen, {"3", true, 3}},
      {"2.5", 6, oneToTen, {"3", true, 3}},
      {" 15 ", 6, oneToTen, {"10", true, 10}},
      {"-4", 6, oneToTen, {"1", true, 1}},
      {"0.4", 6, oneToTen, {"1", true, 1}},
      {"6", 6, oneToTen, {"6", false, 6}},
      {"6.2", 6, oneToTen, {"6", false, 6}},
      {"", 6, oneToTen, {"6", false, 6}},
      {"  ", 6, oneToTen, {"6", false, 6}},
      {"abc", 6, oneToTen, {"6", false, 6}},
      {"3x", 6, oneToTen, {"6", false, 6}},
      {"1e999", 6, oneToTen, {"6", false, 6}},
      {"inf", 6, oneToTen, {"6", false, 6}},
      {"", 4, optional, {"", true, std::nullopt}},
      {"", std::nullopt, optional, {"", false, std::nullopt}},
      {"abc", std::nullopt, optional, {"", false, std::nullopt}},
      {"4", std::nullopt, optional, {"4", true, 4}},
      {"2101", 2025, year, {"2025", false, 2025}},
      {"1999", 2025, year, {"2025", false, 2025}},
      {"2030", 2025, year, {"2030", true, 2030}},
      {"2025", 2025, year, {"2025", false, 2025}},
      {"-3", 4, plan, {"4", false, 4}},
      {"-1", std::nullopt, plan, {"", false, std::nullopt}},
      {"55", 4, plan, {"40", true, 40}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(leaveNumberCell(c.typed, c.stored, c.range), c.expected) << "«" << c.typed << "»";
  }
}

TEST(NumberCell, ShowsStoredNumbersWhole) {
  EXPECT_EQ(numberCellText(60), "60");
  EXPECT_EQ(numberCellText(std::nullopt), "");
  EXPECT_EQ(numberCellText(0), "0");
}

TEST(TextCell, MessagesOfTheFieldKinds) {
  using K = FieldKind;
  // An empty time gets the format message, not the one for a missing required text.
  const struct {
    FieldKind kind;
    const char* text;
    const char* message;
  } cases[] = {
      {K::kRequiredText, "", "Obrigatório"},
      {K::kRequiredText, " \t", "Obrigatório"},
      {K::kRequiredText, "Manhã", ""},
      {K::kCode, " ", "Obrigatório"},
      {K::kTime, "7:05", ""},
      {K::kTime, " 07:00 ", ""},
      {K::kTime, "7h00", "hh:mm"},
      {K::kTime, "24:00", "hh:mm"},
      {K::kTime, "", "hh:mm"},
      {K::kText, "", ""},
      {K::kTrimmedText, " ", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textCellMessage(c.kind, c.text), c.message)
        << static_cast<int>(c.kind) << " «" << c.text << "»";
  }
}

}  // namespace
}  // namespace calvara
