/*
 * Holds the open document as a line of immutable versions. An edit copies the current version,
 * changes the copy and swaps it in, while undo and redo move whole versions between two deques
 * without rebuilding them. Beside each deque of versions runs one of their numbers, and both must
 * be pushed, popped and cleared together so that a version keeps its number.
 */
#include "core/store/document_store.h"

namespace calvara {

void DocumentStore::open(SchoolDocument doc, std::optional<std::string> path) {
  current_ = std::make_shared<const SchoolDocument>(std::move(doc));
  // lastNumber_ survives close(), so a school opened later never repeats a number a page may have
  // kept.
  currentNumber_ = ++lastNumber_;
  dirty_ = !path.has_value();
  path_ = std::move(path);
  past_.clear();
  future_.clear();
  pastNumbers_.clear();
  futureNumbers_.clear();
  ++revision_;
}

void DocumentStore::openRecovered(SchoolDocument doc, std::optional<std::string> path) {
  open(std::move(doc), std::move(path));
  dirty_ = true;
}

void DocumentStore::close() {
  current_.reset();
  currentNumber_ = 0;
  path_.reset();
  dirty_ = false;
  past_.clear();
  future_.clear();
  pastNumbers_.clear();
  futureNumbers_.clear();
  ++revision_;
}

void DocumentStore::pushPast(Version v, std::uint64_t number) {
  past_.push_back(std::move(v));
  pastNumbers_.push_back(number);
  // Once 100 versions are kept, the 101st push drops the front one, the oldest, with its number.
  while (past_.size() > kMaxUndo) {
    past_.pop_front();
    pastNumbers_.pop_front();
  }
}

void DocumentStore::update(const std::function<void(SchoolDocument&)>& change) {
  (void)tryUpdate([&](SchoolDocument& d) {
    change(d);
    return okStatus();
  });
}

Status DocumentStore::tryUpdate(const std::function<Status(SchoolDocument&)>& change) {
  if (!current_) return Error{kNoOpenSchool};
  SchoolDocument next = *current_;  // shares every list until the change edits it
  Status status = change(next);
  if (!status) return status;
  // A failed change has already returned, with the version, histories and dirty flag untouched.
  pushPast(std::move(current_), currentNumber_);
  current_ = std::make_shared<const SchoolDocument>(std::move(next));
  currentNumber_ = ++lastNumber_;
  future_.clear();
  futureNumbers_.clear();
  dirty_ = true;
  ++revision_;
  return okStatus();
}

bool DocumentStore::undo() {
  if (past_.empty()) return false;
  // The nearest redo step stays at the front, the nearest undo step at the back.
  future_.push_front(std::move(current_));
  futureNumbers_.push_front(currentNumber_);
  current_ = std::move(past_.back());
  currentNumber_ = pastNumbers_.back();
  past_.pop_back();
  pastNumbers_.pop_back();
  dirty_ = true;
  ++revision_;
  return true;
}

bool DocumentStore::redo() {
  if (future_.empty()) return false;
  pushPast(std::move(current_), currentNumber_);
  current_ = std::move(future_.front());
  currentNumber_ = futureNumbers_.front();
  future_.pop_front();
  futureNumbers_.pop_front();
  dirty_ = true;
  ++revision_;
  return true;
}

void DocumentStore::markSaved(std::string path) {
  path_ = std::move(path);
  dirty_ = false;
  ++revision_;
}

}  // namespace calvara
