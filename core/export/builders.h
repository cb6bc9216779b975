// The builders of each kind of sheet, and the batch a choice builds. All are pure: the document
// is never changed, and a missing record gives no sheet rather than an error.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/export/rooms.h"
#include "core/export/sheet.h"
#include "core/export/sheet_rules.h"

namespace calvara {

std::optional<ExportSheet> classSheet(const SheetContext& context, const SchoolClass& cls);
ExportSheet teacherSheet(const SheetContext& context, const Teacher& teacher);
ExportSheet roomSheet(const SheetContext& context, const RoomEntry& room);
ExportSheet subjectSheet(const SheetContext& context, const std::vector<Id>& subjectIds,
                         const std::string& title);
ExportSheet classBoard(const SheetContext& context, std::vector<const SchoolClass*> classes,
                       const std::string& title);
ExportSheet serviceDistribution(const SheetContext& context);
ExportSheet substitutionSheet(const SheetContext& context, const Teacher& teacher, int day);
ExportSheet freeRoomsSheet(const SheetContext& context, const std::vector<RoomEntry>& rooms,
                           int day);

// The sheets of one choice. `placements` are the timetable's, or none without a timetable.
SheetBatch buildBatch(const SchoolDocument& doc, std::span<const Placement> placements,
                      const ExportSelection& selection, const PrintOptions& options);

// The batch of the document's own timetable: empty (no sheets, no label) for a kind that needs
// a timetable while the document has none. For the kinds with one sheet per class, teacher or
// room (hasChangedSheets), `since` (a school with a timetable) keeps only the sheets that differ
// from those of `since`; without it, `selection.changedOnly` keeps those that differ from the
// sheets of the timetable's reference. Each sheet kept so says "Horário alterado em {data}".
SheetBatch buildDocumentBatch(const SchoolDocument& doc, const ExportSelection& selection,
                              const PrintOptions& options, const SchoolDocument* since = nullptr);

bool hasChangedSheets(ExportKind kind);

}  // namespace calvara
