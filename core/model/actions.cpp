#include "core/model/actions.h"

#include <algorithm>
#include <initializer_list>

#include "core/model/cascades.h"
#include "core/model/plan_edits.h"
#include "core/model/record_edits.h"
#include "core/model/shift_defaults.h"
#include "core/timetable/timetable_edits.h"

namespace calvara {

namespace {

// What an action sees: its arguments, checked by the helpers below, and the id generator.
class ActionArgs {
 public:
  ActionArgs(std::string_view action, const nlohmann::json& args, IdGenerator& ids)
      : action_(action), args_(args), ids_(ids) {}

  // The text argument `key`, or an error naming it.
  Result<std::string> text(const char* key) const {
    if (args_.is_object()) {
      auto it = args_.find(key);
      if (it != args_.end() && it->is_string()) return it->get<std::string>();
    }
    return Error{"A acção " + std::string(action_) + " precisa do argumento «" + key +
                 "» (texto)."};
  }

  // The argument `key` as given, of any JSON type (null included), or an error naming it.
  Result<nlohmann::json> value(const char* key) const {
    if (args_.is_object()) {
      auto it = args_.find(key);
      if (it != args_.end()) return *it;
    }
    return Error{"A acção " + std::string(action_) + " precisa do argumento «" + key + "»."};
  }

  // The whole-number argument `key`, or an error naming it.
  Result<int> integer(const char* key) const {
    if (args_.is_object()) {
      auto it = args_.find(key);
      if (it != args_.end() && it->is_number_integer()) return it->get<int>();
    }
    return Error{"A acção " + std::string(action_) + " precisa do argumento «" + key +
                 "» (número inteiro)."};
  }

  // The text arguments `keys`, in that order, or an error naming the first missing one.
  Result<std::vector<std::string>> texts(std::initializer_list<const char*> keys) const {
    std::vector<std::string> out;
    for (const char* key : keys) {
      auto t = text(key);
      if (!t) return Error{t.error()};
      out.push_back(std::move(t).value());
    }
    return out;
  }

  // The argument `key` as a list of texts, or an error naming it.
  Result<std::vector<std::string>> textList(const char* key) const {
    if (args_.is_object()) {
      auto it = args_.find(key);
      if (it != args_.end() && it->is_array() &&
          std::all_of(it->begin(), it->end(),
                      [](const nlohmann::json& v) { return v.is_string(); })) {
        return it->get<std::vector<std::string>>();
      }
    }
    return Error{"A acção " + std::string(action_) + " precisa do argumento «" + key +
                 "» (lista de textos)."};
  }

  IdGenerator& ids() const { return ids_; }

  // What the action tells the user afterwards (a notification's message).
  void answer(nlohmann::json value) const { answer_ = std::move(value); }
  const nlohmann::json& answer() const { return answer_; }

