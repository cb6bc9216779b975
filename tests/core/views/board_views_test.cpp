// The timetable board's views: what each tab shows of the export fixture's two-shift school.
#include "core/views/board_views.h"

#include <gtest/gtest.h>

#include "export/export_fixture.h"

namespace calvara {
namespace {

using json = nlohmann::json;
using testing::exportSchool;
using testing::exportSchoolJson;
using testing::placementsJson;

// The span points into the document's own list, so doc has to outlive it and must hold a
// timetable.
std::span<const Placement> placementsOf(const SchoolDocument& doc) {
  return doc.timetable->placements.get();
}

// Builds a variant of the fixture school by editing its JSON and reading it back through
// readDocument. A block is written as lesson, day, period and length, with day and period counted
// from 0: "m1 0 0 2" is m1 from Monday's 1st period for two periods. A trailing "out" means the
// lesson is not held in the special room.
SchoolDocument schoolWith(const std::vector<std::string>& blocks,
                          const std::function<void(nlohmann::ordered_json&)>& change) {
  nlohmann::ordered_json j = exportSchoolJson();
  // The blocks go in before `change` runs, so it can alter them, for instance lock one.
  j["timetable"]["placements"] = placementsJson(blocks);
  change(j);
  // The edited JSON must still be a document that readDocument accepts.
  return readDocument(testing::fileText(j)).value();
}

TEST(ClassEditorView, CardsOfTheClassOnActiveDaysAndChipsOfItsMissingBlocks) {
  // m1 twice on Monday (a double), once on Wednesday (inactive); b1 locked on Tuesday.
  SchoolDocument doc = schoolWith({"m1 0 0 2", "m1 2 1 1", "b1 1 3 1", "m2 0 0 1"}, [](auto& j) {
    // Index 2 is b1, as the placements keep the order of the blocks.
    j["timetable"]["placements"][2]["locked"] = true;
  });
  const json view = classEditorView(doc, placementsOf(doc), "k1");
  EXPECT_EQ(view["classId"], "k1");
  EXPECT_EQ(view["classes"][2]["label"], "7.ª C");  // sorted by grade, then name
  EXPECT_EQ(view["classes"][3]["label"], "8.ª A");
  // Wednesday is inactive, which leaves four days; a position in this list is therefore not a day
  // number.
  EXPECT_EQ(view["days"].size(), 4u);
  EXPECT_EQ(view["periods"][2], (json{{"label", "3.º tempo"}, {"time", "08:55–09:40"}}));
  ASSERT_EQ(view["cards"].size(), 2u);  // none for Wednesday, none of 7.ª B
  EXPECT_EQ(view["cards"][0]["title"], "MAT (2)");
  EXPECT_EQ(view["cards"][0]["teacher"], "Ana Macuácua");
  EXPECT_EQ(view["cards"][0]["key"], "m1|0|0");
  EXPECT_EQ(view["cards"][1]["title"], "Bio");
  EXPECT_EQ(view["cards"][1]["locked"], true);
  // m1: 4 periods, 3 placed (the Wednesday one counts); b1 misses 1 of 2, e1 its 1, p1 its 3.
  const json chips = view["chips"];
  ASSERT_EQ(chips.size(), 4u);
  EXPECT_EQ(chips[0]["label"], "MAT · AM · faltam 1");
  EXPECT_EQ(chips[1], (json{{"lessonId", "b1"},
                            {"length", 1},
                            {"label", "Bio · BC · faltam 1"},
                            {"color", "#1f6f8b"}}));
  EXPECT_EQ(chips[2]["label"], "? · DE · faltam 1");
  // p1 has a teacher, yet the part between the dots is blank here, and the separators stay.
  EXPECT_EQ(chips[3]["label"], "Port. ·  · faltam 3");

  // A class since deleted falls back to the first class.
  EXPECT_EQ(classEditorView(doc, placementsOf(doc), "gone")["classId"], "k1");
}

// A row's cells run through the active days with four periods each, so a cell's index is 4 times
// the position of the day plus the period. With Wednesday skipped, Friday's 4th period is 4 * 3 +
// 3 = 15, and b1, two periods on Tuesday, fills 4 and 5.
TEST(GeneralBoardView, GreysPeriodsBeyondTheShiftStripesConflictsAndCutsLabels) {
  SchoolDocument doc =
      schoolWith({"m1 0 0 1", "p1 0 0 1", "b1 1 0 2", "m3 0 1 1", "e2 4 3 1"}, [](auto& j) {
        j["subjects"][0]["short"] = "Matemática";
        // This has six characters; dropping one full stop leaves CN.B., which just fits the limit
        // of five.
        j["subjects"][1]["short"] = "C.N.B.";
      });
  const json board = generalBoardView(doc, placementsOf(doc));
  EXPECT_EQ(board["periods"], 4);  // the longest shift
  EXPECT_EQ(board["days"][2], "Quinta-feira");
  ASSERT_EQ(board["rows"].size(), 4u);
  // A cell as the board shows it: its text, colour and tooltip, and how it is drawn.
  auto shown = [&](size_t row, size_t cell) -> json {
    // A cell is null or a pair: an index into the board's lessons, then its state. Several cells
    // can share one lesson entry.
    const json& c = board["rows"][row]["cells"][cell];
    if (c.is_null()) return nullptr;
    const json& lesson = board["lessons"][c[0].get<int>()];
    const std::string mark = c[1] == "conflict" ? board["conflictMark"].get<std::string>() : "";
    json out = {{"state", c[1]}, {"text", mark + lesson["text"].get<std::string>()}};
    if (lesson.contains("color")) out["color"] = lesson["color"];
    if (lesson.contains("tooltip")) out["tooltip"] = lesson["tooltip"];
    return out;
  };
  // Two lessons of 7.ª A on Monday's 1st period: striped, the last one listed shown.
  EXPECT_EQ(shown(0, 0), (json{{"state", "conflict"},
                               {"text", "⚠ Port"},
                               {"color", "#aa3355"},
                               {"tooltip", "Português — Carla Dimande"}}));
  EXPECT_EQ(shown(0, 1), nullptr);
  EXPECT_EQ(shown(0, 4)["text"], "CN.B.");  // only the first full stop goes
  EXPECT_EQ(shown(0, 5)["text"], "CN.B.");
  EXPECT_EQ(shown(1, 15)["tooltip"], "Educação Física — sem professor");  // 7.ª B
  EXPECT_EQ(board["rows"][3]["name"], "8.ª A");                           // a 3-period shift
  EXPECT_EQ(shown(3, 1)["text"], "Matem");                                // cut to 5 characters
  // Cell 3 is Monday's 4th period, which a shift of three periods does not have. It still points
  // to a lesson entry, one with empty text, whereas a free period within the shift is null.
  EXPECT_EQ(shown(3, 3), (json{{"state", "beyond"}, {"text", ""}}));
  EXPECT_EQ(shown(3, 2), nullptr);
  // Each lesson shown once among the entries, after the one for none (m1 lies under p1).
  EXPECT_EQ(board["lessons"].size(), 1u + 4u);
}

TEST(ClassGroups, FiltersOfferWhatTheClassesHaveAndTheHeadingCountsThem) {
  SchoolDocument plain = exportSchool();
  const json choices = classGroupChoices(plain);
  EXPECT_EQ(
      choices["levels"],
      (json::array({{{"value", "S1"}, {"label", "Ensino Secundário — 1.º ciclo (7.ª–9.ª)"}}})));
  EXPECT_EQ(choices["grades"][1], (json{{"value", "8"}, {"label", "8.ª"}}));
  // A filter without anything to offer is null rather than an empty list.
  EXPECT_EQ(choices["sections"], nullptr);
  EXPECT_EQ(choices["genders"], nullptr);

  // Turning on the separation and giving two classes a section brings up both filters that were
  // null above.
  SchoolDocument separated = schoolWith({}, [](auto& j) {
    j["school"]["genderSeparation"] = true;
    j["classes"][3]["section"] = "B";
    j["classes"][1]["section"] = "A";
  });
  const json more = classGroupChoices(separated);
  EXPECT_EQ(more["sections"],
            (json::array({{{"value", "A"}, {"label", "A"}}, {{"value", "B"}, {"label", "B"}}})));
  EXPECT_EQ(more["genders"][2], (json{{"value", "X"}, {"label", "Misto"}}));

  SchoolDocument doc = exportSchool({"m3 1 0 1"});
  // The last argument chooses the form: false gives one board with a row per class, true a
  // separate grid for each class.
  const json all = classGroupsView(doc, placementsOf(doc), {}, false);
  EXPECT_EQ(all["heading"], "Todas as turmas — 4 turma(s)");
  EXPECT_EQ(all["board"]["rows"].size(), 4u);
  ClassGroupFilter grade8;
  grade8.grade = 8;
  const json each = classGroupsView(doc, placementsOf(doc), grade8, true);
  EXPECT_EQ(each["heading"], "8.ª classe — 1 turma(s)");
  EXPECT_EQ(each["empty"], nullptr);
  ASSERT_EQ(each["classes"].size(), 1u);
  EXPECT_EQ(each["classes"][0]["detail"], "· Tarde · Sala 10");
  // Grids are indexed by period, then by position of the day: m3 on Tuesday's 1st period is row 0,
  // column 1.
  EXPECT_EQ(each["classes"][0]["grid"]["cells"][0][1]["boxes"][0],
            (json{{"title", "MAT"}, {"line", "Carla Dimande"}, {"color", "#6b3e1e"}}));
  grade8.grade = 9;
  // Grade 9 lies within the cycle offered as a level, but no class has it, so the view gives a
  // text to show.
  EXPECT_EQ(classGroupsView(doc, placementsOf(doc), grade8, true)["empty"],
            "Nenhuma turma corresponde a estes filtros.");
}

TEST(TeacherView, SectionsOfTheShiftsTaughtWithClashesMarked) {
  // Bento: b1 and b2 together on Monday's 1st period (a clash), b3 in the afternoon.
  SchoolDocument doc = exportSchool({"b1 0 0 2", "b2 0 0 1", "b3 1 2 1", "m1 0 1 1"});
  const json view = teacherView(doc, placementsOf(doc), "t2");
  EXPECT_EQ(view["teacherId"], "t2");
  EXPECT_EQ(view["teachers"][1]["label"], "BC — Bento Cossa");
  // Clashing blocks both count: b1 gives 2, b2 and b3 give 1 each. m1 belongs to another teacher.
  EXPECT_EQ(view["total"], "4 tempos por semana no horário.");
  ASSERT_EQ(view["sections"].size(), 2u);
  const json& morning = view["sections"][0];
  EXPECT_EQ(morning["title"], "Manhã");
  EXPECT_EQ(morning["labelWidth"], 110);
  EXPECT_EQ(morning["cells"][0][0]["tone"], "clash");
  EXPECT_EQ(morning["cells"][0][0]["boxes"].size(), 2u);
  // This is b1's second period, without b2. The whole object is compared, so a cell without a
  // clash must have no tone.
  EXPECT_EQ(morning["cells"][1][0],
            (json{{"boxes", {{{"title", "Bio"}, {"line", "7.ª A"}, {"color", "#1f6f8b"}}}}}));
  EXPECT_EQ(view["sections"][1]["cells"][2][1]["boxes"][0]["line"], "8.ª A");
  // Without placements: no section.
  EXPECT_EQ(teacherView(doc, placementsOf(doc), "t4")["sections"].size(), 0u);
}

TEST(SubjectView, ChosenSubjectsInEachCellWithTheirClassTeacherAndRoom) {
  SchoolDocument doc = exportSchool({"b1 0 0 1", "b2 0 0 1 out", "m2 0 0 1", "m3 1 0 1"});
  // false asks for a single subject, true for a curricular area; the last argument picks which
  // one.
  const json subject = subjectView(doc, placementsOf(doc), false, "bio");
  EXPECT_EQ(subject["subjectId"], "bio");
  EXPECT_EQ(subject["badge"], "2 tempos por semana na escola");
  EXPECT_EQ(subject["sections"].size(), 1u);
  // b2 is marked out, so its line lacks the special room that b1's has.
  EXPECT_EQ(subject["sections"][0]["cells"][0][0]["lines"],
            (json::array({{{"bold", "7.ª A"}, {"rest", " · BC · sala esp."}},
                          {{"bold", "7.ª B"}, {"rest", " · BC"}}})));

  // With nothing chosen the first area is taken. Its badge counts b1, b2, m2 and m3, and m3, held
  // in the afternoon, brings the second section.
  const json area = subjectView(doc, placementsOf(doc), true, std::nullopt);
  EXPECT_EQ(area["areas"].size(), 2u);  // Ciências, Línguas; Educação Física has none
  EXPECT_EQ(area["area"], "Ciências");
  EXPECT_EQ(area["badge"], "4 tempos por semana na escola");
  EXPECT_EQ(area["sections"].size(), 2u);
  // Matemática first (subject order), then Biologia, each with its short label.
  EXPECT_EQ(area["sections"][0]["cells"][0][0]["lines"][0],
            (json{{"bold", "7.ª B"}, {"rest", " · MAT · AM"}}));

  SchoolDocument noAreas = schoolWith({}, [](auto& j) {
    for (auto& s : j["subjects"]) s["area"] = "";
  });
  EXPECT_EQ(subjectView(noAreas, placementsOf(noAreas), true, std::nullopt)["noArea"],
            "Indique a área curricular de cada disciplina na página Disciplinas e salas.");
}

TEST(SpecialRoomsView, ClassesInEachRoomWithTheRoomOverCapacityMarked) {
  SchoolDocument doc = exportSchool({"b1 0 0 1", "b2 0 0 1", "b4 0 0 1", "b2 1 1 1 out"});
  const json view = specialRoomsView(doc, placementsOf(doc));
  EXPECT_EQ(view["empty"], nullptr);
  ASSERT_EQ(view["rooms"].size(), 2u);
  const json& lab = view["rooms"][0];
  EXPECT_EQ(lab["capacity"], "(lotação 2 turmas)");
  ASSERT_EQ(lab["sections"].size(), 1u);
  EXPECT_EQ(lab["sections"][0]["labelHeader"], "Manhã");
  EXPECT_EQ(lab["sections"][0]["rows"][0], (json{{"label", "1.º"}, {"time", "07:00"}}));
  // b1, b2 and b4 meet in a room for two classes, and 3 > 2 gives the tone "over".
  EXPECT_EQ(lab["sections"][0]["cells"][0][0],
            (json{{"text", "7.ª A, 7.ª B, 7.ª C"}, {"tone", "over"}}));
  EXPECT_EQ(lab["sections"][0]["cells"][1][1], nullptr);  // held in its class room
  EXPECT_EQ(view["rooms"][1]["capacity"], "(lotação 1 turma)");
  EXPECT_EQ(view["rooms"][1]["empty"], "Sem aulas.");

  // The two changes belong together: with the rooms gone, a subject's roomId would name a room
  // that does not exist.
  SchoolDocument none = schoolWith({}, [](auto& j) {
    j["rooms"] = nlohmann::ordered_json::array();
    for (auto& s : j["subjects"]) s["roomId"] = nullptr;
  });
  EXPECT_EQ(specialRoomsView(none, placementsOf(none))["empty"], "Não há salas especiais.");
}

TEST(RoomViews, OccupantsFreePlacesAndFreeRoomsOfACapacityTwoRoom) {
  SchoolDocument doc = exportSchool({"b1 0 0 1", "m2 0 0 1", "m1 0 1 1"});
  const json lab = roomView(doc, placementsOf(doc), "lab");
  EXPECT_EQ(lab["groups"][0]["group"], "Salas especiais");
  EXPECT_EQ(lab["groups"][1]["items"][0]["label"], "Sala 2");  // 2 before 10
  EXPECT_EQ(lab["badge"], "Lotação: 2 turmas em simultâneo");
  ASSERT_EQ(lab["sections"].size(), 2u);  // both shifts have classes
  // The morning has 4 days of 4 periods, 16 in all, and b1 takes one. That period no longer counts
  // as free although one more class would fit, which its cell tells by a note instead.
  EXPECT_EQ(lab["sections"][0]["heading"], "Manhã — 15 tempo(s) livre(s) na semana");
  EXPECT_EQ(lab["sections"][0]["grid"]["cells"][0][0],
            (json{{"lines",
                   {{{"bold", "7.ª A"},
                     {"rest", " · Bio · BC"},
                     {"tooltip", "7.ª A · Biologia · Bento Cossa"}}}},
                  {"note", "+1 lugar(es)"}}));
  EXPECT_EQ(lab["sections"][0]["grid"]["cells"][0][1], (json{{"text", "Livre"}, {"tone", "free"}}));
  EXPECT_EQ(roomView(doc, placementsOf(doc), "gin")["badge"], "Lotação: 1 turma em simultâneo");
  // A class room is addressed by its name after the prefix "sala:", a special room by its id. The
  // class room has no capacity badge.
  const json sala10 = roomView(doc, placementsOf(doc), "sala:Sala 10");
  EXPECT_EQ(sala10["badge"], nullptr);
  EXPECT_EQ(sala10["sections"][0]["grid"]["cells"][1][0]["lines"][0]["bold"], "7.ª A");

  // Here the columns are rooms, not days: cells are indexed by period, then by room in the order
  // of `rooms`.
  const json free = freeRoomsView(doc, placementsOf(doc), 0, "s1");
  EXPECT_EQ(free["rooms"], (json{"Laboratório", "Ginásio", "Sala 2", "Sala 10"}));
  EXPECT_EQ(free["width"], 100 + 96 * 4);
  EXPECT_EQ(free["rows"][0], (json{{"label", "1.º"}, {"time", "07:00"}}));
  // The lab holds b1 but has room for a second class, so it still counts as free, with the places
  // left in brackets.
  EXPECT_EQ(free["cells"][0][0], (json{{"text", "Livre (1)"}, {"free", true}}));
  EXPECT_EQ(free["cells"][0][1], (json{{"text", "Livre"}, {"free", true}}));
  EXPECT_EQ(free["cells"][0][2], (json{{"text", "7.ª B"}, {"free", false}}));
  EXPECT_EQ(free["cells"][1][3], (json{{"text", "7.ª A"}, {"free", false}}));
  // The afternoon has only 8.ª A's room besides the special rooms; an inactive day falls back.
  const json afternoon = freeRoomsView(doc, placementsOf(doc), 2, "s2");
  EXPECT_EQ(afternoon["day"], 0);
  EXPECT_EQ(afternoon["rooms"], (json{"Laboratório", "Ginásio", "Sala 10"}));

  // Rooms come from two places, the special rooms and the room names of the classes; both must be
  // emptied to have no rooms at all.
  SchoolDocument bare = schoolWith({}, [](auto& j) {
    j["rooms"] = nlohmann::ordered_json::array();
    for (auto& s : j["subjects"]) s["roomId"] = nullptr;
    for (auto& c : j["classes"]) c["room"] = "";
  });
  EXPECT_EQ(roomView(bare, placementsOf(bare), std::nullopt)["empty"],
            "Não há salas: crie salas especiais (Disciplinas e salas) ou indique a sala de cada "
            "turma (Turmas).");
  EXPECT_EQ(
      freeRoomsView(bare, placementsOf(bare), 0, "s1")["empty"],
      "Indique a sala de cada turma (página Turmas) e as salas especiais para ver a ocupação.");
}

TEST(SubstitutionsView, RankedCandidatesAsBadgesForEachPeriodOfTheAbsentTeacher) {
  // Absent Ana: m1 on Monday's 1st period. Bento teaches the 2nd (adjacent), Dinis the 4th
  // (present in the shift), Carla the 3rd and one in the afternoon (her daily limit of 2).
  SchoolDocument doc = exportSchool({"m1 0 0 1", "b1 0 1 1", "e1 0 3 1", "p1 0 2 1", "m3 0 0 1"});
  const json view = substitutionsView(doc, placementsOf(doc), "t1", std::nullopt);
  EXPECT_EQ(view["teacherId"], "t1");
  EXPECT_EQ(view["day"], 0);
  ASSERT_EQ(view["items"].size(), 1u);
  const json& item = view["items"][0];
  EXPECT_EQ(item["heading"], "Manhã, 1.º tempo (07:00–07:45) — 7.ª A, Matemática");
  // The order is the ranking: a lesson next to the gap comes before mere presence in the shift,
  // and a teacher at the daily maximum comes last, outlined, although p1 is in the same shift. The
  // number before "t" is the teacher's periods that day: p1 and m3 make 2.
  EXPECT_EQ(item["candidates"], (json::array({{{"label", "Bento Cossa · 1 t"},
                                               {"color", "green"},
                                               {"outline", false},
                                               {"tooltip", "Tem aula no tempo ao lado"}},
                                              {{"label", "Dinis Elias · 1 t"},
                                               {"color", "teal"},
                                               {"outline", false},
                                               {"tooltip", "Já está na escola neste turno"}},
                                              {{"label", "Carla Dimande · 2 t (no limite)"},
                                               {"color", "gray"},
                                               {"outline", true},
                                               {"tooltip", "Já atingiu o máximo diário"}}})));
  EXPECT_EQ(item["none"], nullptr);
  EXPECT_EQ(substitutionsView(doc, placementsOf(doc), "t1", 1)["empty"],
            "Este professor não tem aulas neste dia.");
}

}  // namespace
}  // namespace calvara
