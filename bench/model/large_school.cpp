/*
 * Builds a complete SchoolDocument directly in code, step by step. The order matters, because each
 * part refers to ids made before it: subjects to rooms, plan rows to subjects and columns, classes
 * and teachers to shifts, lessons to classes and teachers, placements to lessons. One seed feeds
 * both the id generator and the random placements. Placements are drawn without looking at clashes
 * or at the teachers' unavailable periods.
 */
#include "large_school.h"

#include <random>
#include <string>

#include "core/model/class_groups.h"
#include "core/model/sync_lessons.h"
#include "core/util/ids.h"

namespace calvara::bench {

SchoolDocument largeSchool(unsigned seed) {
  RandomIdGenerator ids({seed, 2, 3, 4, 5, 6, 7, 8});
  std::mt19937 rng(seed);
  SchoolDocument doc;
  doc.school = {"Escola Secundária Geral de Referência",
                "Maputo",
                "MZ",
                2025,
                std::nullopt,
                "#3d1c06",
                "#c9a25e",
                false,
                7,
                {"O Director Pedagógico", "O Director da Escola"}};
  doc.days = {{"Segunda-feira", true}, {"Terça-feira", true}, {"Quarta-feira", true},
              {"Quinta-feira", true},  {"Sexta-feira", true}, {"Sábado", false}};
  doc.shifts = {{ids.newId(), "Manhã", "07:00", 45, 5, 7, 3, 25},
                {ids.newId(), "Tarde", "13:00", 45, 5, 7, 3, 25}};
  doc.rooms = {{ids.newId(), "Laboratório", 2}, {ids.newId(), "Campo", 3}};

  const char* names[] = {"Português",       "Matemática",      "Inglês",        "Física",
                         "Química",         "Biologia",        "Geografia",     "História",
                         "Educação Física", "Educação Visual", "Agro-pecuária", "Francês"};
  std::vector<Subject> subjects;
  for (size_t i = 0; i < std::size(names); ++i) {
    Subject s;
    s.id = ids.newId();
    s.code = "D" + std::to_string(i);
    s.name = names[i];
    s.color = "#6b3e1e";
    s.doublePeriods = i % 3 == 0;
    if (i == 8) s.roomId = doc.rooms[1].id;
    if (i == 5) s.roomId = doc.rooms[0].id;
    s.area = i < 3 ? "Comunicação" : i < 6 ? "Ciências" : "Sociedade";
    subjects.push_back(s);
  }
  doc.subjects = subjects;

  std::vector<PlanColumn> columns;
  std::vector<PlanRow> rows(subjects.size());
  for (int grade = 1; grade <= 12; ++grade) {
    columns.push_back({ids.newId(), grade, "", "Plano curricular"});
  }
  for (size_t r = 0; r < subjects.size(); ++r) {
    rows[r].subjectId = subjects[r].id;
    // The subjects at index 0 to 10 get 3 weekly periods in every grade; the twelfth, index 11, is
    // left without hours in all of them.
    for (const auto& c : columns)
      rows[r].hours.set(c.id, r < 11 ? std::optional<int>(3) : std::nullopt);
  }
  doc.plan.columns = columns;
  doc.plan.rows = rows;

  std::vector<SchoolClass> classes;
  for (int i = 0; i < 90; ++i) {
    // The grade runs fastest: i = 0 gives grade 1 A, i = 12 gives 1 B and i = 89 gives 6 H. As 12
    // is even, i % 2 below puts odd grades in the first shift and even ones in the second.
    int grade = 1 + i % 12;
    std::string label(1, static_cast<char>('A' + i / 12));
    for (auto& c : makeClasses(doc, grade, label, "", doc.shifts[i % 2].id, ids)) {
      c.room = "Sala " + std::to_string(i + 1);
      classes.push_back(c);
    }
  }
  doc.classes = classes;

  std::vector<Teacher> teachers;
  for (int i = 0; i < 100; ++i) {
    Teacher t;
    t.id = ids.newId();
    t.code = "P" + std::to_string(i);
    t.name = "Professor Número " + std::to_string(i);
    t.gender = i % 2 ? "M" : "F";
    // Entries read day|shift id|period, counted from 0, so every teacher is unavailable for all
    // seven periods of Friday afternoon.
    for (int p = 0; p < 7; ++p)
      t.unavailable.push_back("4|" + doc.shifts[1].id + "|" + std::to_string(p));
    teachers.push_back(t);
  }
  doc.teachers = teachers;

  // Works from the document alone, so the plan and the classes must already be stored in it.
  auto sync = syncLessons(doc, ids);
  // Teachers are dealt out in turn whatever the subject or shift: lessons 0, 100 and 200 all go to
  // teacher 0.
  for (size_t i = 0; i < sync.lessons.size(); ++i) sync.lessons[i].teacherId = teachers[i % 100].id;
  doc.lessons = sync.lessons;

  Timetable t;
  t.generatedAt = "2025-03-01T10:00:00.000Z";
  t.engine = "cpsat";
  t.seconds = 12.5;
  t.dataSignature = "0badf00d";
  std::vector<Placement> placements;
  for (const auto& lesson : doc.lessons) {
    for (int k = 0; k < 3; ++k) {
      // Items in braces are evaluated left to right, so day, period and flag take their random
      // numbers in a fixed order. Day stays within 0 to 4, which never reaches Saturday.
      placements.push_back({lesson.id, static_cast<int>(rng() % 5), static_cast<int>(rng() % 7), 1,
                            rng() % 10 == 0, std::nullopt});
    }
  }
  t.placements = placements;
  doc.timetable = t;
  return doc;
}

}  // namespace calvara::bench
