// The timetable board's views as JSON ready to show, one per tab: the class editor, the class
// groups with the general board, the teacher, room, free-room, substitution, subject or area and
// special-room views. Each is a pure function of the document, its placements and the tab's
// choices; a choice that names nothing (or a record since deleted) falls back to the tab's
// default, and the view says which one it shows.
//
// Grids share one form: {title, labelHeader, labelWidth, startOnly, columns: [day names],
// rows: [{label, time}], cells: [per row [per column cell or null]]}, a cell holding any of
// `boxes` ([{title, line, color}]: lesson boxes), `lines` ([{bold, rest}]), `text`, `note` (a
// line under the rest) and `tone` ("clash", "over" or "free").
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/model/class_groups.h"
#include "core/model/document.h"

namespace calvara {

// "Editar turma": {classes: [{value, label}], classId, days: [{index, name}], periods:
// [{label, time}], cards: [{key, lessonId, day, period, span, length, locked, color, title,
// teacher}], chips: [{lessonId, length, label, color}]}.
nlohmann::json classEditorView(const SchoolDocument& doc, std::span<const Placement> placements,
                               std::optional<std::string_view> classId);

// The choices of the class-group filters: {levels, grades, sections, genders: [{value, label}]},
// sections null when no class has one and genders null when the school does not separate them.
nlohmann::json classGroupChoices(const SchoolDocument& doc);

// "Grupos de turmas": {heading, empty, board (the general board) or classes: [{name, detail,
// grid}]}, empty being the text shown when no class matches (else null).
nlohmann::json classGroupsView(const SchoolDocument& doc, std::span<const Placement> placements,
                               const ClassGroupFilter& filter, bool eachClass);

// "Vista geral": {label, conflictMark (before a striped cell's text), periods (columns per day),
// days: [names], lessons: [{text, color, tooltip}] (the first for none), rows: [{classId, name,
// cells: [per day and period null (empty) or [lesson entry, "lesson" | "conflict" | "beyond"]]}]}.
nlohmann::json generalBoardView(const SchoolDocument& doc, std::span<const Placement> placements);

// "Professor": {teachers: [{value, label}], teacherId, total, sections: [grid]}.
nlohmann::json teacherView(const SchoolDocument& doc, std::span<const Placement> placements,
                           std::optional<std::string_view> teacherId);

// "Disciplina / área": {subjects, subjectId, areas, area, noArea, badge, sections: [grid]};
// `byArea` picks the area mode.
nlohmann::json subjectView(const SchoolDocument& doc, std::span<const Placement> placements,
                           bool byArea, std::optional<std::string_view> choice);

// "Salas especiais": {empty, rooms: [{title, capacity, empty, sections: [grid]}]}.
nlohmann::json specialRoomsView(const SchoolDocument& doc, std::span<const Placement> placements);

// "Sala": {groups: [{group, items: [{value, label}]}], roomId, empty, badge, sections: [{heading,
// grid}]}.
nlohmann::json roomView(const SchoolDocument& doc, std::span<const Placement> placements,
                        std::optional<std::string_view> roomId);

// "Salas livres": {days, shifts: [{value, label}], day, shiftId, empty, width, rooms: [names],
// rows: [{label, time}], cells: [per row [per room {text, free}]]}.
nlohmann::json freeRoomsView(const SchoolDocument& doc, std::span<const Placement> placements,
                             std::optional<int> day, std::optional<std::string_view> shiftId);

// "Substituições": {teachers, days, teacherId, day, empty, items: [{heading, candidates:
// [{label, color, outline, tooltip}], none}]}.
nlohmann::json substitutionsView(const SchoolDocument& doc, std::span<const Placement> placements,
                                 std::optional<std::string_view> teacherId, std::optional<int> day);

}  // namespace calvara
