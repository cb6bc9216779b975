// The printable sheet: a renderer-neutral description of one page-sized sheet (title block, one
// or more timetable grids, a board of classes or a table, and notes), the user's print options
// and export choice, and the batch a choice builds. The PDF and XLSX renderers read only these
// and the school's identity.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/model/class_groups.h"
#include "core/model/document.h"
#include "core/util/enum_text.h"

namespace calvara {

// An occupied cell. `span`: consecutive periods covered from here (grid: down; board: right).
struct LessonCell {
  std::vector<std::string> lines;
  std::optional<std::string> color;
  int span = 1;
  bool conflict = false;  // more occupants meet here than may
  bool list = false;      // lines are equal items, not a first line with details
  bool operator==(const LessonCell&) const = default;
};
// A period covered by the lesson cell above (grid) or to the left (board).
struct ContCell {
  std::optional<std::string> color;
  bool last = false;
  bool operator==(const ContCell&) const = default;
};
struct FreeCell {
  std::string text;
  bool operator==(const FreeCell&) const = default;
};
using SheetCell = std::variant<LessonCell, ContCell, FreeCell>;
using CellSlot = std::optional<SheetCell>;  // none: an empty cell

struct PeriodRow {
  std::string label;                      // "1.º"
  std::string time;                       // "07:00–07:45"
  std::optional<std::string> breakAfter;  // the big-break band under this row
  bool operator==(const PeriodRow&) const = default;
};

struct GridSection {
  std::string title;  // empty: no heading
  std::vector<std::string> columns;
  std::vector<PeriodRow> rows;
  std::vector<std::vector<CellSlot>> cells;  // per row, per column
  bool operator==(const GridSection&) const = default;
};

struct MatrixRow {
  std::string label;
  std::vector<CellSlot> cells;  // day by day, every period of each: days × periods
  bool operator==(const MatrixRow&) const = default;
};

struct MatrixSection {
  std::string title;
  std::vector<std::string> days;
  std::vector<std::string> periods;  // "1", "2", …
  std::vector<std::string> times;    // start of each period
  std::vector<MatrixRow> rows;
  bool operator==(const MatrixSection&) const = default;
};

enum class Align { kLeft, kCenter };
inline constexpr EnumText<Align> kAlignTexts[] = {{Align::kLeft, "left"},
                                                  {Align::kCenter, "center"}};
struct TableColumn {
  std::string label;
  double width = 1;  // relative
  Align align = Align::kLeft;
  bool operator==(const TableColumn&) const = default;
};

using TableValue = std::variant<std::string, double>;
enum class RowStyle { kNormal, kSubtotal, kTotal };
inline constexpr EnumText<RowStyle> kRowStyleTexts[] = {
    {RowStyle::kNormal, "normal"}, {RowStyle::kSubtotal, "subtotal"}, {RowStyle::kTotal, "total"}};
struct TableRow {
  RowStyle style = RowStyle::kNormal;
  std::vector<TableValue> cells;
  std::vector<int> sumOf;  // subtotal and total rows: the rows whose sumColumn values they add
  bool operator==(const TableRow&) const = default;
};

enum class SheetKind { kGrid, kMatrix, kTable };
inline constexpr EnumText<SheetKind> kSheetKindTexts[] = {
    {SheetKind::kGrid, "grid"}, {SheetKind::kMatrix, "matrix"}, {SheetKind::kTable, "table"}};
enum class Paper { kA4, kA3 };
inline constexpr EnumText<Paper> kPaperTexts[] = {{Paper::kA4, "A4"}, {Paper::kA3, "A3"}};
enum class Orientation { kLandscape, kPortrait };
inline constexpr EnumText<Orientation> kOrientationTexts[] = {
    {Orientation::kLandscape, "landscape"}, {Orientation::kPortrait, "portrait"}};

struct ExportSheet {
  SheetKind kind = SheetKind::kGrid;
  std::string name;  // worksheet name: cleaned, at most 31 characters
  std::string title;
  std::string subtitle;
  Paper paper = Paper::kA4;
  Orientation orientation = Orientation::kLandscape;
  std::vector<GridSection> grids;       // kGrid
  std::vector<MatrixSection> matrices;  // kMatrix
  std::vector<TableColumn> columns;     // kTable
  std::vector<TableRow> rows;           // kTable
  std::optional<int> sumColumn;         // kTable
  std::vector<std::string> notes;       // a note starting with "Atenção" is a warning
  bool operator==(const ExportSheet&) const = default;
};

enum class TeacherLabel { kName, kCode, kNone };
inline constexpr EnumText<TeacherLabel> kTeacherLabelTexts[] = {
    {TeacherLabel::kName, "name"}, {TeacherLabel::kCode, "code"}, {TeacherLabel::kNone, "none"}};

struct PrintOptions {
  bool color = true;
  TeacherLabel teacherLabel = TeacherLabel::kName;
  bool signatures = true;
  std::optional<Paper> paper;              // none: each kind's own paper
  std::optional<Orientation> orientation;  // none: each kind's own
  bool operator==(const PrintOptions&) const = default;
};

enum class ExportKind {
  kTurmas,
  kProfessores,
  kSalas,
  kGeral,
  kDisciplina,
  kDistribuicao,
  kSubstituicoes,
  kSalasLivres,
};

// The kinds in the order the printing page offers them.
struct ExportKindInfo {
  ExportKind kind;
  std::string_view key;  // "turmas"
  std::string_view label;
  std::string_view hint;
  bool needsTimetable;
};
const std::vector<ExportKindInfo>& exportKinds();
const ExportKindInfo& exportKindInfo(ExportKind kind);
std::optional<ExportKind> exportKindFromKey(std::string_view key);

struct ExportSelection {
  ExportKind kind = ExportKind::kTurmas;
  ClassGroupFilter filter;
  std::vector<Id> classIds;    // turmas; empty: all that pass the filter
  std::vector<Id> teacherIds;  // professores; empty: all with a placement
  std::vector<Id> roomIds;     // salas; empty: all
  bool areaMode = false;       // disciplina: "area" rather than "disciplina"
  std::optional<Id> subjectId;
  std::optional<std::string> area;
  std::optional<Id> teacherId;  // substituicoes: the absent teacher
  std::optional<int> day;       // substituicoes (required), salasLivres (none: every day)
  // turmas, professores, salas: only the sheets changed since the timetable's reference
  bool changedOnly = false;
  bool operator==(const ExportSelection&) const = default;
};

struct SheetBatch {
  std::vector<ExportSheet> sheets;
  std::string label;  // names the batch in the proposed file name
  bool operator==(const SheetBatch&) const = default;
};

}  // namespace calvara
