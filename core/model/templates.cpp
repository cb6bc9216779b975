/*
 * Holds the Mozambican curriculum as constant tables and turns them into document records with new
 * ids. The tables refer to each other by room key, subject code and column position, and
 * addMozambique replaces these with ids as it goes. Hence its order: rooms before subjects, and
 * subjects and columns before the plan rows that point at them. templateGradeNeed reads the same
 * tables directly, without a document.
 */
#include "core/model/templates.h"

#include <algorithm>
#include <array>
#include <string>

namespace calvara {

namespace {

// Ties kColumns to the hours of each row in kRows. A new column needs this count raised, its entry
// in kColumns and a number at the same position in each row. Too many values do not compile, but
// missing ones are silently filled with zeros.
constexpr int kColumnCount = 18;

// `key` exists just to link a subject to its room through SubjectEntry::roomKey; it is not copied
// into the Room.
struct RoomEntry {
  std::string_view key;
  std::string_view name;
  int capacity;
};

constexpr RoomEntry kRooms[] = {
    {"campo", "Campo desportivo", 2},
    {"inf", "Sala de Informática", 1},
    {"lab", "Laboratório de Ciências", 1},
};

// The last three fields have defaults, so an entry may stop early: "CS" ends after its area and
// gets no double periods, "none" and no room. Naming a room means writing the fields before it
// too, as "EF" does with "none" ahead of "campo".
struct SubjectEntry {
  std::string_view code;
  std::string_view name;
  std::string_view shortName;
  std::string_view color;
  std::string_view area;
  bool doublePeriods = false;
  std::string_view pref = "none";
  std::string_view roomKey = {};
};

constexpr std::string_view kComunicacao = "Comunicação e Ciências Sociais";
constexpr std::string_view kCiencias = "Matemática e Ciências Naturais";
constexpr std::string_view kPraticas = "Actividades Práticas e Tecnológicas";
constexpr std::string_view kArtes = "Artes Visuais e Cénicas";
constexpr std::string_view kProfissionais = "Disciplinas Profissionalizantes";

// `code` must be unique, since kRows finds its subject by it. A subject may lack a plan row:
// "EMR", "LM" and "PSP" are added to the document but have no hours in kRows.
constexpr SubjectEntry kSubjects[] = {
    {"PORT", "Português", "Port.", "#8b5a2b", kComunicacao, false, "early"},
    {"MAT", "Matemática", "Mat.", "#1f6f8b", kCiencias, false, "early"},
    {"CS", "Ciências Sociais", "C. Soc.", "#9c6b30", kComunicacao},
    {"CN", "Ciências Naturais", "C. Nat.", "#2e7d32", kCiencias},
    {"EVO", "Educação Visual e Ofícios", "EVO", "#ad5c9b", kPraticas, true},
    {"EF", "Educação Física", "Ed. Fís.", "#c0392b", kPraticas, true, "none", "campo"},
    {"ING", "Inglês", "Ing.", "#2c5aa0", kComunicacao},
    {"INF", "Informática / TIC", "TIC", "#5d6d7e", kPraticas, true, "none", "inf"},
    {"EMR", "Educação Moral e Religiosa", "EMR", "#00843a", "Formação da escola"},
    {"LM", "Línguas Moçambicanas", "L. Moç.", "#b9770e", kComunicacao},
    {"HIST", "História", "Hist.", "#7d5a3c", kComunicacao},
    {"GEO", "Geografia", "Geog.", "#4e8a3e", kComunicacao},
    {"BIO", "Biologia", "Biol.", "#27ae60", kCiencias, true},
    {"QUI", "Química", "Quím.", "#16a085", kCiencias, true},
    {"FIS", "Física", "Fís.", "#2471a3", kCiencias, true},
    {"EV", "Educação Visual", "Ed. Vis.", "#a569bd", kArtes, true},
    {"FIL", "Introdução à Filosofia", "Filos.", "#6c3483", kComunicacao},
    {"FRA", "Francês", "Fran.", "#1a5276", kComunicacao},
    {"AC", "Artes Cénicas", "A. Cén.", "#d35400", kArtes},
    {"DGD", "Desenho e Geometria Descritiva", "DGD", "#566573", kArtes, true},
    {"EMP", "Noções de Empreendedorismo", "Empr.", "#b7950b", kProfissionais, true},
    {"AGRO", "Agro-Pecuária", "Agro.", "#6e8b3d", kProfissionais, true},
    {"PSP", "Introdução à Psicologia e Pedagogia", "Psic.", "#8e44ad", kProfissionais},
    {"RT", "Reunião de Turma", "R. Turma", "#7f8c8d", "Outras actividades", false, "late"},
};

// The position of an entry in kColumns is the index of its hours in RowEntry, so reordering one
// table means reordering the other.
struct ColumnEntry {
  int grade;
  std::string_view section;
};

// Grades 1 to 9 without section, then 10 to 12 with sections A, B, C.
// clang-format off
constexpr std::array<ColumnEntry, kColumnCount> kColumns = {{
    {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}, {8, ""}, {9, ""},
    {10, "A"}, {10, "B"}, {10, "C"}, {11, "A"}, {11, "B"}, {11, "C"}, {12, "A"}, {12, "B"},
    {12, "C"},
}};
// clang-format on

std::string_view columnSource(int grade) {
  // The limits are tested in rising order: grade 7 fails the first test and passes the second,
  // while 10 falls through to the last text.
  if (grade <= 6) return "PCEP 2020 (INDE/MINEDH), monolingue, 2 turnos";
  if (grade <= 9) return "Provisório: PCESG (1.º ciclo) — confirmar com o plano em vigor";
  return "PCESG, 2.º ciclo (secções A, B, C) — confirmar com o plano em vigor";
}

// `code` has to match one in kSubjects; otherwise the lookup in addMozambique finds nothing and
// the row's subjectId is never assigned.
struct RowEntry {
  std::string_view code;
  std::array<int, kColumnCount> hours;  // 0 = not taught (stored as null)
};

// clang-format off
// Columns:         1   2   3   4   5   6   7   8   9 10A 10B 10C 11A 11B 11C 12A 12B 12C
constexpr RowEntry kRows[] = {
    {"PORT",  { 16, 16, 16, 12,  9,  9,  5,  4,  4,  5,  5,  5,  5,  5,  5,  5,  5,  5}},
    {"MAT",   { 10, 10, 10,  8,  8,  8,  5,  4,  4,  3,  4,  4,  3,  4,  4,  3,  4,  4}},
    {"CS",    {  0,  0,  0,  4,  4,  4,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    {"CN",    {  0,  0,  0,  4,  4,  4,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    {"EVO",   {  0,  0,  0,  0,  3,  3,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    {"EF",    {  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2}},
    {"ING",   {  0,  0,  0,  0,  0,  0,  3,  3,  2,  5,  5,  5,  5,  5,  5,  5,  5,  5}},
    {"INF",   {  0,  0,  0,  0,  0,  0,  0,  0,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2}},
    {"HIST",  {  0,  0,  0,  0,  0,  0,  2,  2,  2,  3,  0,  0,  3,  0,  0,  3,  0,  0}},
    {"GEO",   {  0,  0,  0,  0,  0,  0,  2,  2,  2,  3,  0,  0,  3,  0,  0,  3,  0,  0}},
    {"BIO",   {  0,  0,  0,  0,  0,  0,  2,  2,  2,  0,  3,  0,  0,  3,  0,  0,  3,  0}},
    {"QUI",   {  0,  0,  0,  0,  0,  0,  2,  2,  2,  0,  3,  0,  0,  3,  0,  0,  3,  0}},
    {"FIS",   {  0,  0,  0,  0,  0,  0,  2,  2,  2,  0,  3,  0,  0,  3,  0,  0,  3,  0}},
    {"EV",    {  0,  0,  0,  0,  0,  0,  2,  2,  2,  0,  0,  2,  0,  0,  2,  0,  0,  2}},
    {"FIL",   {  0,  0,  0,  0,  0,  0,  0,  0,  0,  3,  3,  3,  3,  3,  3,  3,  3,  3}},
    {"FRA",   {  0,  0,  0,  0,  0,  0,  2,  2,  2,  5,  0,  0,  5,  0,  0,  5,  0,  0}},
    {"AC",    {  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  3,  0,  0,  3,  0,  0,  2}},
    {"DGD",   {  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  3,  0,  0,  3,  0,  0,  2}},
    {"EMP",   {  0,  0,  0,  0,  0,  0,  0,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2}},
    {"AGRO",  {  0,  0,  0,  0,  0,  0,  2,  2,  2,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
    {"RT",    {  0,  0,  0,  0,  0,  0,  1,  1,  1,  0,  0,  0,  0,  0,  0,  0,  0,  0}},
};
// clang-format on

constexpr int columnTotal(size_t column) {
  // Adds one column over all rows. Column 0 (grade 1) gives 16 + 10 + 2 = 28, from "PORT", "MAT"
  // and "EF".
  int sum = 0;
  for (const auto& row : kRows) sum += row.hours[column];
  return sum;
}

// Appends without looking for existing records, so a second call would add a second full set under
// other ids.
void addMozambique(SchoolDocument& doc, IdGenerator& ids) {
  std::vector<std::pair<std::string_view, Id>> roomIds;
  auto& rooms = doc.rooms.edit();
  for (const auto& r : kRooms) {
    Room room;
    room.id = ids.newId();
    room.name = std::string(r.name);
    room.capacity = r.capacity;
    // The id is noted before the room is moved into the list; the subjects and columns below do
    // the same.
    roomIds.emplace_back(r.key, room.id);
    rooms.push_back(std::move(room));
  }

  std::vector<std::pair<std::string_view, Id>> subjectIds;
  auto& subjects = doc.subjects.edit();
  for (const auto& s : kSubjects) {
    Subject subject;
    subject.id = ids.newId();
    subject.code = std::string(s.code);
    subject.name = std::string(s.name);
    subject.shortName = std::string(s.shortName);
    subject.color = std::string(s.color);
    subject.area = std::string(s.area);
    subject.doublePeriods = s.doublePeriods;
    subject.pref = std::string(s.pref);
    // A subject without a room key matches none of the rooms, and its roomId stays as Subject
    // initialises it.
    for (const auto& [key, id] : roomIds) {
      if (key == s.roomKey) subject.roomId = id;
    }
    subjectIds.emplace_back(s.code, subject.id);
    subjects.push_back(std::move(subject));
  }

  // Indexed like kColumns, so columnIds[i] is the column that r.hours[i] belongs to.
  std::array<Id, kColumnCount> columnIds;
  auto& columns = doc.plan.columns.edit();
  for (size_t i = 0; i < kColumns.size(); ++i) {
    PlanColumn column;
    column.id = ids.newId();
    column.grade = kColumns[i].grade;
    column.section = std::string(kColumns[i].section);
    column.source = std::string(columnSource(column.grade));
    columnIds[i] = column.id;
    columns.push_back(std::move(column));
  }

  auto& rows = doc.plan.rows.edit();
  for (const auto& r : kRows) {
    PlanRow row;
    for (const auto& [code, id] : subjectIds) {
      if (code == r.code) row.subjectId = id;
    }
    std::vector<PlanHours::Entry> hours;
    // Columns with 0 hours get an entry too. "CS" ends up with 18 entries: 4 for grades 4 to 6 and
    // null for the other 15.
    for (size_t i = 0; i < kColumnCount; ++i) {
      hours.emplace_back(columnIds[i],
                         r.hours[i] > 0 ? std::optional<int>(r.hours[i]) : std::nullopt);
    }
    row.hours = PlanHours(std::move(hours));
    rows.push_back(std::move(row));
  }
}

}  // namespace

void addTemplateData(SchoolDocument& doc, SchoolTemplate t, IdGenerator& ids) {
  // The blank template leaves the document untouched and uses up no ids.
  if (t == SchoolTemplate::kMozambique) addMozambique(doc, ids);
}

// Takes the largest column, not the sum, because the sections of a grade are alternatives. Grade
// 10 totals 33, 32 and 31 for A, B and C, so the answer is 33. A grade that matches no column
// leaves `need` at 0.
int templateGradeNeed(SchoolTemplate t, int grade) {
  if (t != SchoolTemplate::kMozambique) return 0;
  int need = 0;
  for (size_t i = 0; i < kColumns.size(); ++i) {
    if (kColumns[i].grade == grade) need = std::max(need, columnTotal(i));
  }
  return need;
}

// The match is exact, so a lower-case "a" gives an empty name. The views point at string literals
// and stay valid after the call.
std::string_view sectionName(std::string_view section) {
  if (section == "A") return "Comunicação e Ciências Sociais (Letras)";
  if (section == "B") return "Matemática e Ciências Naturais (Ciências)";
  if (section == "C") return "Artes Visuais e Cénicas";
  return {};
}

}  // namespace calvara
