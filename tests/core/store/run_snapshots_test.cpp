/*
 * Follows a timetable run from start, which gives an id and the problem text for the engine, to
 * finish, which takes that id and the engine's JSON answer. In between, the store can be edited or
 * another school opened. The tests check that a sound answer lands in the document as one undoable
 * update, that it carries the signature of the school as it was at the start, and that a refused
 * one leaves the store untouched.
 */
#include "core/store/run_snapshots.h"

#include <gtest/gtest.h>

#include "core/model/document_format.h"
#include "core/timetable/problem.h"
#include "school_fixture.h"

namespace calvara {
namespace {

using Json = nlohmann::ordered_json;
using Kind = RunNotice::Kind;

TEST(RunSnapshots, ChecksAgainstTheSnapshotAndKeepsEditsMadeDuringTheRun) {
  DocumentStore store;
  store.open(testing::solvableSchool(), "/escolas/escola.horario");
  RunSnapshots runs;
  Result<StartedRun> run = runs.start(store, {});
  ASSERT_TRUE(run);
  EXPECT_EQ(run->problem, writeEngineProblem(buildProblem(*store.doc())));
  // Taken before the rename, because the stored timetable must carry the signature of the data the
  // engine saw.
  const std::string signature = computeDataSignature(*store.doc());

  // The user renames the teacher while the engine runs.
  store.update([](SchoolDocument& d) { d.teachers.edit()[0].name = "Ana M."; });
  RunNotice notice = runs.finish(
      store, run->id,
      R"({"status":"complete","placements":[{"lesson":"l1","day":1,"period":0,"length":1}]})");
  EXPECT_EQ(notice.kind, Kind::kComplete);
  ASSERT_TRUE(store.doc()->timetable);
  EXPECT_EQ(store.doc()->teachers.get()[0].name, "Ana M.");
  EXPECT_EQ(store.doc()->timetable->dataSignature, signature);
  EXPECT_NE(computeDataSignature(*store.doc()), signature);  // shown as out of date
  EXPECT_EQ(runs.size(), 0u);

  // One undo step takes the timetable away again and keeps the edit.
  ASSERT_TRUE(store.undo());
  EXPECT_FALSE(store.doc()->timetable);
  EXPECT_EQ(store.doc()->teachers.get()[0].name, "Ana M.");
}
TEST(RunSnapshots, StoresNothingWhenTheResultIsRefusedOrTheSchoolWasClosed) {
  const std::string sound =
      R"({"status":"complete","placements":[{"lesson":"l1","day":1,"period":0,"length":1}]})";
  const struct {
    const char* name;
    std::string result;
    bool reopen;  // another school opened during the run
    std::string message;
  } cases[] = {
      {"rejected",
       R"({"status":"complete","placements":[{"lesson":"l1","day":9,"period":0,"length":1}]})",
       false,
       "A verificação encontrou 1 problema(s): 7.ª A / Matemática: aula num dia não lectivo (dia "
       "inexistente, Manhã, 1.º tempo)."},
      {"school reopened", sound, true,
       "A escola foi fechada durante o cálculo; o horário calculado não foi guardado."},
  };
  for (const auto& c : cases) {
    DocumentStore store;
    store.open(testing::solvableSchool(), "/escolas/escola.horario");
    RunSnapshots runs;
    const std::uint64_t id = runs.start(store, {})->id;
    // Opens the same fixture again, so the refusal comes from the reopening and not from different
    // school data.
    if (c.reopen) store.open(testing::solvableSchool(), "/escolas/outra.horario");
    // Read after the reopening, so that the comparison below sees only what finish does.
    const std::uint64_t revision = store.revision();
    RunNotice notice = runs.finish(store, id, c.result);
    EXPECT_TRUE(notice.isError()) << c.name;
    EXPECT_EQ(notice.message, c.message) << c.name;
    EXPECT_EQ(store.revision(), revision) << c.name;
    EXPECT_FALSE(store.doc()->timetable) << c.name;
  }
  DocumentStore store;
  RunSnapshots runs;
  EXPECT_FALSE(runs.start(store, {})) << "no school open";
  // No run was started here, so 42 matches no id and finish answers with a failure notice.
  EXPECT_EQ(runs.finish(store, 42, sound).kind, Kind::kFailure) << "unknown run";
}

}  // namespace
}  // namespace calvara
