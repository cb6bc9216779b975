#include "core/model/actions.h"

#include "core/model/cascades.h"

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

const Action kActions[] = {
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
};

}  // namespace

Status perform(DocumentStore& store, std::string_view name, const nlohmann::json& args,
               IdGenerator& ids) {
  for (const auto& action : kActions) {
    if (name != action.name) continue;
    ActionArgs actionArgs(name, args, ids);
    return store.tryUpdate([&](SchoolDocument& doc) { return action.run(doc, actionArgs); });
  }
  return Error{"Acção desconhecida: " + std::string(name) + "."};
}

std::vector<std::string> actionNames() {
  std::vector<std::string> names;
  for (const auto& action : kActions) names.emplace_back(action.name);
  return names;
}

}  // namespace calvara
