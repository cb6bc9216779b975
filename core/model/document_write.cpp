#include <type_traits>

#include "core/model/document_format.h"
#include "core/util/json_text.h"

namespace calvara {

namespace {

// One blank per level, as the file form has always been written.
constexpr int kFileIndent = 1;

template <Described R>
void writeRecord(JsonWriter& w, const R& record);

// One value of a field, by the member's type.
template <class T>
void writeValue(JsonWriter& w, const T& v) {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, int> ||
                std::is_same_v<T, double> || std::is_same_v<T, bool>) {
    w.value(v);
  } else if constexpr (requires { v.has_value(); }) {
    if (v) {
      writeValue(w, *v);
    } else {
      w.null();
    }
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    w.beginArray();
    for (const auto& s : v) w.value(s);
    w.endArray();
  } else if constexpr (std::is_same_v<T, PlanHours>) {
    w.beginObject();
    for (const auto& [column, hours] : v) {
      w.key(column);
      writeValue(w, hours);
    }
    w.endObject();
  } else if constexpr (isCowVector<T>) {
    w.beginArray();
    for (const auto& item : v) writeRecord(w, item);
    w.endArray();
  } else {
    writeRecord(w, v);
  }
}

// The fields of a record in the file's order; an optional that holds nothing is left out where
// the file leaves it out.
template <Described R>
void writeRecord(JsonWriter& w, const R& record) {
  w.beginObject();
  forEachField<R>([&](const auto& f) {
    const auto& value = record.*f.member;
    if constexpr (requires { value.has_value(); }) {
      if (f.rule.inFile == InFile::kOmittedWhenAbsent && !value) return;
    }
    w.key(f.rule.key);
    writeValue(w, value);
  });
  w.endObject();
}

// Roughly the size of the pretty file (generous per record), so the text is allocated once.
size_t expectedSize(const SchoolDocument& doc) {
  size_t bytes = 8192 +
                 400 * (doc.subjects.size() + doc.classes.size() + doc.teachers.size() +
                        doc.rooms.size() + doc.shifts.size() + doc.plan.columns.size()) +
                 280 * (doc.lessons.size() + doc.fixed.size()) +
                 (40 * doc.plan.columns.size() + 80) * doc.plan.rows.size();
  if (doc.timetable) {
    bytes += 160 * doc.timetable->placements.size() + 400 * doc.timetable->unplaced.size();
  }
  return bytes;
}

std::string writeWithIndent(const SchoolDocument& doc, int indent) {
  JsonWriter w(indent);
  w.reserve(expectedSize(doc));
  writeRecord(w, doc);
  return w.take();
}

}  // namespace

std::string writeDocument(const SchoolDocument& doc) { return writeWithIndent(doc, kFileIndent); }

std::string writeDocumentCompact(const SchoolDocument& doc) { return writeWithIndent(doc, 0); }

std::optional<std::string> writeDocumentMember(const SchoolDocument& doc, std::string_view key) {
  std::optional<std::string> text;
  forEachField<SchoolDocument>([&](const auto& f) {
    // The format and the version name the file; the members are its records and lists.
    using T = typename std::remove_cvref_t<decltype(f)>::Type;
    if constexpr (!std::is_same_v<T, std::string> && !std::is_same_v<T, int>) {
      if (f.rule.key != key) return;
      JsonWriter w;
      writeValue(w, doc.*f.member);
      text = w.take();
    }
  });
  return text;
}

}  // namespace calvara
