#include "core/model/actions.h"

#include "core/model/cascades.h"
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

  IdGenerator& ids() const { return ids_; }

 private:
  std::string_view action_;
  const nlohmann::json& args_;
  IdGenerator& ids_;
};

using ActionFn = Status (*)(SchoolDocument&, const ActionArgs&);

struct Action {
  const char* name;
  ActionFn run;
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
       auto id = args.text("id");
       if (!id) return Error{id.error()};
       return deletePlanColumn(doc, *id, args.ids());
     }},
    {"deletePlanRow",
     [](SchoolDocument& doc, const ActionArgs& args) -> Status {
       auto subjectId = args.text("subjectId");
       if (!subjectId) return Error{subjectId.error()};
       return deletePlanRow(doc, *subjectId, args.ids());
     }},
    {"deleteShift", byId<deleteShift>},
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

Status perform(DocumentStore& store, std::string_view name, const nlohmann::json& args,
               IdGenerator& ids) {
  for (const auto& action : kActions) {
    if (name != action.name) continue;
    ActionArgs actionArgs(name, args, ids);
    const SchoolDocument* current = store.doc();
    if (!current) return Error{"Não há nenhuma escola aberta."};
    // The edit runs on a copy first: one that stores what was already there (a cell left with
    // its value retyped, a code typed in lower case) records no undo step.
    SchoolDocument next = *current;
    if (Status s = action.run(next, actionArgs); !s) return s;
    if (next == *current) return okStatus();
    store.update([&](SchoolDocument& doc) { doc = std::move(next); });
    return okStatus();
  }
  return Error{"Acção desconhecida: " + std::string(name) + "."};
}

std::vector<std::string> actionNames() {
  std::vector<std::string> names;
  for (const auto& action : kActions) names.emplace_back(action.name);
  return names;
}

}  // namespace calvara
