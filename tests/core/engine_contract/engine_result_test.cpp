/*
 * Checks the engine result's text in both directions. A small result and one large enough to be
 * written in pieces are written and read back, and the fields must survive. Handwritten texts then
 * cover the reader alone: which parts may be missing, what counts as true for a room, and how a
 * refused field is named by its path. Reading returns either a result or an error, so ok() is
 * asserted before the result is used.
 */
#include "core/engine_contract/engine_result.h"

#include <gtest/gtest.h>

namespace calvara {
namespace {

TEST(EngineResultTest, WrittenResultReadsBackTheSame) {
  EngineResult r;
  r.status = "partial";
  r.issues = {{"warning", "Sala cheia."}};
  EngineStats st;
  st.engine = "heuristic";
  st.seconds = 1.5;
  st.minimumUnplacedProven = true;
  // False and 0 are used on purpose next to true and larger numbers: a writer that skipped such
  // values would lose them.
  st.stoppedByUser = false;
  st.classGaps = 0;
  st.teacherGaps = 4;
  st.teacherGapsLowerBound = 3;
  st.teacherGapsProven = false;
  st.moved = 12;
  st.movesLowerBound = 9;
  st.movesProven = false;
  r.stats = st;
  r.placements = {{"l1", 0, 1, 2, true, false}, {"l2", 1, 0, 1, false, true}};
  r.unplaced = {{"l3", 2, "Não cabe."}};
  auto back = readEngineResult(writeEngineResult(r));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->status, "partial");
  EXPECT_EQ(back->issues[0].message, "Sala cheia.");
  EXPECT_EQ(back->stats->seconds, 1.5);
  EXPECT_EQ(back->stats->teacherGaps, 4);
  EXPECT_EQ(back->stats->teacherGapsLowerBound, 3);
  EXPECT_EQ(back->stats->teacherGapsProven, false);
  EXPECT_EQ(back->stats->moved, 12);
  EXPECT_EQ(back->stats->movesLowerBound, 9);
  EXPECT_EQ(back->stats->movesProven, false);
  ASSERT_EQ(back->placements.size(), 2u);
  EXPECT_EQ(back->placements[0].length, 2);
  EXPECT_TRUE(back->placements[0].fixed);
  // room is optional, and comparing it with false succeeds only if it holds false; an absent value
  // would fail.
  EXPECT_EQ(back->placements[0].room, false);
  EXPECT_EQ(back->placements[1].room, true);
  EXPECT_EQ(back->unplaced[0].message, "Não cabe.");
}
// A large result goes out in pieces; joined, they are the one text, placements and unplaced
// blocks on both sides of each cut included.
TEST(EngineResultTest, LargeResultInPiecesReadsBackWhole) {
  EngineResult r;
  r.status = "partial";
  // Room alternates between true and false with i, and the ids and messages contain multi-byte
  // characters.
  for (int i = 0; i < 15000; ++i)
    r.placements.push_back({"lição-" + std::to_string(i), i % 5, i % 6, 1, false, i % 2 == 0});
  for (int i = 0; i < 4000; ++i)
    r.unplaced.push_back({"x" + std::to_string(i), 1, "Não cabe: «" + std::to_string(i) + "»."});
  std::string joined;
  int pieces = 0;
  // append copies the piece during the call, so the joined text does not depend on how long the
  // view stays valid.
  writeEngineResult(r, [&](std::string_view piece) {
    joined.append(piece);
    ++pieces;
  });
  EXPECT_GT(pieces, 1);
  auto back = readEngineResult(joined);
  ASSERT_TRUE(back.ok()) << back.error();
  ASSERT_EQ(back->placements.size(), r.placements.size());
  ASSERT_EQ(back->unplaced.size(), r.unplaced.size());
  // The step of 997 samples 16 of the 15000 placements. Being odd, it lands on even and odd i in
  // turn, so both room values are checked. The sizes were asserted first because i runs over the
  // original list.
  for (size_t i = 0; i < r.placements.size(); i += 997) {
    EXPECT_EQ(back->placements[i].lesson, r.placements[i].lesson);
    EXPECT_EQ(back->placements[i].room, r.placements[i].room);
  }
  EXPECT_EQ(back->unplaced.back().message, r.unplaced.back().message);
}

TEST(EngineResultTest, MissingListsAreEmptyAndRoomIsTrueLike) {
  // The three placements give room as 1, as an empty string and not at all: the first reads as
  // true, the second as false and the third stays absent. A missing fixed, by contrast, becomes
  // plain false.
  auto r = readEngineResult(
      R"({"status":"complete","placements":[{"lesson":"a","day":0,"period":0,"length":1,"room":1},
         {"lesson":"b","day":0,"period":1,"length":1,"room":""},
         {"lesson":"c","day":0,"period":2,"length":1}]})");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->issues.empty());
  EXPECT_TRUE(r->unplaced.empty());
  EXPECT_FALSE(r->stats.has_value());
  EXPECT_EQ(r->placements[0].room, true);
  EXPECT_EQ(r->placements[1].room, false);
  EXPECT_FALSE(r->placements[2].room.has_value());
  EXPECT_FALSE(r->placements[2].fixed);
  EXPECT_FALSE(readEngineResult("nada").ok());
}

TEST(EngineResultTest, UnreadableFieldsAreNamedWithWhereTheyAre) {
  // The text stops right after the day key, so a case adds its number and the closing brackets.
  // 9.3e18 is just past the signed 64-bit range, while 3000000000 fits that range but not a 32-bit
  // int. 2.5 is refused with another message because it is not whole.
  const std::string place = R"({"status":"complete","placements":[{"lesson":"a","period":0,)"
                            R"("length":1,"day":)";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"{}", "O resultado do motor tem dados inválidos (status: campo obrigatório em falta)."},
      {R"({"status":1})",
       "O resultado do motor tem dados inválidos (status: esperava-se um texto)."},
      {R"({"status":"complete","placements":[3]})",
       "O resultado do motor tem dados inválidos (placements.0: esperava-se um objecto)."},
      {R"({"status":"complete","unplaced":[{"lesson":"a","length":1}]})",
       "O resultado do motor tem dados inválidos (unplaced.0.message: campo obrigatório em "
       "falta)."},
      // Numbers far outside an int's range are refused before any conversion.
      {place + "1e300}]}",
       "O resultado do motor tem dados inválidos (placements.0.day: número inteiro fora do "
       "intervalo admitido)."},
      {place + "-1e300}]}",
       "O resultado do motor tem dados inválidos (placements.0.day: número inteiro fora do "
       "intervalo admitido)."},
      {place + "9.3e18}]}",
       "O resultado do motor tem dados inválidos (placements.0.day: número inteiro fora do "
       "intervalo admitido)."},
      {place + "2.5}]}",
       "O resultado do motor tem dados inválidos (placements.0.day: esperava-se um número "
       "inteiro)."},
      {place + "3000000000}]}",
       "O resultado do motor tem dados inválidos (placements.0.day: número inteiro fora do "
       "intervalo admitido)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = readEngineResult(c.text);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), c.message);
  }
  // A whole number written with a decimal point is accepted: 4.0 becomes day 4.
  const auto whole = readEngineResult(place + "4.0}]}");
  ASSERT_TRUE(whole.ok()) << whole.error();
  EXPECT_EQ(whole->placements[0].day, 4);
}

}  // namespace
}  // namespace calvara