 private:
  mutable nlohmann::json answer_;
  std::string_view action_;
  const nlohmann::json& args_;
  IdGenerator& ids_;
};

using ActionFn = Status (*)(SchoolDocument&, const ActionArgs&);

// The error of a failed argument or step, as the action's outcome.
template <class T>
Status failed(const Result<T>& r) {
  return Error{r.error()};
}

// Field edits that store what was already there record no undo step (a cell left with its value
// retyped). Commands the user runs on purpose always count as one change, even when they alter
// nothing, as every store update does.
enum class Undo { kWhenChanged, kAlways };

struct Action {
  const char* name;
  ActionFn run;
  Undo undo = Undo::kWhenChanged;
};

// Actions whose only argument is the id of the record they act on.
template <Status (*Fn)(SchoolDocument&, std::string_view)>
Status byId(SchoolDocument& doc, const ActionArgs& args) {
  auto id = args.text("id");
  if (!id) return Error{id.error()};
  return Fn(doc, *id);
}

// Field edits of a record held once in the document: {"field": …, "value": …}.
template <Status (*Fn)(SchoolDocument&, std::string_view, const nlohmann::json&)>
Status fieldOf(SchoolDocument& doc, const ActionArgs& args) {
  auto field = args.text("field");
  if (!field) return Error{field.error()};
  auto value = args.value("value");
  if (!value) return Error{value.error()};
  return Fn(doc, *field, *value);
}

// Field edits of a record in a list: {"id": …, "field": …, "value": …}.
template <Status (*Fn)(SchoolDocument&, std::string_view, std::string_view, const nlohmann::json&)>
Status fieldById(SchoolDocument& doc, const ActionArgs& args) {
  auto id = args.text("id");
  if (!id) return Error{id.error()};
  auto field = args.text("field");
  if (!field) return Error{field.error()};
  auto value = args.value("value");
  if (!value) return Error{value.error()};
  return Fn(doc, *id, *field, *value);
}

// Field edits whose consequences create records (lessons brought in step with the plan).
template <Status (*Fn)(SchoolDocument&, std::string_view, std::string_view, const nlohmann::json&,
                       IdGenerator&)>
Status fieldByIdWithIds(SchoolDocument& doc, const ActionArgs& args) {
  auto a = args.texts({"id", "field"});
  if (!a) return failed(a);
  auto value = args.value("value");
  return value ? Fn(doc, a->at(0), a->at(1), *value, args.ids()) : failed(value);
}

// Edits of an entry by position: {"index": …, "value": …}.
template <Status (*Fn)(SchoolDocument&, int, const nlohmann::json&)>
Status byIndex(SchoolDocument& doc, const ActionArgs& args) {
  auto index = args.integer("index");
  if (!index) return Error{index.error()};
  auto value = args.value("value");
  if (!value) return Error{value.error()};
  return Fn(doc, *index, *value);
}

const Action kActions[] = {
    {"setSchool", fieldOf<setSchoolField>},
    {"setSignature", byIndex<setSignature>},
    {"setDayActive", byIndex<setDayActive>},
    {"setShift", fieldById<setShiftField>},
    {"addShift",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       doc.shifts.edit().push_back(newNightShift(args.ids()));
       return okStatus();
     }},
    {"setRule", fieldOf<setRuleField>},
    {"setSubject", fieldById<setSubjectField>},
    {"addSubject",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       doc.subjects.edit().push_back(newSubject(args.ids()));
       return okStatus();
     }},
    {"setRoom", fieldById<setRoomField>},
    {"addRoom",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       doc.rooms.edit().push_back(newRoom(args.ids()));
       return okStatus();
     }},
    {"deleteSubject", byId<deleteSubject>},
    {"deleteRoom", byId<deleteRoom>},
    {"deleteClass", byId<deleteClass>},
    {"deleteTeacher", byId<deleteTeacher>},
    {"deleteLesson", byId<deleteLesson>},
    {"deletePlanColumn",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto a = args.texts({"id"});
       return a ? deletePlanColumn(doc, a->at(0), args.ids()) : failed(a);
     }},
    {"deletePlanRow",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto a = args.texts({"subjectId"});
       return a ? deletePlanRow(doc, a->at(0), args.ids()) : failed(a);
     }},
    {"deleteShift", byId<deleteShift>},
    {"setPlanCell",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto a = args.texts({"subjectId", "columnId"});
       if (!a) return failed(a);
       auto value = args.value("value");
       return value ? setPlanCell(doc, a->at(0), a->at(1), *value, args.ids()) : failed(value);
     }},
    {"addPlanRow",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto a = args.texts({"subjectId"});
       return a ? addPlanRow(doc, a->at(0)) : failed(a);
     }},
    {"addPlanColumn",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto grade = args.integer("grade");
       if (!grade) return failed(grade);
       auto a = args.texts({"section"});
       return a ? addPlanColumn(doc, *grade, a->at(0), args.ids()) : failed(a);
     }},
    {"setClass", fieldByIdWithIds<editClass>},
    {"addClasses",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto grade = args.integer("grade");
       if (!grade) return failed(grade);
       auto a = args.texts({"label", "section", "shiftId", "gender"});
       if (!a) return failed(a);
       return addClasses(doc, *grade, a->at(0), a->at(1), a->at(2), a->at(3), args.ids());
     }},
    {"setTeacher", fieldById<setTeacherField>},
    {"addTeacher",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       doc.teachers.edit().push_back(newTeacher(args.ids()));
       return okStatus();
     }},
    {"toggleUnavailable",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto a = args.texts({"id"});
       if (!a) return failed(a);
       auto marks = args.textList("marks");
       return marks ? toggleUnavailable(doc, a->at(0), *marks) : failed(marks);
     }},
    {"setLesson", fieldById<setLessonField>},
    {"assignClassTeacher",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto a = args.texts({"classId", "teacherId"});
       return a ? assignClassTeacher(doc, a->at(0), a->at(1)) : failed(a);
     },
     Undo::kAlways},
    {"addExtraLesson",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto a = args.texts({"classId", "subjectId"});
       return a ? addExtraLesson(doc, a->at(0), a->at(1), args.ids()) : failed(a);
     },
     Undo::kAlways},
    {"updateFromPlan",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto message = updateFromPlan(doc, args.ids());
       if (!message) return failed(message);
       args.answer(*message);
       return okStatus();
     },
     Undo::kAlways},
    // Hand edits of the timetable: refused with the editing rule's reason.
    {"movePlacement",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto key = args.text("key");
       auto day = args.integer("day");
       auto period = args.integer("period");
       if (!key) return Error{key.error()};
       if (!day) return Error{day.error()};
       if (!period) return Error{period.error()};
       return moveInTimetable(doc, *key, *day, *period);
     }},
    {"placeBlock",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto lesson = args.text("lessonId");
       auto length = args.integer("length");
       auto day = args.integer("day");
       auto period = args.integer("period");
       if (!lesson) return Error{lesson.error()};
       if (!length) return Error{length.error()};
       if (!day) return Error{day.error()};
       if (!period) return Error{period.error()};
       return placeInTimetable(doc, *lesson, *length, *day, *period);
     }},
    {"removePlacement",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto key = args.text("key");
       return key ? removeFromTimetable(doc, *key) : Status(Error{key.error()});
     }},
    {"toggleLock",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto key = args.text("key");
       return key ? toggleLockInTimetable(doc, *key) : Status(Error{key.error()});
     }},
};

}  // namespace

