// FET files into new schools: a small file that uses each thing the import maps or reports, the
// example files of Debian's fet-data with the counts they must give, and the benchmark schools
// converted to FET, which must come back as the schools they were made from.
#include "import/fet_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "core/model/check_data.h"
#include "core/model/derived.h"
#include "core/model/document_format.h"
#include "core/timetable/problem.h"

namespace calvara {
namespace {

namespace fs = std::filesystem;

class CountingIds : public IdGenerator {
 public:
  std::string newId() override { return "id-" + std::to_string(++n_); }

 private:
  int n_ = 0;
};

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string activity(int id, const std::string& subject, const std::string& students,
                     std::vector<std::string> teachers, int duration, int group,
                     bool active = true) {
  std::string xml = "<Activity>";
  for (const auto& t : teachers) xml += "<Teacher>" + t + "</Teacher>";
  xml += "<Subject>" + subject + "</Subject><Students>" + students + "</Students><Duration>" +
         std::to_string(duration) + "</Duration><Id>" + std::to_string(id) +
         "</Id><Activity_Group_Id>" + std::to_string(group) + "</Activity_Group_Id><Active>" +
         (active ? "true" : "false") + "</Active></Activity>";
  return xml;
}

// A small school that uses each thing the import maps, and some it cannot.
const std::string kSmallFet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><fet version=\"6.8.5\">"
    "<Institution_Name>Escola de Teste</Institution_Name>"
    "<Days_List><Number_of_Days>5</Number_of_Days><Day><Name>Seg</Name></Day><Day><Name>Ter</Name>"
    "</Day><Day><Name>Qua</Name></Day><Day><Name>Qui</Name></Day><Day><Name>Sex</Name></Day>"
    "</Days_List><Hours_List><Number_of_Hours>5</Number_of_Hours>"
    "<Hour><Name>08:00-08:45</Name></Hour><Hour><Name>08:50-09:35</Name></Hour>"
    "<Hour><Name>Intervalo</Name></Hour><Hour><Name>10:00-10:45</Name></Hour>"
    "<Hour><Name>10:50-11:35</Name></Hour></Hours_List>"
    "<Subjects_List><Subject><Name>Matemática</Name></Subject><Subject><Name>Português</Name>"
    "</Subject><Subject><Name>Educação Física</Name></Subject><Subject><Name>Francês</Name>"
    "</Subject></Subjects_List>"
    "<Teachers_List><Teacher><Name>Ana Bila</Name><Qualified_Subjects><Qualified_Subject>"
    "Matemática</Qualified_Subject></Qualified_Subjects></Teacher><Teacher><Name>Carlos Dias"
    "</Name></Teacher><Teacher><Name>Rui</Name></Teacher></Teachers_List>"
    "<Students_List><Year><Name>7</Name><Group><Name>7A</Name><Subgroup><Name>7A-F</Name>"
    "</Subgroup><Subgroup><Name>7A-I</Name></Subgroup></Group><Group><Name>7B</Name></Group>"
    "</Year><Year><Name>8A</Name></Year></Students_List>"
    "<Activities_List>" +
    activity(1, "Matemática", "7A", {"Ana Bila"}, 2, 1) +
    activity(2, "Matemática", "7A", {"Ana Bila"}, 1, 1) +
    activity(3, "Matemática", "7B", {"Ana Bila"}, 2, 0) +
    activity(4, "Português", "7", {"Carlos Dias"}, 1, 0) +
    activity(5, "Francês", "7A-F", {"Rui"}, 1, 0) +
    activity(6, "Educação Física", "8A", {"Carlos Dias", "Rui"}, 1, 0) +
    activity(7, "Português", "8A", {}, 1, 0) +
    activity(8, "Português", "8A", {"Carlos Dias"}, 1, 8) +
    activity(9, "Português", "8A", {"Carlos Dias"}, 1, 8) +
    activity(10, "Educação Física", "7A", {"Rui"}, 1, 0, false) +
    activity(11, "Matemática", "8A", {"Ana Bila"}, 1, 11) +
    activity(12, "Matemática", "8A", {"Ana Bila"}, 1, 11) +
    activity(13, "Matemática", "8A", {"Ana Bila"}, 1, 11) +
    activity(14, "Português", "7B", {"Rui"}, 1, 0) +
    activity(15, "Português", "7B", {"Carlos Dias"}, 1, 0) +
    "</Activities_List><Rooms_List><Room><Name>Sala 2</Name></Room><Room><Name>Campo</Name>"
    "</Room></Rooms_List>"
    "<Time_Constraints_List>"
    "<ConstraintBasicCompulsoryTime><Weight_Percentage>100</Weight_Percentage>"
    "</ConstraintBasicCompulsoryTime>"
    "<ConstraintBreakTimes><Weight_Percentage>100</Weight_Percentage>"
    "<Break_Time><Day>Seg</Day><Hour>Intervalo</Hour></Break_Time>"
    "<Break_Time><Day>Ter</Day><Hour>Intervalo</Hour></Break_Time>"
    "<Break_Time><Day>Qua</Day><Hour>Intervalo</Hour></Break_Time>"
    "<Break_Time><Day>Qui</Day><Hour>Intervalo</Hour></Break_Time>"
    "<Break_Time><Day>Sex</Day><Hour>Intervalo</Hour></Break_Time>"
    "<Break_Time><Day>Sex</Day><Hour>10:50-11:35</Hour></Break_Time></ConstraintBreakTimes>"
    "<ConstraintTeacherNotAvailableTimes><Weight_Percentage>100</Weight_Percentage>"
    "<Teacher>Ana Bila</Teacher><Not_Available_Time><Day>Seg</Day><Hour>08:00-08:45</Hour>"
    "</Not_Available_Time><Not_Available_Time><Day>Seg</Day><Hour>Intervalo</Hour>"
    "</Not_Available_Time></ConstraintTeacherNotAvailableTimes>"
    "<ConstraintTeacherMaxHoursDaily><Weight_Percentage>100</Weight_Percentage><Teacher_Name>"
    "Carlos Dias</Teacher_Name><Maximum_Hours_Daily>3</Maximum_Hours_Daily>"
    "</ConstraintTeacherMaxHoursDaily>"
    "<ConstraintTeachersMaxHoursDaily><Weight_Percentage>100</Weight_Percentage>"
    "<Maximum_Hours_Daily>4</Maximum_Hours_Daily></ConstraintTeachersMaxHoursDaily>"
    "<ConstraintActivityPreferredStartingTime><Weight_Percentage>100</Weight_Percentage>"
    "<Activity_Id>3</Activity_Id><Preferred_Day>Ter</Preferred_Day><Preferred_Hour>10:00-10:45"
    "</Preferred_Hour><Permanently_Locked>true</Permanently_Locked>"
    "</ConstraintActivityPreferredStartingTime>"
    "<ConstraintActivityPreferredStartingTime><Weight_Percentage>100</Weight_Percentage>"
    "<Activity_Id>4</Activity_Id><Preferred_Day>Ter</Preferred_Day><Preferred_Hour>10:00-10:45"
    "</Preferred_Hour></ConstraintActivityPreferredStartingTime>"
    "<ConstraintMinDaysBetweenActivities><Weight_Percentage>100</Weight_Percentage>"
    "<Activity_Id>11</Activity_Id><Activity_Id>12</Activity_Id><Activity_Id>13</Activity_Id>"
    "<MinDays>1</MinDays></ConstraintMinDaysBetweenActivities>"
    "<ConstraintTwoActivitiesConsecutive><Weight_Percentage>100</Weight_Percentage>"
    "<First_Activity_Id>8</First_Activity_Id><Second_Activity_Id>9</Second_Activity_Id>"
    "</ConstraintTwoActivitiesConsecutive>"
    "<ConstraintTeachersMaxGapsPerWeek><Weight_Percentage>100</Weight_Percentage>"
    "<Max_Gaps>3</Max_Gaps></ConstraintTeachersMaxGapsPerWeek>"
    "<ConstraintTeachersMaxGapsPerWeek><Weight_Percentage>100</Weight_Percentage>"
    "<Max_Gaps>2</Max_Gaps><Active>false</Active></ConstraintTeachersMaxGapsPerWeek>"
    "</Time_Constraints_List><Space_Constraints_List>"
    "<ConstraintStudentsSetHomeRoom><Weight_Percentage>90</Weight_Percentage><Students>7B"
    "</Students><Room>Sala 2</Room></ConstraintStudentsSetHomeRoom>"
    "<ConstraintSubjectPreferredRoom><Weight_Percentage>100</Weight_Percentage><Subject>"
    "Educação Física</Subject><Room>Campo</Room></ConstraintSubjectPreferredRoom>"
    "<ConstraintSubjectPreferredRoom><Weight_Percentage>95</Weight_Percentage><Subject>"
    "Matemática</Subject><Room>Sala 2</Room></ConstraintSubjectPreferredRoom>"
    "</Space_Constraints_List></fet>";

FetImport importOk(const std::string& xml, const std::string& name = "teste.fet") {
  CountingIds ids;
  Result<FetImport> imported = importFet(xml, name, 2025, ids);
  EXPECT_TRUE(imported) << imported.error();
  return imported ? *imported : FetImport{};
}

TEST(FetImportTest, SmallSchoolMapsWhatHasARuleAndReportsTheRest) {
  const FetImport imported = importOk(kSmallFet);
  const SchoolDocument& doc = imported.doc;
  EXPECT_EQ(doc.school.name, "Escola de Teste");
  std::vector<std::pair<std::string, bool>> days;
  for (const Day& d : doc.days) days.emplace_back(d.name, d.active);
  EXPECT_EQ(days, (std::vector<std::pair<std::string, bool>>{{"Seg", true},
                                                             {"Ter", true},
                                                             {"Qua", true},
                                                             {"Qui", true},
                                                             {"Sex", true},
                                                             {"Sábado", false}}));
  // The break on every day is the big break; its times come from the hours' names.
  ASSERT_EQ(doc.shifts.size(), 1u);
  const Shift& shift = doc.shifts[0];
  EXPECT_EQ(shift, (Shift{shift.id, "Turno único", "08:00", 45, 5, 4, 2, 25}));

  std::vector<std::string> classes;
  for (const SchoolClass& c : doc.classes) {
    classes.push_back(c.name + " " + std::to_string(c.grade) + " " + c.room);
  }
  EXPECT_EQ(classes, (std::vector<std::string>{"7A 7 ", "7B 7 Sala 2", "8A 8 "}));

  std::vector<std::string> subjects;
  for (const Subject& s : doc.subjects) {
    const Room* room = nullptr;
    for (const Room& r : doc.rooms) room = s.roomId == r.id ? &r : room;
    subjects.push_back(s.code + " " + s.name + (s.doublePeriods ? " duplos" : "") +
                       (s.maxPerDay ? " máx " + std::to_string(*s.maxPerDay) : "") +
                       (room ? " em " + room->name : ""));
  }
  EXPECT_EQ(subjects, (std::vector<std::string>{"MAT Matemática duplos máx 3", "POR Português",
                                                "EF Educação Física em Campo", "FRANCÊS Francês"}));

  std::vector<std::string> teachers;
  for (const Teacher& t : doc.teachers) {
    std::string marks;
    for (const auto& m : t.unavailable)
      marks += " " + m.substr(0, 1) + "/" + m.substr(m.rfind('|') + 1);
    teachers.push_back(t.code + " " + t.name + " [" + t.subjects + "]" +
                       (t.maxPerDay ? " máx " + std::to_string(*t.maxPerDay) : "") + marks);
  }
  EXPECT_EQ(teachers, (std::vector<std::string>{"AB Ana Bila [Matemática] 0/0 4/3",
                                                "CD Carlos Dias [] máx 3 4/3", "RUI Rui [] 4/3"}));

  std::vector<std::string> lessons;
  for (const Lesson& l : doc.lessons) {
    lessons.push_back(findClass(doc, l.classId)->name + " " + findSubject(doc, l.subjectId)->code +
                      " " + findTeacher(doc, *l.teacherId)->code + " " +
                      std::to_string(lessonHours(doc, l)));
  }
  EXPECT_EQ(lessons, (std::vector<std::string>{"7A MAT AB 3", "7B MAT AB 2", "8A EF CD 1",
                                               "8A POR CD 2", "8A MAT AB 3", "7B POR RUI 2"}));
  // The fixed double block of activity 3 pins both its periods.
  ASSERT_EQ(doc.fixed.size(), 2u);
  EXPECT_EQ(doc.fixed[0].lessonId, doc.lessons[1].id);
  EXPECT_EQ(std::pair(doc.fixed[0].day, doc.fixed[0].period), std::pair(1, 2));
  EXPECT_EQ(std::pair(doc.fixed[1].day, doc.fixed[1].period), std::pair(1, 3));
  EXPECT_EQ(doc.rules.teacherMaxPerDay, 4);

  std::vector<std::string> report;
  for (const auto& line : imported.report) report.push_back(line.message);
  EXPECT_EQ(
      report,
      (std::vector<std::string>{
          "1 intervalo(s) do FET em só alguns dias ficaram como tempos indisponíveis de todos os "
          "professores.",
          "Actividade 4 (Português, 7): junta as turmas 7A, 7B; uma aula do Calvara é de uma só "
          "turma, e não foi importada.",
          "Actividade 5 (Francês, 7A-F): é só para parte da turma 7A; não foi importada.",
          "Actividade 6 (Educação Física, 8A): tem 2 professores (Carlos Dias, Rui); ficou só com "
          "Carlos Dias.",
          "Actividade 7 (Português, 8A): não tem professor; não foi importada.",
          "7B, Português: a(s) actividade(s) 15 de Carlos Dias ficaram com Rui, o professor da "
          "atribuição (uma atribuição tem um só professor).",
          "1 actividade(s) inactiva(s) no FET não foram importadas.",
          "1 × ConstraintSubjectPreferredRoom com peso abaixo de 100% (uma preferência): não foi "
          "importada; as regras do Calvara são obrigatórias.",
          "1 × ConstraintTeachersMaxGapsPerWeek: o Calvara não tem esta regra, ou não a pode "
          "aplicar "
          "assim; não foi importada.",
          "1 restrição(ões) inactiva(s) no FET não foram lidas.",
          "1 × ConstraintActivityPreferredStartingTime: são de actividades que não foram "
          "importadas.",
          "Matemática: os blocos 1+1+1 do FET ficaram 2+1, porque a disciplina tem tempos duplos "
          "(1 "
          "turma(s): 8A).",
          // One lesson in a double block, one in single periods: the tie keeps single periods.
          "Português: os blocos 2 do FET ficaram 1+1, porque a disciplina não tem tempos duplos (1 "
          "turma(s): 8A).",
          "Matemática: no FET, no máximo 1 tempo(s) por dia; no Calvara, 3, o máximo da disciplina "
          "(1 turma(s): 8A).",
      }));

  // The school is one this program opens, with no error in its data.
  Result<SchoolDocument> back = readDocument(writeDocument(doc));
  ASSERT_TRUE(back) << back.error();
  for (const DataIssue& issue : checkData(*back)) {
    EXPECT_NE(issue.level, "error") << issue.message;
  }
}

TEST(FetImportTest, HoursWithoutClockTimesGetPlainOnesAndSaySo) {
  std::string xml = kSmallFet;
  for (const char* hour : {"08:00-08:45", "08:50-09:35", "10:00-10:45", "10:50-11:35"}) {
    for (size_t at; (at = xml.find(hour)) != std::string::npos;) {
      xml.replace(at, std::string_view(hour).size(), std::string("Tempo ") + hour[1]);
    }
  }
  const FetImport imported = importOk(xml);
  const Shift& shift = imported.doc.shifts[0];
  // The big break stays where FET's break was.
  EXPECT_EQ(shift, (Shift{shift.id, "Turno único", "07:00", 45, 5, 4, 2, 25}));
  EXPECT_EQ(imported.report.at(1).message,
            "As horas do FET não dizem a que horas começam (\"Tempo 8\"…): o turno começa às "
            "07:00, com tempos de 45 min e 5 min entre eles; corrija-o em \"Calendário e "
            "turnos\".");
}

TEST(FetImportTest, WeeksThatCannotBeASchoolWeekAreRefused) {
  const struct {
    const char* name;
    std::string xml;
    std::string message;
  } cases[] = {
      {"not XML", "<fet", "O ficheiro está danificado ou não é um ficheiro do FET."},
      {"another XML", "<school/>", "O ficheiro está danificado ou não é um ficheiro do FET."},
      {"a DOCTYPE", "<!DOCTYPE fet [<!ENTITY x \"y\">]><fet/>",
       "O ficheiro tem uma declaração DOCTYPE, que não é lida por segurança: grave-o de novo no "
       "programa que o criou."},
      {"no days", "<fet><Hours_List><Hour><Name>1</Name></Hour></Hours_List></fet>",
       "O ficheiro FET não tem dias ou horas."},
      {"seven days",
       "<fet><Days_List>" +
           [] {
             std::string d;
             for (int i = 0; i < 7; ++i) d += "<Day><Name>D" + std::to_string(i) + "</Name></Day>";
             return d;
           }() +
           "</Days_List><Hours_List><Hour><Name>1</Name></Hour></Hours_List></fet>",
       "O ficheiro FET tem 7 dias por semana; uma escola do Calvara tem no máximo 6 (de "
       "segunda-feira a sábado)."},
      {"thirteen hours",
       "<fet><Days_List><Day><Name>D</Name></Day></Days_List><Hours_List>" +
           [] {
             std::string h;
             for (int i = 0; i < 13; ++i)
               h += "<Hour><Name>H" + std::to_string(i) + "</Name></Hour>";
             return h;
           }() +
           "</Hours_List></fet>",
       "O ficheiro FET tem 13 horas por dia; um turno do Calvara tem no máximo 12 tempos."},
  };
  for (const auto& c : cases) {
    CountingIds ids;
    Result<FetImport> imported = importFet(c.xml, "x.fet", 2025, ids);
    ASSERT_FALSE(imported) << c.name;
    EXPECT_EQ(imported.error(), c.message) << c.name;
  }
}

TEST(FetImportTest, ExampleFilesOfFetDataGiveTheirCounts) {
  const fs::path examples = "/usr/share/doc/fet-data/examples";
  ASSERT_TRUE(fs::exists(examples)) << "fet-data is missing: scripts/setup.sh installs it";
  const struct {
    const char* file;
    int days, periods, teachers, subjects, classes, lessons, weekly;
    std::vector<std::string> reportHas;
  } cases[] = {
      {"FET-5-official/Argentina/Horario_ISJ.fet",
       5,
       7,
       17,
       15,
       6,
       84,
       204,
       {"19 × ConstraintMinDaysBetweenActivities com peso abaixo de 100% (uma preferência): não "
        "foi importada; as regras do Calvara são obrigatórias."}},
      {"FET-5-official/Greece/Gymnasio/Gymnasio.fet",
       5,
       7,
       29,
       22,
       10,
       137,
       296,
       {"Actividade 263 (Πλ/ΣΕΠ, Γ1): tem 2 professores (pe19-b, pe01-c); ficou só com pe19-b."}},
      {"FET-5-official/Spain/3-school/primaria.fet",
       5,
       6,
       17,
       13,
       10,
       77,
       276,
       {"Actividade 36 (AE/REL, 4 AÑOS): tem 2 professores (MARISOL, VICTOR); ficou só com "
        "MARISOL."}},
      {"FET-6-official/Germany/secondary-school-1/using_subactivities_constraints/"
       "German_subact_constr.fet",
       5,
       6,
       33,
       19,
       12,
       96,
       227,
       {"Actividade 21 (MA, 5a): é só para parte da turma 5; não foi importada."}},
  };
  for (const auto& c : cases) {
    const FetImport imported = importOk(fileBytes(examples / c.file), c.file);
    const SchoolDocument& doc = imported.doc;
    int days = 0, weekly = 0;
    for (const Day& d : doc.days) days += d.active;
    for (const Lesson& l : doc.lessons) weekly += lessonHours(doc, l);
    EXPECT_EQ(days, c.days) << c.file;
    EXPECT_EQ(doc.shifts[0].periods, c.periods) << c.file;
    EXPECT_EQ(static_cast<int>(doc.teachers.size()), c.teachers) << c.file;
    EXPECT_EQ(static_cast<int>(doc.subjects.size()), c.subjects) << c.file;
    EXPECT_EQ(static_cast<int>(doc.classes.size()), c.classes) << c.file;
    EXPECT_EQ(static_cast<int>(doc.lessons.size()), c.lessons) << c.file;
    EXPECT_EQ(weekly, c.weekly) << c.file;
    for (const auto& line : c.reportHas) {
      EXPECT_TRUE(std::any_of(imported.report.begin(), imported.report.end(),
                              [&](const FetReportLine& l) { return l.message == line; }))
          << c.file << ": " << line;
    }
    for (const DataIssue& issue : checkData(doc)) {
      EXPECT_NE(issue.level, "error") << c.file << ": " << issue.message;
    }
  }
  CountingIds ids;
  const Result<FetImport> refused =
      importFet(fileBytes(examples / "FET-6-mornings-afternoons/Morocco/1/sample-morocco.fet"),
                "m.fet", 2025, ids);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(),
            "O ficheiro FET tem 12 dias por semana; uma escola do Calvara tem no máximo 6 (de "
            "segunda-feira a sábado).");
}

// The benchmark's FET schools were converted from schools of ours: imported back they give the
// same engine problem, ids and order of entities aside.
TEST(FetImportTest, BenchmarkSchoolsComeBackAsTheProblemsTheyWereMadeFrom) {
  const fs::path bench = CALVARA_BENCH_DIR;
  if (!fs::exists(bench / "fet")) GTEST_SKIP() << "no benchmark schools at " << bench;
  for (const char* name : {"fet-argentina-isj", "fet-spain-primaria", "fet-italy-ancona-hs"}) {
    const FetImport imported = importOk(fileBytes(bench / "fet" / (std::string(name) + ".fet")));
    const auto original =
        nlohmann::json::parse(fileBytes(bench / (std::string(name) + ".problem.json")));
    const auto ours = nlohmann::json::parse(writeEngineProblem(buildProblem(imported.doc)));
    // Each lesson by its class, subject and teacher names, with its hours.
    auto lessons = [](const nlohmann::json& p) {
      std::map<std::string, std::string> names;
      for (const char* list : {"classes", "subjects", "teachers"}) {
        for (const auto& e : p[list]) names[e["id"]] = e["name"];
      }
      std::multiset<std::string> out;
      for (const auto& l : p["lessons"]) {
        out.insert(names[l["class"]] + "/" + names[l["subject"]] + "/" + names[l["teacher"]] + "/" +
                   std::to_string(l["hours"].get<int>()));
      }
      return out;
    };
    auto subjects = [](const nlohmann::json& p) {
      std::multiset<std::string> out;
      for (const auto& s : p["subjects"]) {
        out.insert(s["name"].get<std::string>() + "/" + s["maxPerDay"].dump() + "/" +
                   s["double"].dump());
      }
      return out;
    };
    auto unavailable = [](const nlohmann::json& p) {
      size_t n = 0;
      for (const auto& t : p["teachers"]) n += t["unavailable"].size();
      return n;
    };
    EXPECT_EQ(lessons(ours), lessons(original)) << name;
    EXPECT_EQ(subjects(ours), subjects(original)) << name;
    EXPECT_EQ(unavailable(ours), unavailable(original)) << name;
    EXPECT_EQ(ours["days"], original["days"]) << name;
    EXPECT_EQ(ours["settings"]["teacherMaxPerDay"], original["settings"]["teacherMaxPerDay"])
        << name;
  }
}

}  // namespace
}  // namespace calvara
