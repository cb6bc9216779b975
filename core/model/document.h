// The school document: every record of a school's data, each described once right after its
// struct (record_description.h): the members in the file's order with their JSON keys, the rules
// of the fields the pages edit, and how the file holds them. Members are named as the file's
// keys, except `double` → doublePeriods and `short` → shortName, which are C++ keywords.
// Lists of records are CowVectors so that document versions share what they did not change.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/model/cow_vector.h"
#include "core/model/record_description.h"

namespace calvara {

using Id = std::string;

namespace field_choices {
// The first string of a pair is the stored value, as the starting "none" of Subject::pref shows,
// and the second is the text to show. Changing a first string leaves values already stored without
// a matching choice, while the second can be reworded freely.
inline constexpr FieldChoice kPreferences[] = {
    {"none", "Indiferente"}, {"early", "Primeiros tempos"}, {"late", "Últimos tempos"}};
// Has a third value for mixed classes, "X", which is also where SchoolClass::gender starts.
// Teachers have no such value, hence the separate list below.
inline constexpr FieldChoice kClassGenders[] = {
    {"M", "Masculino"}, {"F", "Feminino"}, {"X", "Misto"}};
// A teacher's gender may be left out (stored empty).
inline constexpr FieldChoice kTeacherGenders[] = {{"M", "Masculino"}, {"F", "Feminino"}};
}  // namespace field_choices

// The members stand in the same order as the fields in describe below. Add, move or retype a
// member in both places, or describedFully in document.cpp stops the build. The same goes for the
// other described structs here.
struct SchoolInfo {
  std::string name;
  std::string locality;
  std::string country;
  // The starting 0 lies outside the 2000 to 2100 of its field, so it cannot be mistaken for a year
  // entered there.
  int year = 0;
  std::optional<std::string> logo;  // data URL
  std::string primaryColor = "#3d1c06";
  std::string accentColor = "#c9a25e";
  bool genderSeparation = false;
  // The first grade concerned: 7 stands for grades 7 to 12 and leaves 1 to 6 out.
  int genderSeparationFromGrade = 7;
  std::vector<std::string> signatures;
  // Compares member by member, so a new member takes part without a change here. SchoolDocument's
  // own comparison is built on those of the records inside it, so each of them needs one.
  bool operator==(const SchoolInfo&) const = default;
};

// The argument carries no data: its type picks the right describe among the overloads, so no
// record has to be built to get its description. Being constexpr, the result can be examined by
// the static_asserts of describedFully.
constexpr auto describe(std::type_identity<SchoolInfo>) {
  using K = FieldKind;
  using S = SchoolInfo;
  // A field is tied to its member by a member pointer and to the file by the key string. Renaming
  // a member therefore leaves the file format alone, while changing a key changes it.
  return record<S>(
      {.typeName = "SchoolInfo", .form = "school"},
      field<&S::name>({.key = "name", .label = "Nome da escola", .kind = K::kRequiredText}),
      field<&S::locality>({.key = "locality", .label = "Localidade"}),
      field<&S::country>({.key = "country"}),
      // Out of range is ignored, not clamped: a year is typed whole or not at all.
      field<&S::year>({.key = "year",
                       .label = "Ano lectivo",
                       .kind = K::kWhole,
                       .min = 2000,
                       .max = 2100,
                       .outOfRange = OutOfRange::kKeep}),
      field<&S::logo>({.key = "logo", .label = "Logótipo", .kind = K::kImage, .allowEmpty = true}),
      field<&S::primaryColor>(
          {.key = "primaryColor", .label = "Cor principal", .kind = K::kColour}),
      field<&S::accentColor>(
          {.key = "accentColor", .label = "Cor de destaque", .kind = K::kColour}),
      field<&S::genderSeparation>(
          {.key = "genderSeparation",
           .label = "Separar as turmas em Masculino e Feminino",
           .kind = K::kFlag,
           .description =
               "Usado, por exemplo, em escolas islâmicas. As turmas novas das classes indicadas "
               "são criadas em pares; as existentes podem ser ajustadas na página Turmas."}),
      field<&S::genderSeparationFromGrade>({.key = "genderSeparationFromGrade",
                                            .label = "A partir da",
                                            .kind = K::kWhole,
                                            .min = 1,
                                            .max = 12}),
      // Edited one caption at a time (setSignature).
      field<&S::signatures>({.key = "signatures", .label = "Assinatura"}));
}

// A day has no id. activeDays names it by its position in SchoolDocument::days, so reordering that
// list would change what a stored index means.
struct Day {
  std::string name;
  bool active = false;
  bool operator==(const Day&) const = default;
};

constexpr auto describe(std::type_identity<Day>) {
  using K = FieldKind;
  return record<Day>(
      {.typeName = "Day", .form = "days", .noun = "Dia"}, field<&Day::name>({.key = "name"}),
      field<&Day::active>({.key = "active", .label = "Dias lectivos", .kind = K::kFlag}));
}

// Describes the periods by a start and a few lengths, not as a list of times. periodTimes makes
// the list from it, and classCapacity counts its entries.
struct Shift {
  Id id;
  std::string name;
  std::string start;  // "h:mm" or "hh:mm"
  // In minutes, like gap and bigBreakDuration. The starting 0 is below the field's minimum of 10,
  // so a new shift has to be filled in before it is usable.
  int duration = 0;
  int gap = 0;
  int periods = 0;
  // A value of 3 places the longer break between the third and the fourth period.
  int bigBreakAfter = 0;  // 1-based period number; 0 = none
  int bigBreakDuration = 0;
  bool operator==(const Shift&) const = default;
};

// The periods a shift may have: what the pages enter, what the file holds and the engine takes.
inline constexpr int kMaxPeriods = 12;

constexpr auto describe(std::type_identity<Shift>) {
  using K = FieldKind;
  using S = Shift;
  // A longer break needs a period after it, so bigBreakAfter ends at kMaxPeriods - 1, which is 11
  // for 12 periods. That bound follows the constant, not the number of periods of the shift
  // itself.
  return record<S>(
      {.typeName = "Shift", .form = "shift", .noun = "Turno"}, field<&S::id>({.key = "id"}),
      field<&S::name>({.key = "name", .label = "Turno", .kind = K::kRequiredText}),
      field<&S::start>({.key = "start", .label = "Início", .kind = K::kTime}),
      field<&S::duration>(
          {.key = "duration", .label = "Duração (min)", .kind = K::kWhole, .min = 10, .max = 120}),
      field<&S::gap>({.key = "gap", .label = "Entre tempos (min)", .kind = K::kWhole, .max = 60}),
      field<&S::periods>({.key = "periods",
                          .label = "N.º de tempos",
                          .kind = K::kWhole,
                          .min = 1,
                          .max = kMaxPeriods,
                          .fileRange = FileRange::kRange}),
      field<&S::bigBreakAfter>({.key = "bigBreakAfter",
                                .label = "Intervalo maior após o tempo n.º",
                                .kind = K::kWhole,
                                .max = kMaxPeriods - 1}),
      field<&S::bigBreakDuration>({.key = "bigBreakDuration",
                                   .label = "Intervalo maior (min)",
                                   .kind = K::kWhole,
                                   .max = 120}));
}

struct Room {
  Id id;
  std::string name;
  // Starts at the least value its field takes, so a new room is within range from the beginning.
  int capacity = 1;
  bool operator==(const Room&) const = default;
};

constexpr auto describe(std::type_identity<Room>) {
  using K = FieldKind;
  // The capacity asks for kAtLeastMin in the file where Shift::periods asks for kRange, so do not
  // read the maximum of 50 as a promise about what a file holds.
  return record<Room>({.typeName = "Room", .form = "room", .noun = "Sala", .feminine = true},
                      field<&Room::id>({.key = "id"}),
                      field<&Room::name>({.key = "name", .label = "Sala"}),
                      field<&Room::capacity>({.key = "capacity",
                                              .label = "Lotação",
                                              .kind = K::kWhole,
                                              .min = 1,
                                              .max = 50,
                                              .fileRange = FileRange::kAtLeastMin}));
}

// What a subject asks of its lessons in every class. The number of weekly periods is not here: it
// comes from the study plan or from a lesson's override.
struct Subject {
  Id id;
  std::string code;
  std::string name;
  std::string shortName;  // key "short"
  std::string color;
  // Empty stands for the default, as the field's placeholder says; the general number is
  // Rules::maxPerDayDefault.
  std::optional<int> maxPerDay;
  bool doublePeriods = false;  // key "double"
  // Empty means the lessons stay in the class's own room, and roomPeriods then gives 0 whatever
  // roomHours says.
  std::optional<Id> roomId;
  // Empty and 0 differ: for a subject with a special room and 3 weekly periods, empty puts all 3
  // there, 1 puts one there and 0 none. roomPeriods caps larger numbers at the lesson's own
  // periods.
  std::optional<int> roomHours;
  // Joins subjects into an area by equal text, with no list of areas stored elsewhere.
  // curricularAreas and areaSubjects trim it before comparing, so spaces around it do not make a
  // new area, but a difference in spelling does.
  std::string area;
  // Holds the first string of an entry of kPreferences, not the Portuguese text.
  std::string pref = "none";
  bool sameGenderTeacher = false;
  bool operator==(const Subject&) const = default;
};

constexpr auto describe(std::type_identity<Subject>) {
  using K = FieldKind;
  using S = Subject;
  // roomHours and area are the two keys marked kMayBeMissing, so code that handles files must
  // expect some without them.
  return record<S>(
      {.typeName = "Subject", .form = "subject", .noun = "Disciplina", .feminine = true},
      field<&S::id>({.key = "id"}),
      field<&S::code>({.key = "code", .label = "Código", .kind = K::kCode}),
      field<&S::name>({.key = "name", .label = "Nome"}),
      field<&S::shortName>({.key = "short", .label = "Abreviatura"}),
      field<&S::color>({.key = "color", .label = "Cor", .kind = K::kColour}),
      field<&S::maxPerDay>({.key = "maxPerDay",
                            .label = "Máx./dia",
                            .kind = K::kWhole,
                            .min = 1,
                            .max = 10,
                            .allowEmpty = true,
                            .placeholder = "padrão"}),
      field<&S::doublePeriods>({.key = "double", .label = "Tempos duplos", .kind = K::kFlag}),
      field<&S::roomId>({.key = "roomId",
                         .label = "Sala especial",
                         .kind = K::kReference,
                         .allowEmpty = true,
                         .placeholder = "Sala da turma",
                         .refersTo = RefersTo::kRoom}),
      field<&S::roomHours>(
          {.key = "roomHours",
           .label = "Tempos na sala",
           .kind = K::kWhole,
           .max = 40,
           .allowEmpty = true,
           .description = "Quantos tempos semanais são dados na sala especial (vazio = todos). "
                          "Ex.: Biologia com 1 dos 3 tempos no laboratório.",
           .placeholder = "todos",
           .inFile = InFile::kMayBeMissing}),
      field<&S::area>({.key = "area",
                       .label = "Área curricular",
                       .kind = K::kTrimmedText,
                       .placeholder = "—",
                       .inFile = InFile::kMayBeMissing}),
      field<&S::pref>({.key = "pref",
                       .label = "Preferência",
                       .kind = K::kChoice,
                       .choices = field_choices::kPreferences}),
      field<&S::sameGenderTeacher>(
          {.key = "sameGenderTeacher",
           .label = "Prof. mesmo género",
           .kind = K::kFlag,
           .description = "Exigir professor do mesmo género da turma (ex.: Educação Física)"}));
}

// Classes (and the plan's columns) go from the 1.ª to the 12.ª classe.
inline constexpr int kFirstGrade = 1;
// Bounds the grade of plan columns and of classes. The description of SchoolInfo stands above
// these constants and writes its own 1 and 12 for genderSeparationFromGrade, so a change here has
// to be repeated there.
inline constexpr int kLastGrade = 12;

// One column of the plan, for a grade or for one section of it. A class is not linked to its
// column by id: planColumnFor finds it by comparing grade and section, so changing either can move
// a class to another column or leave it without one.
struct PlanColumn {
  // The key under which the rows keep this column's hours. If it changes, the keys in PlanHours
  // must change with it, or planHours finds no cell and gives 0.
  Id id;
  int grade = 0;
  // Must be empty below grade 10, or planColumnFor passes the column over. From grade 10 it must
  // equal the section of the class exactly: a column "B" does not serve a class "B1".
  std::string section;
  std::string source;
  bool operator==(const PlanColumn&) const = default;
};

// Its fields' rules are those of the dialog "Nova coluna do plano".
constexpr auto describe(std::type_identity<PlanColumn>) {
  using K = FieldKind;
  using C = PlanColumn;
  return record<C>(
      {.typeName = "PlanColumn",
       .form = "planColumn",
       .noun = "Coluna do plano de estudos",
       .feminine = true},
      field<&C::id>({.key = "id"}),
      field<&C::grade>({.key = "grade",
                        .label = "Classe",
                        .kind = K::kWhole,
                        .min = kFirstGrade,
                        .max = kLastGrade}),
      field<&C::section>({.key = "section",
                          .label = "Secção",
                          .kind = K::kSection,
                          .description = "Só para a 10.ª–12.ª classe (ex.: A, B, C, B1)"}),
      field<&C::source>({.key = "source"}));
}

// Weekly periods per plan column id. Keys keep the order in which they were read or added, so
// a file is written back as it was.
class PlanHours {
 public:
  using Entry = std::pair<Id, std::optional<int>>;

