#include "core/api/queries.h"

#include <array>

#include "core/api/query_table.h"

namespace calvara {

namespace {

using json = nlohmann::json;

// Every domain's list; a name is looked up in them in this order.
const std::array kDomains = {frameQueries,     wizardQueries, pageQueries,  cellQueries,
                             timetableQueries, exportQueries, boardQueries, importQueries};

const QuerySpec* findQuery(std::string_view name) {
  for (auto domain : kDomains) {
    for (const QuerySpec& entry : domain()) {
      if (entry.name == name) return &entry;
    }
  }
  return nullptr;
}

// Looks the query up, reads its arguments and runs it; `answer` picks `run` or `runText`.
template <class T, class Answer>
Result<T> runQuery(const DocumentStore& store, std::string_view name, const json& args,
                   Answer answer) {
  const QuerySpec* entry = findQuery(name);
  if (!entry) return Error{"Consulta desconhecida: " + std::string(name) + "."};
  JsonArgs reader(args, CallKind::kQuery, name, entry->args);
  if (!reader.ok()) return reader.error();
  QueryContext context{store, reader};
  Result<T> out = answer(*entry, context);
  // A problem with an argument outweighs whatever the query made of it.
  if (!reader.ok()) return reader.error();
  return out;
}

}  // namespace

Result<json> query(const DocumentStore& store, std::string_view name, const json& args) {
  return runQuery<json>(store, name, args, [](const QuerySpec& entry, QueryContext& q) {
    if (entry.run) return entry.run(q);
    auto text = entry.runText(q);
    if (!text) return Result<json>(Error{text.error()});
    return Result<json>(json::parse(*text));
  });
}

Result<std::string> queryText(const DocumentStore& store, std::string_view name, const json& args) {
  return runQuery<std::string>(store, name, args, [](const QuerySpec& entry, QueryContext& q) {
    if (entry.runText) return entry.runText(q);
    auto value = entry.run(q);
    if (!value) return Result<std::string>(Error{value.error()});
    return Result<std::string>(value->dump());
  });
}

std::vector<CallInfo> queryCatalogue() {
  std::vector<CallInfo> out;
  for (auto domain : kDomains) {
    for (const QuerySpec& entry : domain()) out.push_back({entry.name, entry.args, entry.answer});
  }
  return out;
}

}  // namespace calvara
