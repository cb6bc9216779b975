// The one holder of the open school: the current document, its file path, whether it has
// unsaved changes, and the undo and redo histories. Every change goes through update(), which
// makes the change on a copy and keeps the previous version for undo.
//
// Versions are immutable once stored (shared_ptr<const>). Copying a document shares its record
// lists (CowVector), so a kept version costs only the lists its successor changed.
//
//   DocumentStore store;
//   store.open(readDocument(text).value(), "/escolas/escola.horario");  // clean
//   store.update([](SchoolDocument& d) { d.school.name = "Nova"; });     // dirty, undoable
//   store.undo();                                                         // back, still dirty
//   store.markSaved("/escolas/escola.horario");                           // clean again
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/model/document.h"
#include "core/util/result.h"

namespace calvara {

// Why an edit or a question about the open school cannot be answered.
inline constexpr char kNoOpenSchool[] = "Não há nenhuma escola aberta.";

class DocumentStore {
 public:
  using Version = std::shared_ptr<const SchoolDocument>;

  static constexpr size_t kMaxUndo = 100;

  // Makes `doc` current; dirty exactly when there is no path (a new school). Histories emptied.
  void open(SchoolDocument doc, std::optional<std::string> path);
  // As open, but dirty: a school recovered after the program was ended holds changes its file
  // does not.
  void openRecovered(SchoolDocument doc, std::optional<std::string> path);
  // No document, no path, clean, histories emptied.
  void close();
  // Applies `change` to a copy of the current document and makes it current; the previous
  // version goes to the undo history (the oldest beyond 100 is dropped), redo is emptied and the
  // store is dirty. Every call counts as a change. Does nothing without a document.
  void update(const std::function<void(SchoolDocument&)>& change);
  // As update, but when `change` fails nothing is recorded and its error is returned. Without a
  // document it fails with a message.
  Status tryUpdate(const std::function<Status(SchoolDocument&)>& change);
  // Step back or forward in the histories; both set dirty. False when there is nothing to do.
  bool undo();
  bool redo();
  // After a successful write to `path`.
  void markSaved(std::string path);

  const SchoolDocument* doc() const { return current_.get(); }
  const Version& current() const { return current_; }
  const std::optional<std::string>& path() const { return path_; }
  bool dirty() const { return dirty_; }
  const std::deque<Version>& past() const { return past_; }
  const std::deque<Version>& future() const { return future_; }
  bool canUndo() const { return !past_.empty(); }
  bool canRedo() const { return !future_.empty(); }

  // Grows with every operation that changes anything above (document, path, dirty flag or
  // histories): a user interface refreshes what it shows when it differs from what it last saw.
  std::uint64_t revision() const { return revision_; }
  // The number of the current document version (0 without a document). Every version made by
  // open or update gets a new number and keeps it through undo and redo, so the user interface
  // reads the JSON of each version once and may keep it by number.
  std::uint64_t versionNumber() const { return currentNumber_; }

 private:
  void pushPast(Version v, std::uint64_t number);

  Version current_;
  std::uint64_t currentNumber_ = 0;
  std::uint64_t lastNumber_ = 0;
  std::deque<std::uint64_t> pastNumbers_;
  std::deque<std::uint64_t> futureNumbers_;
  std::optional<std::string> path_;
  bool dirty_ = false;
  std::deque<Version> past_;
  std::deque<Version> future_;
  std::uint64_t revision_ = 0;
};

}  // namespace calvara
