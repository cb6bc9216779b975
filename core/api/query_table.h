// How the query table is laid out: each domain lists its queries in its own file
// (frame_queries.cpp, wizard_queries.cpp, …) and queries.cpp joins the lists. A new domain adds
// its file and one line to the list of domains there.
#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/document_store.h"
#include "core/util/json_args.h"
#include "core/util/result.h"

namespace calvara {

// What a query sees: the store and its arguments. The query reads every argument it needs, and
// the open document when it needs one, then asks ok() once before it answers.
struct QueryContext {
  const DocumentStore& store;
  JsonArgs& args;

  // The open document; without one, the query fails with kNoOpenSchool.
  const SchoolDocument* doc() const {
    if (!store.doc()) args.fail(kNoOpenSchool);
    return store.doc();
  }
  // The stored timetable's placements; none without a document or a timetable.
  std::span<const Placement> placements() const {
    const SchoolDocument* d = store.doc();
    if (!d || !d->timetable) return {};
    return d->timetable->placements.get();
  }
  bool ok() const { return args.ok(); }
  Error error() const { return args.error(); }
};

// A query declares its arguments and the TypeScript type of its answer (what the UI's catalogue
// says), and answers with a JSON value (`run`) or with JSON text (`runText`, for large views
// written without a JSON tree in between), never both.
struct QuerySpec {
  std::string_view name;
  std::vector<ArgSpec> args;
  std::string_view answer;
  Result<nlohmann::json> (*run)(QueryContext&) = nullptr;
  Result<std::string> (*runText)(QueryContext&) = nullptr;
};

// Queries that take the id of one record of the open document and answer with a text.
template <Result<std::string> (*Fn)(const SchoolDocument&, std::string_view)>
Result<nlohmann::json> textById(QueryContext& q) {
  const SchoolDocument* doc = q.doc();
  const std::string id = q.args.text("id");
  if (!q.ok()) return q.error();
  auto text = Fn(*doc, id);
  return text ? Result<nlohmann::json>(nlohmann::json(*text)) : Error{text.error()};
}

// Queries that answer from the open document alone.
template <nlohmann::json (*Fn)(const SchoolDocument&)>
Result<nlohmann::json> ofDocument(QueryContext& q) {
  const SchoolDocument* doc = q.doc();
  if (!q.ok()) return q.error();
  return Fn(*doc);
}

// The domains: the frame (file names, recent files, header texts, the navigation's data check),
// the new-school wizard, the data pages, the editing cells, the engine run and the timetable, and
// the rooms, substitutes and sheets of the board and the printing page, the board's tabs, and
// the dialog "Importar…".
std::span<const QuerySpec> frameQueries();
std::span<const QuerySpec> wizardQueries();
std::span<const QuerySpec> pageQueries();
std::span<const QuerySpec> cellQueries();
std::span<const QuerySpec> timetableQueries();
std::span<const QuerySpec> exportQueries();
std::span<const QuerySpec> boardQueries();
std::span<const QuerySpec> importQueries();

}  // namespace calvara
