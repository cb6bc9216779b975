// Embind bindings of the core for the UI. Thin by design: each function adapts JSON text in and
// out and decides nothing. The UI holds one document store here; it reads the document again
// only when the store's revision moved. Every call goes through one catch-all so no exception
// reaches JavaScript.
#include <emscripten/bind.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "core/api/queries.h"
#include "core/api/run_panel.h"
#include "core/model/actions.h"
#include "core/model/document_format.h"
#include "core/model/document_store.h"
#include "core/util/ids.h"
#include "core/version.h"

namespace {

using calvara::DocumentStore;
using nlohmann::json;

DocumentStore& store() {
  static DocumentStore instance;
  return instance;
}

// The engine runs under way, each with the document version it started from.
calvara::RunSnapshots& runs() {
  static calvara::RunSnapshots instance;
  return instance;
}

std::string failure(const std::string& message) {
  return json{{"ok", false}, {"error", message}}.dump();
}

template <class F>
std::string guarded(F&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& e) {
    return failure(std::string("Erro interno do núcleo: ") + e.what());
  } catch (...) {
    return failure("Erro interno do núcleo.");
  }
}

std::string fromStatus(const calvara::Status& status) {
  return status ? json{{"ok", true}}.dump() : failure(status.error());
}

json parseArgs(const std::string& argsJson) {
  return argsJson.empty() ? json::object() : json::parse(argsJson);
}

std::string version() { return calvara::coreVersion(); }

// Ids of new records come from the browser's crypto, handed in at start.
void seedIds(const std::string& seedJson) {
  const json seed = json::parse(seedJson, nullptr, false);
  if (!seed.is_array() || seed.size() != 8) return;
  std::array<std::uint32_t, 8> words{};
  for (std::size_t i = 0; i < 8; ++i) words[i] = seed[i].get<std::uint32_t>();
  static_cast<calvara::RandomIdGenerator&>(calvara::defaultIdGenerator()).reseed(words);
}

std::string storeOpenFile(const std::string& text, const std::string& path) {
  return guarded([&] {
    auto doc = calvara::readDocument(text);
    if (!doc) return failure(doc.error());
    store().open(std::move(doc).value(), path.empty() ? std::nullopt : std::optional(path));
    return json{{"ok", true}}.dump();
  });
}

void storeClose() { store().close(); }
bool storeUndo() { return store().undo(); }
bool storeRedo() { return store().redo(); }
void storeMarkSaved(const std::string& path) { store().markSaved(path); }

std::string storePerform(const std::string& name, const std::string& argsJson) {
  return guarded([&] {
    auto answer = calvara::performWithAnswer(store(), name, parseArgs(argsJson));
    return answer ? json{{"ok", true}, {"value", *answer}}.dump() : failure(answer.error());
  });
}

std::string storeState() {
  const DocumentStore& s = store();
  return json{{"revision", s.revision()},
              {"open", s.doc() != nullptr},
              {"path", s.path() ? json(*s.path()) : json(nullptr)},
              {"dirty", s.dirty()},
              {"canUndo", s.canUndo()},
              {"canRedo", s.canRedo()}}
      .dump();
}

// The document in its file form ("null" with no document): what the UI shows and what it saves.
std::string storeDocument() {
  return guarded([] { return store().doc() ? calvara::writeDocument(*store().doc()) : "null"; });
}

std::string runQuery(const std::string& name, const std::string& argsJson) {
  return guarded([&] {
    auto value = calvara::query(store(), name, parseArgs(argsJson));
    return value ? json{{"ok", true}, {"value", *value}}.dump() : failure(value.error());
  });
}

// {id, problem}: the run's number and the problem text for run_solver.
std::string storeStartRun(bool keepLocked) {
  return guarded([&] {
    auto run = runs().start(store(), keepLocked);
    if (!run) return failure(run.error());
    return json{{"ok", true}, {"value", {{"id", run->id}, {"problem", run->problem}}}}.dump();
  });
}

// The notice of run `id` after its result was taken in (and stored when accepted).
std::string storeFinishRun(double id, const std::string& resultText) {
  return guarded([&] {
    const auto notice = runs().finish(store(), static_cast<std::uint64_t>(id), resultText);
    return json{{"ok", true}, {"value", calvara::toJson(notice)}}.dump();
  });
}

// The notice of run `id` whose command failed with `message`.
std::string storeFailRun(double id, const std::string& message) {
  return guarded([&] {
    const auto notice = runs().fail(static_cast<std::uint64_t>(id), message);
    return json{{"ok", true}, {"value", calvara::toJson(notice)}}.dump();
  });
}

}  // namespace

EMSCRIPTEN_BINDINGS(calvara_core) {
  emscripten::function("version", &version);
  emscripten::function("seedIds", &seedIds);
  emscripten::function("storeOpenFile", &storeOpenFile);
  emscripten::function("storeClose", &storeClose);
  emscripten::function("storeUndo", &storeUndo);
  emscripten::function("storeRedo", &storeRedo);
  emscripten::function("storeMarkSaved", &storeMarkSaved);
  emscripten::function("storePerform", &storePerform);
  emscripten::function("storeState", &storeState);
  emscripten::function("storeDocument", &storeDocument);
  emscripten::function("query", &runQuery);
  emscripten::function("storeStartRun", &storeStartRun);
  emscripten::function("storeFinishRun", &storeFinishRun);
  emscripten::function("storeFailRun", &storeFailRun);
}
