// The table sheets: the service distribution (from the lessons and the study plan) and the
// substitution sheet of an absent teacher.
#include <algorithm>

#include "core/export/builders.h"
#include "core/export/substitutes.h"
#include "core/model/collation.h"

namespace calvara {
namespace {

struct Group {
  const Teacher* teacher = nullptr;  // none: the lessons without a teacher
  std::vector<size_t> lessons;       // positions in the document's list
};

// Gives "?" for a day outside the document's list, so callers can build titles without a range
// check.
std::string dayNameOf(const SchoolDocument& doc, int day) {
  return day >= 0 && day < static_cast<int>(doc.days.size()) ? doc.days[day].name : "?";
}

}  // namespace

// Sorts the lessons into one group per teacher plus one for the unassigned, then writes for each
// group a row per subject and a subtotal, and ends with the school total. Summing rows refer to
// others by position in sheet.rows, so the order of the pushes matters.
ExportSheet serviceDistribution(const SheetContext& context) {
  const SchoolDocument& doc = context.doc;
  std::vector<const Teacher*> teachers;
  for (const Teacher& t : doc.teachers) teachers.push_back(&t);
  sortTeachers(teachers);
  std::unordered_map<std::string_view, size_t> groupOf;
  std::vector<Group> groups;
  for (const Teacher* t : teachers) {
    // Stores the position that the next push_back fills. For a repeated id emplace keeps the
    // first, so the later group stays empty and is skipped below.
    groupOf.emplace(t->id, groups.size());
    groups.push_back({t, {}});
  }
  // Must stay last: the loop below reaches the unassigned group as groups.size() - 1.
  groups.push_back({nullptr, {}});
  for (size_t i = 0; i < doc.lessons.size(); ++i) {
    // Lessons without hours get no row, and a teacher who has only such lessons does not appear at
    // all.
    if (context.hoursOf(i) <= 0) continue;
    const Lesson& lesson = doc.lessons[i];
    // A teacher that no longer exists teaches nothing: its lessons count as without teacher.
    const auto it = lesson.teacherId ? groupOf.find(*lesson.teacherId) : groupOf.end();
    groups[it == groupOf.end() ? groups.size() - 1 : it->second].lessons.push_back(i);
  }

  ExportSheet sheet;
  sheet.kind = SheetKind::kTable;
  sheet.columns = {{"Professor(a)", 24, Align::kLeft},
                   {"Código", 8, Align::kCenter},
                   {"Disciplina", 22, Align::kLeft},
                   {"Turmas", 36, Align::kLeft},
                   {"Tempos/sem.", 10, Align::kCenter}};
  // Zero-based: 4 is «Tempos/sem.», the cell that holds the hours in every row below.
  sheet.sumColumn = 4;
  std::vector<int> subtotals;
  double schoolTotal = 0;
  for (const Group& group : groups) {
    if (group.lessons.empty()) continue;
    struct Entry {
      Id subjectId;
      std::vector<size_t> lessons;
    };
    std::vector<Entry> entries;
    for (size_t i : group.lessons) {
      const Id& subjectId = doc.lessons[i].subjectId;
      auto entry = std::find_if(entries.begin(), entries.end(),
                                [&](const Entry& e) { return e.subjectId == subjectId; });
      if (entry == entries.end()) entry = entries.insert(entries.end(), {subjectId, {}});
      entry->lessons.push_back(i);
    }
    // Entries are grouped by subject id but sorted by displayed name, so two subjects with equal
    // names keep separate rows, in the order of their first lessons.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
      return compareText(subjectName(context.index.subject(a.subjectId)),
                         subjectName(context.index.subject(b.subjectId))) < 0;
    });
    std::vector<int> members;
    double groupTotal = 0;
    for (size_t e = 0; e < entries.size(); ++e) {
      std::vector<const SchoolClass*> classes;
      double hours = 0;
      for (size_t i : entries[e].lessons) {
        // Added before the class is looked up: a lesson whose class is gone still counts but shows
        // no name.
        hours += context.hoursOf(i);
        if (const SchoolClass* cls = context.index.cls(doc.lessons[i].classId)) {
          classes.push_back(cls);
        }
      }
      sortClasses(classes);
      std::string names;
      for (const SchoolClass* cls : classes) names += (names.empty() ? "" : ", ") + cls->name;
      const bool first = e == 0;
      const std::string teacherName =
          group.teacher ? group.teacher->name : std::string("Sem professor atribuído");
      // Taken before the push, so it is the position of the row about to be added.
      members.push_back(static_cast<int>(sheet.rows.size()));
      sheet.rows.push_back(
          {RowStyle::kNormal,
           {first ? teacherName : "", first && group.teacher ? group.teacher->code : "",
            subjectName(context.index.subject(entries[e].subjectId)), names, hours},
           {}});
      groupTotal += hours;
    }
    subtotals.push_back(static_cast<int>(sheet.rows.size()));
    sheet.rows.push_back(
        {RowStyle::kSubtotal,
         {"", "", "",
          group.teacher ? "Total " + group.teacher->name : std::string("Total sem professor"),
          groupTotal},
         members});
    schoolTotal += groupTotal;
  }
  // Refers to the subtotals and not to the subject rows, which would count hours twice. With
  // groups of 2 and 1 subjects, rows 0 and 1 feed the subtotal in row 2, row 3 feeds the one in
  // row 4, and the total lists 2 and 4.
  sheet.rows.push_back({RowStyle::kTotal, {"", "", "", "Total da escola", schoolTotal}, subtotals});

  sheet.name = "Distribuição de serviço";
  sheet.title = "Distribuição de serviço docente";
  sheet.subtitle = std::to_string(doc.teachers.size()) + " professor(es) · " +
                   std::to_string(doc.classes.size()) + " turma(s)";
  sheet.paper = paperFor(context.options, Paper::kA4);
  sheet.orientation = orientationFor(context.options, Orientation::kPortrait);
  return sheet;
}

