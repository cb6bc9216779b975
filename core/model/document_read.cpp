#include <string>
#include <unordered_map>

#include "core/model/document_format.h"
#include "core/util/json_reader.h"
#include "core/util/member_reader.h"
#include "core/util/text.h"

namespace calvara {

namespace {

using Kind = JsonValue::Kind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

template <Described R>
bool readRecord(MemberReader& r, const JsonValue& v, R& out);

// The bound of a text of the file, with what the message says of it.
struct TextBound {
  size_t maxChars;
  const char* description;
};
constexpr TextBound kTextBound{kMaxTextChars,
                               "esperava-se um texto de no máximo 10 000 caracteres"};
constexpr TextBound kLogoBound{kMaxLogoChars, "esperava-se uma imagem de no máximo 6 MB"};

// The one way a text of the file is taken (values and the keys that are kept alike): none is
// longer than its bound.
bool takeText(MemberReader& r, std::string_view text, std::string& out,
              const TextBound& bound = kTextBound) {
  if (longerThan(text, bound.maxChars)) return r.fail(bound.description);
  out = text;
  return true;
}

bool readText(MemberReader& r, const JsonValue& v, std::string& out,
              const TextBound& bound = kTextBound) {
  return r.is(v, Kind::kString) && takeText(r, v.text(), out, bound);
}

// What identifies a record among those of its list: its id, or for a plan row its subject.
// Records without one (placements) may repeat.
template <class T>
constexpr const char* kIdentityKey = nullptr;
template <class T>
requires requires(T t) { t.id; }
constexpr const char* kIdentityKey<T> = "id";
template <>
constexpr const char* kIdentityKey<PlanRow> = "subjectId";

std::string_view identity(const PlanRow& row) { return row.subjectId; }
template <class T>
std::string_view identity(const T& record) {
  return record.id;
}

// A list of records. Two records with the same identity would be one record to every page that
// picks or edits it, so the second is refused.
template <class T>
bool readList(MemberReader& r, const JsonValue& v, const FieldRule& rule, CowVector<T>& out) {
  if (rule.exactly != 0 && v.kind() == Kind::kArray &&
      v.items().size() != static_cast<size_t>(rule.exactly)) {
    return r.fail("esperava-se uma lista de exactamente " + std::to_string(rule.exactly) + " " +
                  std::string(rule.itemsName));
  }
  std::vector<T> items;
  if (v.kind() == Kind::kArray) items.reserve(v.items().size());
  bool ok = r.items(v, [&](const JsonValue& item, size_t) {
    return r.object(item) && readRecord(r, item, items.emplace_back());
  });
  if constexpr (kIdentityKey<T> != nullptr) {
    std::unordered_map<std::string_view, size_t> first;
    first.reserve(items.size());
    for (size_t i = 0; ok && i < items.size(); ++i) {
      const auto [at, added] = first.emplace(identity(items[i]), i);
      if (!added) ok = r.repeated(i, kIdentityKey<T>, at->second);
    }
  }
  if (ok) out = std::move(items);
  return ok;
}

// A plan row's periods by column id, in the file's order.
bool readHours(MemberReader& r, const JsonValue& v, PlanHours& out) {
  if (!r.object(v)) return false;
  std::vector<PlanHours::Entry> entries;
  entries.reserve(v.members().size());
  for (const auto& m : v.members()) {
    std::optional<int> value;
    // A key too long fails at the list of hours, since the location would hold it.
    std::string column;
    if (!takeText(r, m.key, column)) return false;
    r.enter(m.key);
    if (!r.integerOrNull(m.value, value)) return false;
    r.leave();
    entries.emplace_back(std::move(column), value);
  }
  out = PlanHours(std::move(entries));
  return true;
}

// One value of a field, by the member's type and the field's rule.
template <class T>
bool readValue(MemberReader& r, const JsonValue& v, const FieldRule& rule, T& out) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (rule.kind == FieldKind::kChoice) return r.oneOf(v, out, rule.choices, rule.allowEmpty);
    return readText(r, v, out);
  } else if constexpr (std::is_same_v<T, int>) {
    switch (rule.fileRange) {
      case FileRange::kRange:
        return r.integerIn(v, out, rule.min, rule.max);
      case FileRange::kAtLeastMin:
        return r.integerAtLeast(v, out, rule.min);
      case FileRange::kAny:
        break;
    }
    return r.integer(v, out);
  } else if constexpr (std::is_same_v<T, double>) {
    return r.number(v, out);
  } else if constexpr (std::is_same_v<T, bool>) {
    return r.boolean(v, out);
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (v.kind() == Kind::kNull) {
      out.reset();
      return true;
    }
    if (!r.is(v, Kind::kString, true)) return false;
    return takeText(r, v.text(), out.emplace(),
                    rule.kind == FieldKind::kImage ? kLogoBound : kTextBound);
  } else if constexpr (std::is_same_v<T, std::optional<int>>) {
    return r.integerOrNull(v, out);
  } else if constexpr (std::is_same_v<T, std::optional<bool>>) {
    // Present means true or false; "not set" is a missing key.
    bool value = false;
    if (!r.boolean(v, value)) return false;
    out = value;
    return true;
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    out.clear();
    return r.items(
        v, [&](const JsonValue& item, size_t) { return readText(r, item, out.emplace_back()); });
  } else if constexpr (std::is_same_v<T, PlanHours>) {
    return readHours(r, v, out);
  } else if constexpr (isCowVector<T>) {
    return readList(r, v, rule, out);
  } else if constexpr (isOptional<T>) {
    // A record that may be null.
    if (v.kind() == Kind::kNull) {
      out.reset();
      return true;
    }
    typename T::value_type value;
    if (!r.object(v) || !readRecord(r, v, value)) return false;
    out = std::move(value);
    return true;
  } else {
    return r.object(v) && readRecord(r, v, out);
  }
}

// The fields of a record in the file's order; the first breach stops the reading.
template <Described R>
bool readRecord(MemberReader& r, const JsonValue& v, R& out) {
  return allFields<R>([&](const auto& f) {
    return r.member(
        v, f.rule.key,
        [&](const JsonValue& value) { return readValue(r, value, f.rule, out.*f.member); },
        f.rule.inFile != InFile::kRequired);
  });
}

}  // namespace

Result<SchoolDocument> readDocument(std::string_view text) {
  // Some editors begin a UTF-8 file with a byte order mark; it is no part of the JSON text.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  auto parsed = parseJson(text);
  if (!parsed) return Error{std::string(kMessageDamagedFile)};
  const JsonValue& root = parsed->root();
  const JsonValue* format = root.isObject() ? root.find("format") : nullptr;
  if (!format || format->kind() != Kind::kString || format->text() != kDocumentFormat) {
    return Error{std::string(kMessageNotCalvaraFile)};
  }
  const JsonValue* version = root.find("version");
  if (version && version->kind() == Kind::kNumber && version->number() > kDocumentVersion) {
    return Error{std::string(kMessageNewerVersion)};
  }

  SchoolDocument doc;
  MemberReader r;
  if (!readRecord(r, root, doc)) {
    return Error{"O ficheiro tem dados inválidos (" + r.breach() + ")."};
  }
  return doc;
}

}  // namespace calvara
