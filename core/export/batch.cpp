// The export kinds and the batch each one builds.
#include <algorithm>

#include "core/export/builders.h"
#include "core/model/derived.h"
#include "core/util/local_time.h"
#include "core/util/text.h"

namespace calvara {

// The rows must stay in the order of the ExportKind values, because exportKindInfo uses the value
// as an index. The table is built on the first call and lives until the program ends, so
// references to its rows can be kept.
const std::vector<ExportKindInfo>& exportKinds() {
  static const std::vector<ExportKindInfo> kKinds = {
      {ExportKind::kTurmas, "turmas", "Horários das turmas",
       "Uma folha A4 por turma (todas, um grupo ou turmas escolhidas).", true},
      {ExportKind::kProfessores, "professores", "Horários dos professores",
       "Uma folha A4 por professor, com o total de tempos.", true},
      {ExportKind::kSalas, "salas", "Horários das salas",
       "Para afixar à porta: quem usa a sala e os tempos livres.", true},
      {ExportKind::kGeral, "geral", "Quadro geral",
       "Todas as turmas (ou um grupo: nível, classe, secção, género) numa folha A3.", true},
      {ExportKind::kDisciplina, "disciplina", "Por disciplina ou área",
       "Todas as aulas de uma disciplina ou área curricular.", true},
      {ExportKind::kDistribuicao, "distribuicao", "Distribuição de serviço",
       "Disciplinas, turmas e tempos de cada professor, com totais.", false},
      {ExportKind::kSubstituicoes, "substituicoes", "Folha de substituições",
       "Aulas de um professor que falta, com sugestões de substitutos.", true},
      {ExportKind::kSalasLivres, "salasLivres", "Salas livres",
       "Ocupação de todas as salas em cada tempo de um dia.", true},
  };
  return kKinds;
}

// There is no range check: a new kind needs its row in the table before it is looked up here.
const ExportKindInfo& exportKindInfo(ExportKind kind) {
  return exportKinds()[static_cast<size_t>(kind)];
}

// The match is exact, including case, so "salasLivres" is found and "salaslivres" gives nullopt.
std::optional<ExportKind> exportKindFromKey(std::string_view key) {
  for (const ExportKindInfo& info : exportKinds()) {
    if (info.key == key) return info.kind;
  }
  return std::nullopt;
}

namespace {

bool listed(const std::vector<Id>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string dayNameOf(const SchoolDocument& doc, int day) {
  return day >= 0 && day < static_cast<int>(doc.days.size()) ? doc.days[day].name : "?";
}

// Chosen ids narrow the filter rather than replace it: a class must pass both. An empty id list
// lets every filtered class through. A class for which classSheet gives nothing is left out, so
// the label goes by the sheets made, not by the classes chosen.
SheetBatch classSheets(const SheetContext& context, const ExportSelection& selection) {
  SheetBatch batch;
  std::string single;
  for (const SchoolClass* cls : filterClasses(context.doc, selection.filter)) {
    if (!selection.classIds.empty() && !listed(selection.classIds, cls->id)) continue;
    if (auto sheet = classSheet(context, *cls)) {
      batch.sheets.push_back(std::move(*sheet));
      // Overwritten on each sheet, and read only when exactly one was made, so it then holds that
      // sheet's class.
      single = cls->name;
    }
  }
  batch.label =
      batch.sheets.size() == 1 ? "Turma " + single : "Turmas " + groupLabel(selection.filter);
  return batch;
}

SheetBatch teacherSheets(const SheetContext& context, const ExportSelection& selection) {
  std::vector<const Teacher*> teachers;
  for (const Teacher& t : context.doc.teachers) {
    // Without a choice, only teachers with something placed get a sheet. A teacher chosen by id
    // gets one even with no lessons, and teacherSheet then says so in a note.
    const bool chosen = selection.teacherIds.empty() ? !context.index.ofTeacher(t.id).empty()
                                                     : listed(selection.teacherIds, t.id);
    if (chosen) teachers.push_back(&t);
  }
  sortTeachers(teachers);
  SheetBatch batch;
  for (const Teacher* t : teachers) batch.sheets.push_back(teacherSheet(context, *t));
  batch.label = teachers.size() == 1 ? "Professor " + teachers[0]->name : "Professores";
  return batch;
}

SheetBatch roomSheets(const SheetContext& context, const ExportSelection& selection) {
  SheetBatch batch;
  std::string single;
  for (const RoomEntry& room : roomList(context.doc)) {
    // As with classes, an empty id list means every room; the ids are those given by roomList,
    // including the "sala:" ones.
    if (!selection.roomIds.empty() && !listed(selection.roomIds, room.id)) continue;
    batch.sheets.push_back(roomSheet(context, room));
    single = room.name;
  }
  batch.label = batch.sheets.size() == 1 ? "Sala " + single : "Salas";
  return batch;
}

SheetBatch boardSheet(const SheetContext& context, const ExportSelection& selection) {
  const std::string label = groupLabel(selection.filter);
  // This compares with the text groupLabel returns for no restriction, so the two wordings must
  // change together. Otherwise the full board would be titled as a group.
  const std::string title =
      label == "Todas as turmas" ? "Quadro geral das turmas" : "Quadro geral — " + label;
  SheetBatch batch{{}, title};
  std::vector<const SchoolClass*> classes = filterClasses(context.doc, selection.filter);
  // A group without classes gives a batch that has its label but no sheet.
  if (!classes.empty()) batch.sheets.push_back(classBoard(context, std::move(classes), title));
  return batch;
}

SheetBatch subjectSheets(const SheetContext& context, const ExportSelection& selection) {
  // In area mode subjectId is ignored, and otherwise area is. A missing choice or an unknown
  // subject gives an empty batch without a label.
  if (selection.areaMode) {
    if (!selection.area) return {};
    const std::string& area = *selection.area;
    return {{subjectSheet(context, areaSubjects(context.doc, area), "Horário da área: " + area)},
            "Área " + area};
  }
  const Subject* subject =
      selection.subjectId ? context.index.subject(*selection.subjectId) : nullptr;
  if (!subject) return {};
  return {{subjectSheet(context, {subject->id}, "Horário da disciplina: " + subject->name)},
          "Disciplina " + subject->name};
}

SheetBatch substitutionSheets(const SheetContext& context, const ExportSelection& selection) {
  // Both the absent teacher and the day are needed. A day outside the document's list is not
  // refused here; it shows as "?" in the label.
  if (!selection.teacherId || !selection.day) return {};
  const Teacher* teacher = context.index.teacher(*selection.teacherId);
  if (!teacher) return {};
  return {{substitutionSheet(context, *teacher, *selection.day)},
          "Substituições " + teacher->name + " " + dayNameOf(context.doc, *selection.day)};
}

SheetBatch freeRoomSheets(const SheetContext& context, const ExportSelection& selection) {
  const std::vector<RoomEntry> rooms = roomList(context.doc);
  if (selection.day) {
    return {{freeRoomsSheet(context, rooms, *selection.day)},
            "Salas livres " + dayNameOf(context.doc, *selection.day)};
  }
  // With no day chosen there is one sheet for each of the context's days, in that order, all drawn
  // from the same room list.
  SheetBatch batch{{}, "Salas livres"};
  for (int day : context.days) batch.sheets.push_back(freeRoomsSheet(context, rooms, day));
  return batch;
}

}  // namespace

// One context is built here and shared by every sheet of the batch. The result depends only on the
// arguments, which lets buildDocumentBatch call this twice and compare the sheets.
SheetBatch buildBatch(const SchoolDocument& doc, std::span<const Placement> placements,
                      const ExportSelection& selection, const PrintOptions& options) {
  const SheetContext context(doc, placements, options);
  switch (selection.kind) {
    case ExportKind::kTurmas:
      return classSheets(context, selection);
    case ExportKind::kProfessores:
      return teacherSheets(context, selection);
    case ExportKind::kSalas:
      return roomSheets(context, selection);
    case ExportKind::kGeral:
      return boardSheet(context, selection);
    case ExportKind::kDisciplina:
      return subjectSheets(context, selection);
    case ExportKind::kDistribuicao:
      return {{serviceDistribution(context)}, "Distribuição de serviço"};
    case ExportKind::kSubstituicoes:
      return substitutionSheets(context, selection);
    case ExportKind::kSalasLivres:
      return freeRoomSheets(context, selection);
  }
  return {};
}

// Kinds named here have their unchanged sheets dropped by buildDocumentBatch. The others are
// returned whole, even when only changes were asked for.
bool hasChangedSheets(ExportKind kind) {
  return kind == ExportKind::kTurmas || kind == ExportKind::kProfessores ||
         kind == ExportKind::kSalas;
}

SheetBatch buildDocumentBatch(const SchoolDocument& doc, const ExportSelection& selection,
                              const PrintOptions& options, const SchoolDocument* since) {
  if (!doc.timetable) {
    // The service distribution is the one kind marked as not needing a timetable, so it is still
    // built, with no placements.
    if (exportKindInfo(selection.kind).needsTimetable) return {};
    return buildBatch(doc, {}, selection, options);
  }
  SheetBatch batch = buildBatch(doc, doc.timetable->placements.get(), selection, options);
  if (!hasChangedSheets(selection.kind)) return batch;
  const auto& reference = doc.timetable->reference;
  std::span<const Placement> before;
  // A given school with a timetable takes precedence over changedOnly. If it has no timetable it
  // counts as not given, and the reference may still be used.
  if (since && since->timetable) {
    before = since->timetable->placements.get();
  } else if (selection.changedOnly && reference) {
    // The reference holds only placements, so they are drawn with the current document's records.
    // A renamed teacher, for example, looks the same on both sides and does not count as a change.
    since = &doc;
    before = reference->placements.get();
  } else {
    return batch;
  }
  // Every sheet of the kind as it was: a sheet printed then is still on its door when an equal
  // one is among them, whichever record it is for.
  const SheetBatch was =
      buildBatch(*since, before, ExportSelection{.kind = selection.kind}, options);
  const std::string note = "Horário alterado em " + localDate(doc.timetable->generatedAt);
  // Sheets are compared by their whole content. If two classes out of 30 swapped a lesson, their
  // two sheets stay and 28 go. The label was set before this and still describes the selection.
  std::erase_if(batch.sheets, [&](const ExportSheet& sheet) {
    return std::find(was.sheets.begin(), was.sheets.end(), sheet) != was.sheets.end();
  });
  // The note is added only after the comparison; added earlier, it would make every sheet differ
  // from its old version.
  for (ExportSheet& sheet : batch.sheets) sheet.notes.push_back(note);
  return batch;
}

}  // namespace calvara