// Writes one row per period that substitutionItems returns, in its order, with the substitute and
// signature cells left blank. A day without such periods still yields a titled sheet, with a
// different note.
ExportSheet substitutionSheet(const SheetContext& context, const Teacher& teacher, int day) {
  const SchoolDocument& doc = context.doc;
  ExportSheet sheet;
  sheet.kind = SheetKind::kTable;
  sheet.columns = {{"Tempo", 11, Align::kLeft},
                   {"Hora", 9, Align::kCenter},
                   {"Turma", 11, Align::kLeft},
                   {"Disciplina", 15, Align::kLeft},
                   {"Professores livres (sugestão)", 26, Align::kLeft},
                   {"Substituto(a)", 16, Align::kLeft},
                   {"Rubrica", 12, Align::kLeft}};
  for (const SubstitutionItem& item : substitutionItems(context.index, teacher.id, day)) {
    std::string names;
    int count = 0;
    for (const SubstituteCandidate& c : item.candidates) {
      if (c.atDailyLimit) continue;
      names += (names.empty() ? "" : ", ") + c.teacher->name;
      // Candidates arrive ranked, so stopping at four keeps the best ones; those at their limit
      // were passed over without using up a place.
      if (++count == 4) break;
    }
    const std::vector<PeriodRow>& rows = context.rowsOf(item.shift);
    // cls needs no null check: the index gives a shift of 0 or more only when the class was found,
    // and substitutionItems drops the rest. Periods count from 0, so period 2 prints as "3.º"; one
    // beyond the shift's rows gets an empty time.
    sheet.rows.push_back(
        {RowStyle::kNormal,
         {doc.shifts[item.shift].name + ", " + std::to_string(item.period + 1) + ".º",
          item.period < static_cast<int>(rows.size()) ? rows[item.period].time : "",
          item.lesson->cls->name, subjectName(item.lesson->subject), names.empty() ? "—" : names,
          "", ""},
         {}});
  }
  const std::string dayName = dayNameOf(doc, day);
  sheet.name =
      sheetName("Subst " + (teacher.code.empty() ? teacher.name : teacher.code) + " " + dayName);
  sheet.title = "Folha de substituições";
  sheet.subtitle =
      "Professor(a) ausente: " + teacher.name + " · " + dayName + " · Data: ____/____/______";
  sheet.paper = paperFor(context.options, Paper::kA4);
  sheet.orientation = orientationFor(context.options, Orientation::kLandscape);
  sheet.notes.push_back(
      sheet.rows.empty()
          ? "Este professor não tem aulas neste dia."
          : "Sugestões: primeiro quem já está na escola nesse turno (com aula no tempo ao lado), "
            "excluindo quem já atingiu o máximo diário.");
  return sheet;
}

}  // namespace calvara
