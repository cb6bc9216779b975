// Embind bindings of the core for the UI. Thin by design: each function adapts JSON text in and
// out and decides nothing. The UI holds one document store here; of each new version it reads
// only the members and views it shows. Every call goes through one catch-all so no exception
// reaches JavaScript.
#include <emscripten/bind.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "core/api/queries.h"
#include "core/model/document_format.h"
#include "core/store/actions.h"
#include "core/store/document_store.h"
#include "core/store/run_snapshots.h"
#include "core/util/ids.h"
#include "core/util/version.h"
#include "core/views/run_panel.h"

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

// Text that is not UTF-8 (a name typed or pasted in a browser can hold half a surrogate pair)
// goes out with U+FFFD in its place: an answer must never fail because of what a school holds.
std::string dumped(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string failure(const std::string& message) {
  return dumped(json{{"ok", false}, {"error", message}});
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

// {"ok":true,"value":…} written around the value's own text: copying a large view into a wrapper
// object first would cost as much as writing it.
std::string successText(const std::string& valueText) {
  return "{\"ok\":true,\"value\":" + valueText + "}";
}
std::string success(const json& value) { return successText(dumped(value)); }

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

// `recovered`: the text of a recovery copy, whose changes are not in the file at `path`.
std::string openText(const std::string& text, const std::string& path, bool recovered) {
  return guarded([&] {
    auto doc = calvara::readDocument(text);
    if (!doc) return failure(doc.error());
    auto file = path.empty() ? std::nullopt : std::optional(path);
    if (recovered) {
      store().openRecovered(std::move(doc).value(), std::move(file));
    } else {
      store().open(std::move(doc).value(), std::move(file));
    }
    return json{{"ok", true}}.dump();
  });
}

std::string storeOpenFile(const std::string& text, const std::string& path) {
  return openText(text, path, false);
}
std::string storeOpenRecovered(const std::string& text, const std::string& path) {
  return openText(text, path, true);
}

void storeClose() { store().close(); }
bool storeUndo() { return store().undo(); }
bool storeRedo() { return store().redo(); }
void storeMarkSaved(const std::string& path) { store().markSaved(path); }

std::string storePerform(const std::string& name, const std::string& argsJson) {
  return guarded([&] {
    auto answer = calvara::performWithAnswer(store(), name, parseArgs(argsJson));
    return answer ? success(*answer) : failure(answer.error());
  });
}

std::string storeState() {
  const DocumentStore& s = store();
  return dumped(json{{"revision", s.revision()},
                     {"open", s.doc() != nullptr},
                     {"path", s.path() ? json(*s.path()) : json(nullptr)},
                     {"dirty", s.dirty()},
                     {"canUndo", s.canUndo()},
                     {"canRedo", s.canRedo()}});
}

// The document as compact JSON ("null" with no document): what the UI reads after each change,
// so no layout is spent on a text only JSON.parse sees.
std::string storeDocument() {
  return guarded(
      [] { return store().doc() ? calvara::writeDocumentCompact(*store().doc()) : "null"; });
}

// One top-level member of the document as compact JSON ("null" with no document or for a key
// that is not a member): what a page reads of a new version.
std::string storeDocumentMember(const std::string& key) {
  return guarded([&] {
    if (!store().doc()) return std::string("null");
    return calvara::writeDocumentMember(*store().doc(), key).value_or("null");
  });
}

// The document in its file form ("null" with no document): what the UI saves.
std::string storeFileText() {
  return guarded([] { return store().doc() ? calvara::writeDocument(*store().doc()) : "null"; });
}

std::string runQuery(const std::string& name, const std::string& argsJson) {
  return guarded([&] {
    auto text = calvara::queryText(store(), name, parseArgs(argsJson));
    return text ? successText(*text) : failure(text.error());
  });
}

// {id, problem}: the run's number and the problem text for run_solver; `mode` is one of
// kRunModeTexts.
std::string storeStartRun(const std::string& mode) {
  return guarded([&] {
    const auto chosen = calvara::valueOf(calvara::kRunModeTexts, mode);
    if (!chosen) return failure("Cálculo desconhecido: " + mode);
    auto run = runs().start(store(), calvara::problemOptions(*chosen));
    if (!run) return failure(run.error());
    return success(json{{"id", run->id}, {"problem", run->problem}});
  });
}

// The notice of run `id` after its result was taken in (and stored when accepted).
std::string storeFinishRun(double id, const std::string& resultText) {
  return guarded([&] {
    const auto notice = runs().finish(store(), static_cast<std::uint64_t>(id), resultText);
    return success(calvara::toJson(notice));
  });
}

// The notice of run `id` whose command failed with `message`.
std::string storeFailRun(double id, const std::string& message) {
  return guarded([&] {
    const auto notice = runs().fail(static_cast<std::uint64_t>(id), message);
    return success(calvara::toJson(notice));
  });
}

}  // namespace

EMSCRIPTEN_BINDINGS(calvara_core) {
  emscripten::function("version", &version);
  emscripten::function("seedIds", &seedIds);
  emscripten::function("storeOpenFile", &storeOpenFile);
  emscripten::function("storeOpenRecovered", &storeOpenRecovered);
  emscripten::function("storeClose", &storeClose);
  emscripten::function("storeUndo", &storeUndo);
  emscripten::function("storeRedo", &storeRedo);
  emscripten::function("storeMarkSaved", &storeMarkSaved);
  emscripten::function("storePerform", &storePerform);
  emscripten::function("storeState", &storeState);
  emscripten::function("storeDocument", &storeDocument);
  emscripten::function("storeDocumentMember", &storeDocumentMember);
  emscripten::function("storeFileText", &storeFileText);
  emscripten::function("query", &runQuery);
  emscripten::function("storeStartRun", &storeStartRun);
  emscripten::function("storeFinishRun", &storeFinishRun);
  emscripten::function("storeFailRun", &storeFailRun);
}