Result<nlohmann::json> performWithAnswer(DocumentStore& store, std::string_view name,
                                         const nlohmann::json& args, IdGenerator& ids) {
  for (const auto& action : kActions) {
    if (name != action.name) continue;
    ActionArgs actionArgs(name, args, ids);
    const SchoolDocument* current = store.doc();
    if (!current) return Error{"Não há nenhuma escola aberta."};
    // The edit runs on a copy first: one that stores what was already there (a cell left with
    // its value retyped, a code typed in lower case) records no undo step.
    SchoolDocument next = *current;
    if (Status s = action.run(next, actionArgs); !s) return Error{s.error()};
    if (action.undo == Undo::kWhenChanged && next == *current) return actionArgs.answer();
    store.update([&](SchoolDocument& doc) { doc = std::move(next); });
    return actionArgs.answer();
  }
  return Error{"Acção desconhecida: " + std::string(name) + "."};
}

Status perform(DocumentStore& store, std::string_view name, const nlohmann::json& args,
               IdGenerator& ids) {
  auto answer = performWithAnswer(store, name, args, ids);
  return answer ? okStatus() : Status(Error{answer.error()});
}

std::vector<std::string> actionNames() {
  std::vector<std::string> names;
  for (const auto& action : kActions) names.emplace_back(action.name);
  return names;
}

}  // namespace calvara