  // Has to be declared because the constructor below removes the implicit one, and PlanRow needs
  // an empty PlanHours to start from.
  PlanHours() = default;
  // Not explicit, so a vector of entries converts by itself. The entries are taken as they come:
  // repeated keys are not merged, and find would see the first, so pass distinct keys.
  PlanHours(std::vector<Entry> entries) : entries_(std::move(entries)) {}  // NOLINT

  // The entry of `columnId`: nullptr when the key is missing; a null value when present as null.
  const std::optional<int>* find(std::string_view columnId) const;
  // Sets the value, appending the key when it is new.
  void set(std::string_view columnId, std::optional<int> value);
  // Removes the key itself, after which find gives nullptr. Setting a null value keeps the key
  // instead; planHours reads both as 0, but they do not compare equal.
  void erase(std::string_view columnId);

  // Read access to the entries in their order. Changes go through set and erase, and set is what
  // keeps a key from being added twice.
  const std::vector<Entry>& entries() const { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  // The order of the keys counts: a: 1, b: 2 differs from b: 2, a: 1 although both give the same
  // hours.
  bool operator==(const PlanHours&) const = default;

 private:
  // A vector, not a map, since a map would lose the order of the keys. Lookups scan it, at a cost
  // that grows with the number of plan columns.
  std::vector<Entry> entries_;
};

// The hours of one subject across the plan's columns. planHours and allLoads use the first row of
// a subject, so a second row for the same subject would have no effect on the loads.
struct PlanRow {
  Id subjectId;
  PlanHours hours;
  bool operator==(const PlanRow&) const = default;
};

constexpr auto describe(std::type_identity<PlanRow>) {
  // The column ids inside hours are data, not members, so the description stops at the one key
  // that holds them.
  return record<PlanRow>(
      {.typeName = "PlanRow", .noun = "Linha do plano de estudos", .feminine = true},
      field<&PlanRow::subjectId>({.key = "subjectId"}), field<&PlanRow::hours>({.key = "hours"}));
}

// A grid: a cell is found by the row's subjectId and the column's id. The two lists are not tied
// together, so adding or removing a column does not touch the rows by itself; a row without the
// column's key counts as 0 periods.
struct StudyPlan {
  // The order matters when two columns fit a class, as planColumnFor takes the first.
  CowVector<PlanColumn> columns;
  CowVector<PlanRow> rows;
  bool operator==(const StudyPlan&) const = default;
};

constexpr auto describe(std::type_identity<StudyPlan>) {
  return record<StudyPlan>({.typeName = "StudyPlan"},
                           field<&StudyPlan::columns>({.key = "columns"}),
                           field<&StudyPlan::rows>({.key = "rows"}));
}

// A class takes its weekly periods from the plan through grade and section, and its capacity from
// the shift. The lessons point to the class by id; the class holds no list of them.
struct SchoolClass {
  Id id;
  std::string name;
  // The starting 0 is outside the 1 to 12 that its field allows, so a new class needs its grade
  // set.
  int grade = 0;
  std::string section;
  std::string gender = "X";
  // Not optional, unlike directorId, but it may still name a shift that is gone; classCapacity
  // then gives 0.
  Id shiftId;
  // Plain text and not the id of a Room: its field has no kReference kind, unlike Subject::roomId.
  // Renaming or removing a Room therefore has no bearing on it.
  std::string room;
  std::optional<Id> directorId;
  bool operator==(const SchoolClass&) const = default;
};

constexpr auto describe(std::type_identity<SchoolClass>) {
  using K = FieldKind;
  using C = SchoolClass;
  return record<C>(
      {.typeName = "SchoolClass", .form = "class", .noun = "Turma", .feminine = true},
      field<&C::id>({.key = "id"}),
      field<&C::name>({.key = "name", .label = "Turma", .kind = K::kRequiredText}),
      field<&C::grade>({.key = "grade",
                        .kind = K::kWhole,
                        .min = kFirstGrade,
                        .max = kLastGrade,
                        .fileRange = FileRange::kRange}),
      field<&C::section>(
          {.key = "section", .label = "Secção", .kind = K::kSection, .placeholder = "—"}),
      field<&C::gender>({.key = "gender",
                         .label = "Género",
                         .kind = K::kChoice,
                         .choices = field_choices::kClassGenders}),
      field<&C::shiftId>({.key = "shiftId",
                          .label = "Turno",
                          .kind = K::kReference,
                          .refersTo = RefersTo::kShift}),
      field<&C::room>({.key = "room", .label = "Sala"}),
      field<&C::directorId>({.key = "directorId",
                             .label = "Director de turma",
                             .kind = K::kReference,
                             .allowEmpty = true,
                             .placeholder = "—",
                             .refersTo = RefersTo::kTeacher}));
}

// A teacher's record does not say what they teach to whom: that is in the lessons that carry this
// id, and teacherLoad adds up their periods.
struct Teacher {
  Id id;
  std::string code;
  std::string name;
  std::string gender;
  std::string phone;
  // Free text for people to read, not a list of Subject ids, so it cannot be used to look subjects
  // up.
  std::string subjects;
  // Empty when the teacher has no number of their own, here and in maxPerDay; the general ones are
  // teacherMaxPerWeek and teacherMaxPerDay in Rules.
  std::optional<int> maxPerWeek;
  std::optional<int> maxPerDay;
  // With one fixed order and no repeats, the same set of periods gives equal vectors, which the
  // comparison below depends on. Code that adds an entry must put it in its sorted place.
  std::vector<std::string> unavailable;  // "day|shiftId|period", sorted, no repeats
  bool operator==(const Teacher&) const = default;
};

constexpr auto describe(std::type_identity<Teacher>) {
  using K = FieldKind;
  using T = Teacher;
  // The gender allows empty besides "M" and "F", so code reading it has three cases to handle.
  // SchoolClass::gender has no allowEmpty and is meant to hold one of its own three choices.
  return record<T>({.typeName = "Teacher", .form = "teacher", .noun = "Professor"},
                   field<&T::id>({.key = "id"}),
                   field<&T::code>({.key = "code", .label = "Código", .kind = K::kCode}),
                   field<&T::name>({.key = "name", .label = "Nome"}),
                   field<&T::gender>({.key = "gender",
                                      .label = "Género",
                                      .kind = K::kChoice,
                                      .allowEmpty = true,
                                      .placeholder = "—",
                                      .choices = field_choices::kTeacherGenders}),
                   field<&T::phone>({.key = "phone", .label = "Telefone"}),
                   field<&T::subjects>({.key = "subjects", .label = "Disciplinas / grupo"}),
                   field<&T::maxPerWeek>({.key = "maxPerWeek",
                                          .label = "Máx./semana",
                                          .kind = K::kWhole,
                                          .min = 1,
                                          .max = 60,
                                          .allowEmpty = true}),
                   field<&T::maxPerDay>({.key = "maxPerDay",
                                         .label = "Máx./dia",
                                         .kind = K::kWhole,
                                         .min = 1,
                                         .max = 20,
                                         .allowEmpty = true}),
                   // Changed a cell or a day at a time (toggleUnavailable).
                   field<&T::unavailable>({.key = "unavailable"}));
}

// Gives a subject to a class for the whole week, not for one slot. lessonHours tells how many
// periods that is, and placements put them on days: as a Placement has a length of at most 2, a
// lesson of 3 periods needs at least two of them.
struct Lesson {
  Id id;
  Id classId;
  Id subjectId;
  // Empty until a teacher is chosen. Such a lesson counts in classLoad but in no teacher's load.
  std::optional<Id> teacherId;
  // Replaces the plan's number and is not added to it, whatever the label suggests: with 3 in the
  // plan, an override of 2 gives 2, 0 gives 0 and empty gives 3.
  std::optional<int> hoursOverride;
  bool manual = false;
  bool operator==(const Lesson&) const = default;
};

constexpr auto describe(std::type_identity<Lesson>) {
  using K = FieldKind;
  using L = Lesson;
  // classId and subjectId have a key but no label or kind, whereas teacherId and hoursOverride
  // carry the rules for editing.
  return record<L>({.typeName = "Lesson", .form = "lesson", .noun = "Atribuição", .feminine = true},
                   field<&L::id>({.key = "id"}), field<&L::classId>({.key = "classId"}),
                   field<&L::subjectId>({.key = "subjectId"}),
                   field<&L::teacherId>({.key = "teacherId",
                                         .label = "Professor",
                                         .kind = K::kReference,
                                         .allowEmpty = true,
                                         .placeholder = "— escolher —",
                                         .refersTo = RefersTo::kTeacher}),
                   field<&L::hoursOverride>({.key = "hoursOverride",
                                             .label = "Ajuste",
                                             .kind = K::kWhole,
                                             .max = 40,
                                             .allowEmpty = true,
                                             .placeholder = "—"}),
                   field<&L::manual>({.key = "manual"}));
}

// Names its lesson by id, so when a lesson is removed its entries here must go too, or they are
// left with an id that finds nothing. Unlike Placement, it has an id of its own and no length.
struct FixedPlacement {
  Id id;
  Id lessonId;
  int day = 0;
  int period = 0;
  bool operator==(const FixedPlacement&) const = default;
};

constexpr auto describe(std::type_identity<FixedPlacement>) {
  using F = FixedPlacement;
  return record<F>({.typeName = "FixedPlacement"}, field<&F::id>({.key = "id"}),
                   field<&F::lessonId>({.key = "lessonId"}), field<&F::day>({.key = "day"}),
                   field<&F::period>({.key = "period"}));
}

// The starting values lie within the ranges of the fields below, for example 2 in 1 to 10, 24 in 1
// to 60 and 60 in 10 to 3600, so a new document begins with usable rules. Keep that true when
// changing either side.
struct Rules {
  int maxPerDayDefault = 2;
  int teacherMaxPerDay = 7;
  int teacherMaxPerWeek = 24;
  // In minutes: at 10, periods 5 minutes apart still count as consecutive and periods 15 minutes
  // apart do not.
  int maxGapConsecutive = 10;
  double timeLimit = 60;  // whole seconds when entered on the page
  int seed = 1;
  bool operator==(const Rules&) const = default;
};

constexpr auto describe(std::type_identity<Rules>) {
  using K = FieldKind;
  using R = Rules;
  return record<R>({.typeName = "Rules", .form = "rules"},
                   field<&R::maxPerDayDefault>(
                       {.key = "maxPerDayDefault",
                        .label = "Máx. tempos da mesma disciplina por dia",
                        .kind = K::kWhole,
                        .min = 1,
                        .max = 10,
                        .description = "Sobe automaticamente quando a carga semanal o exige"}),
                   field<&R::teacherMaxPerDay>({.key = "teacherMaxPerDay",
                                                .label = "Máx. tempos por dia (professor)",
                                                .kind = K::kWhole,
                                                .min = 1,
                                                .max = 20}),
                   field<&R::teacherMaxPerWeek>({.key = "teacherMaxPerWeek",
                                                 .label = "Máx. tempos por semana (professor)",
                                                 .kind = K::kWhole,
                                                 .min = 1,
                                                 .max = 60}),
                   field<&R::maxGapConsecutive>(
                       {.key = "maxGapConsecutive",
                        .label = "Folga máxima para tempos seguidos (min)",
                        .kind = K::kWhole,
                        .max = 60,
                        .description = "Os tempos duplos nunca atravessam o intervalo maior"}),
                   field<&R::timeLimit>({.key = "timeLimit",
                                         .label = "Tempo máximo de cálculo (segundos)",
                                         .kind = K::kWhole,
                                         .min = 10,
                                         .max = 3600}),
                   field<&R::seed>({.key = "seed",
                                    .label = "Semente (para variantes do horário)",
                                    .kind = K::kWhole,
                                    .min = 1,
                                    .max = 999999}));
}

// Puts one or two periods of a lesson on a day. Class, subject and teacher are not repeated here:
// they are reached through lessonId, so a change of the lesson's teacher applies to its placements
// as well.
struct Placement {
  Id lessonId;
  int day = 0;
  int period = 0;
  int length = 1;
  bool locked = false;
  // Has three states, so test whether it is set before reading it: absent is not the same as
  // false.
  std::optional<bool> inRoom;  // absent: in the subject's special room when it has one
  // An absent inRoom and one set to true compare as different, even where both mean the special
  // room.
  bool operator==(const Placement&) const = default;
};

constexpr auto describe(std::type_identity<Placement>) {
  using P = Placement;
  // length has a range but no label or kind, so the range is there for the file: 1 or 2, a single
  // or a double period.
  return record<P>(
      {.typeName = "Placement"}, field<&P::lessonId>({.key = "lessonId"}),
      field<&P::day>({.key = "day"}), field<&P::period>({.key = "period"}),
      field<&P::length>({.key = "length", .min = 1, .max = 2, .fileRange = FileRange::kRange}),
      field<&P::locked>({.key = "locked"}),
      field<&P::inRoom>({.key = "inRoom", .inFile = InFile::kOmittedWhenAbsent}));
}

// The counterpart of Placement for what found no slot: it has the lesson and a length, and a
// message in place of day and period.
struct UnplacedLesson {
  Id lessonId;
  int length = 1;
  std::string message;
  bool operator==(const UnplacedLesson&) const = default;
};

constexpr auto describe(std::type_identity<UnplacedLesson>) {
  using U = UnplacedLesson;
  return record<U>({.typeName = "UnplacedLesson"}, field<&U::lessonId>({.key = "lessonId"}),
                   field<&U::length>({.key = "length"}), field<&U::message>({.key = "message"}));
}

// The timetable a "Reajustar" run started from, kept so that what moved can be shown and only
// the sheets that changed printed, until the next fresh run; with the engine's least moves.
struct TimetableReference {
  std::string generatedAt;
  int leastMoves = 0;
  // Qualifies leastMoves, so read the two together: without the proof the number is not known to
  // be the least possible.
  bool movesProven = false;
  // A full list and not a list of differences, so what moved is found by comparing it with the
  // timetable's own placements. Being a CowVector, it can share storage with another version while
  // neither changes.
  CowVector<Placement> placements;
  bool operator==(const TimetableReference&) const = default;
};

constexpr auto describe(std::type_identity<TimetableReference>) {
  using T = TimetableReference;
  return record<T>(
      {.typeName = "TimetableReference"}, field<&T::generatedAt>({.key = "generatedAt"}),
      field<&T::leastMoves>({.key = "leastMoves"}), field<&T::movesProven>({.key = "movesProven"}),
      field<&T::placements>({.key = "placements"}));
}

// The result of a run together with what the engine reported about it. The placements hold lesson
// ids and no copies of the lessons, so they mean something only beside the document they belong
// to.
struct Timetable {
  std::string generatedAt;
  std::string engine;
  double seconds = 0;
  bool provenMinimum = false;
  bool stoppedByUser = false;
  // A plain int has no state for a number that was not given, although the key may be missing in
  // the file; teacherGaps, being optional, does have one.
  int classGaps = 0;
  // The engine's count of teacher gaps and the least it proved (absent in older files).
  std::optional<int> teacherGaps;
  // Read against teacherGaps: 4 gaps with a bound of 4 cannot be improved, while 4 with a bound of
  // 2 leaves room for at most 2 fewer. Either may be absent, so check both first.
  std::optional<int> teacherGapsLowerBound;
  std::optional<bool> edited;
  std::string dataSignature;
  CowVector<Placement> placements;
  CowVector<UnplacedLesson> unplaced;
  // Held by value, so TimetableReference must be complete before this struct and cannot in turn
  // contain a Timetable.
  std::optional<TimetableReference> reference;  // absent in older files and after a fresh run
  bool operator==(const Timetable&) const = default;
};

constexpr auto describe(std::type_identity<Timetable>) {
  using T = Timetable;
  // The four optional members are marked kOmittedWhenAbsent, so an absent value leaves no key
  // behind. A new optional member without that mark would be held differently in the file.
  return record<T>(
      {.typeName = "Timetable"}, field<&T::generatedAt>({.key = "generatedAt"}),
      field<&T::engine>({.key = "engine"}), field<&T::seconds>({.key = "seconds"}),
      field<&T::provenMinimum>({.key = "provenMinimum"}),
      field<&T::stoppedByUser>({.key = "stoppedByUser"}),
      field<&T::classGaps>({.key = "classGaps", .inFile = InFile::kMayBeMissing}),
      field<&T::teacherGaps>({.key = "teacherGaps", .inFile = InFile::kOmittedWhenAbsent}),
      field<&T::teacherGapsLowerBound>(
          {.key = "teacherGapsLowerBound", .inFile = InFile::kOmittedWhenAbsent}),
      field<&T::edited>({.key = "edited", .inFile = InFile::kOmittedWhenAbsent}),
      field<&T::dataSignature>({.key = "dataSignature"}),
      field<&T::placements>({.key = "placements"}), field<&T::unplaced>({.key = "unplaced"}),
      field<&T::reference>({.key = "reference", .inFile = InFile::kOmittedWhenAbsent}));
}

inline constexpr std::string_view kDocumentFormat = "calvara";
inline constexpr int kDocumentVersion = 1;

// The root of the data. Its records refer to one another by id, for example a lesson to its class,
// subject and teacher, and a class to its shift. The struct does not enforce that an id leads to a
// record, so code that follows one goes through the find functions and handles null.
struct SchoolDocument {
  // The conversion is written out because a string_view does not turn into a std::string
  // implicitly.
  std::string format = std::string(kDocumentFormat);
  int version = kDocumentVersion;
  SchoolInfo school;
  // Must hold kWeekDays entries to fit its description below, so a new document needs its days
  // filled in. A day without lessons stays in the list with active false.
  CowVector<Day> days;
  CowVector<Shift> shifts;
  CowVector<Room> rooms;
  CowVector<Subject> subjects;
  StudyPlan plan;
  CowVector<SchoolClass> classes;
  CowVector<Teacher> teachers;
  CowVector<Lesson> lessons;
  CowVector<FixedPlacement> fixed;
  Rules rules;
  // Absent while the document has no timetable, so test it before use. It takes part in the
  // comparison below: two documents with equal school data but different timetables are not equal.
  std::optional<Timetable> timetable;
  bool operator==(const SchoolDocument&) const = default;
};

// Monday to Saturday: every file holds the six days, taught or not.
inline constexpr int kWeekDays = 6;

constexpr auto describe(std::type_identity<SchoolDocument>) {
  using D = SchoolDocument;
  // With 14 fields this description is near the 16 that describedFully can bind; a third new
  // member would need another branch there.
  return record<D>(
      {.typeName = "SchoolDocument"}, field<&D::format>({.key = "format"}),
      field<&D::version>({.key = "version"}), field<&D::school>({.key = "school"}),
      field<&D::days>({.key = "days", .exactly = kWeekDays, .itemsName = "dias"}),
      field<&D::shifts>({.key = "shifts"}), field<&D::rooms>({.key = "rooms"}),
      field<&D::subjects>({.key = "subjects"}), field<&D::plan>({.key = "plan"}),
      field<&D::classes>({.key = "classes"}), field<&D::teachers>({.key = "teachers"}),
      field<&D::lessons>({.key = "lessons"}), field<&D::fixed>({.key = "fixed"}),
      field<&D::rules>({.key = "rules"}),
      // The file leaves it out when there is none; a page reading the member gets null.
      field<&D::timetable>({.key = "timetable", .inFile = InFile::kOmittedWhenAbsent}));
}

// A new plan row for the subject: every column's key, in column order, with no periods (null), so
// its keys follow the columns when written.
PlanRow makePlanRow(const StudyPlan& plan, std::string_view subjectId);

// Lookups by id; nullptr when absent.
const SchoolClass* findClass(const SchoolDocument& doc, std::string_view id);
// These lookups scan their list on each call. Code that goes through many lessons does better to
// build a map once, as allLoads does.
const Subject* findSubject(const SchoolDocument& doc, std::string_view id);
const Shift* findShift(const SchoolDocument& doc, std::string_view id);
const Teacher* findTeacher(const SchoolDocument& doc, std::string_view id);

}  // namespace calvara
