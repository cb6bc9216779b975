#include "core/model/document_store.h"

namespace calvara {

void DocumentStore::open(SchoolDocument doc, std::optional<std::string> path) {
  current_ = std::make_shared<const SchoolDocument>(std::move(doc));
  dirty_ = !path.has_value();
  path_ = std::move(path);
  past_.clear();
  future_.clear();
  ++revision_;
}

void DocumentStore::close() {
  current_.reset();
  path_.reset();
  dirty_ = false;
  past_.clear();
  future_.clear();
  ++revision_;
}

void DocumentStore::pushPast(Version v) {
  past_.push_back(std::move(v));
  while (past_.size() > kMaxUndo) past_.pop_front();
}

void DocumentStore::update(const std::function<void(SchoolDocument&)>& change) {
  (void)tryUpdate([&](SchoolDocument& d) {
    change(d);
    return okStatus();
  });
}

Status DocumentStore::tryUpdate(const std::function<Status(SchoolDocument&)>& change) {
  if (!current_) return Error{"Não há nenhuma escola aberta."};
  SchoolDocument next = *current_;  // shares every list until the change edits it
  Status status = change(next);
  if (!status) return status;
  pushPast(std::move(current_));
  current_ = std::make_shared<const SchoolDocument>(std::move(next));
  future_.clear();
  dirty_ = true;
  ++revision_;
  return okStatus();
}

bool DocumentStore::undo() {
  if (past_.empty()) return false;
  future_.push_front(std::move(current_));
  current_ = std::move(past_.back());
  past_.pop_back();
  dirty_ = true;
  ++revision_;
  return true;
}

bool DocumentStore::redo() {
  if (future_.empty()) return false;
  pushPast(std::move(current_));
  current_ = std::move(future_.front());
  future_.pop_front();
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
