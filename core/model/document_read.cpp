#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>
#include <unordered_map>

#include "core/model/document_format.h"
#include "core/util/json_reader.h"
#include "core/util/text.h"

namespace calvara {

namespace {

using Kind = JsonValue::Kind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Walks the JSON tree while keeping the path for the message of the first breach.
class Reader {
 public:
  const std::string& breach() const { return breach_; }

  bool fail(std::string_view description) {
    breach_ =
        "O ficheiro tem dados inválidos (" + location() + ": " + std::string(description) + ").";
    return false;
  }

  // Keys and list positions of the path, joined by ".".
  std::string location() const {
    std::string text;
    for (const auto& part : path_) {
      if (!text.empty()) text += '.';
      if (part.isIndex)
        text += std::to_string(part.index);
      else
        text += part.key;
    }
    return text;
  }

  // Runs `read` on the member `key` of `obj`, with the key on the path. A missing member fails
  // unless `optional` is set, in which case `read` is not called and the result is true.
  template <class F>
  bool member(const JsonValue& obj, std::string_view key, F&& read, bool optional = false) {
    path_.push_back({key, 0, false});
    const JsonValue* v = obj.find(key);
    bool ok = v ? read(*v) : (optional || fail("campo obrigatório em falta"));
    if (ok) path_.pop_back();
    return ok;
  }

  bool object(const JsonValue& v) {
    return v.kind() == Kind::kObject || fail("esperava-se um objecto");
  }

  // Each item of a list through `read(item, index)`.
  template <class F>
  bool list(const JsonValue& v, F&& read) {
    if (v.kind() != Kind::kArray) return fail("esperava-se uma lista");
    const std::span<const JsonValue> items = v.items();
    for (size_t i = 0; i < items.size(); ++i) {
      path_.push_back({{}, i, true});
      if (!read(items[i], i)) return false;
      path_.pop_back();
    }
    return true;
  }

  void pushPath(std::string_view key) { path_.push_back({key, 0, false}); }
  void popPath() { path_.pop_back(); }

  // Fails at `key` of item `index` of the list being read, which repeats item `firstIndex`.
  bool repeated(size_t index, std::string_view key, size_t firstIndex) {
    const std::string list = location();
    path_.push_back({{}, index, true});
    path_.push_back({key, 0, false});
    return fail("identificador repetido, já usado em " + list + "." + std::to_string(firstIndex));
  }

 private:
  // Keys point into the JSON tree or at literals, both alive while reading; the location text is
  // only made for a breach.
  struct PathPart {
    std::string_view key;
    size_t index;
    bool isIndex;
  };
  std::vector<PathPart> path_;
  std::string breach_;
};

bool isWholeInt(double d) {
  return std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
         d <= std::numeric_limits<int>::max();
}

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
bool takeText(Reader& r, std::string_view text, std::string& out,
              const TextBound& bound = kTextBound) {
  if (longerThan(text, bound.maxChars)) return r.fail(bound.description);
  out = text;
  return true;
}

// Field readers: each checks one value and stores it.
auto text(Reader& r, std::string& out) {
  return [&r, &out](const JsonValue& v) {
    if (v.kind() != Kind::kString) return r.fail("esperava-se um texto");
    return takeText(r, v.text(), out);
  };
}

auto textOrNull(Reader& r, std::optional<std::string>& out, const TextBound& bound = kTextBound) {
  return [&r, &out, &bound](const JsonValue& v) {
    if (v.kind() == Kind::kNull) {
      out.reset();
      return true;
    }
    if (v.kind() != Kind::kString) return r.fail("esperava-se um texto ou null");
    return takeText(r, v.text(), out.emplace(), bound);
  };
}

auto boolean(Reader& r, bool& out) {
  return [&r, &out](const JsonValue& v) {
    if (v.kind() != Kind::kBool) return r.fail("esperava-se verdadeiro ou falso");
    out = v.boolean();
    return true;
  };
}

auto optBoolean(Reader& r, std::optional<bool>& out) {
  return [&r, &out](const JsonValue& v) {
    if (v.kind() != Kind::kBool) return r.fail("esperava-se verdadeiro ou falso");
    out = v.boolean();
    return true;
  };
}

auto number(Reader& r, double& out) {
  return [&r, &out](const JsonValue& v) {
    if (v.kind() != Kind::kNumber || !std::isfinite(v.number()))
      return r.fail("esperava-se um número");
    out = v.number();
    return true;
  };
}

bool readInt(Reader& r, const JsonValue& v, int& out) {
  if (v.kind() != Kind::kNumber || !std::isfinite(v.number()) ||
      v.number() != std::floor(v.number())) {
    return r.fail("esperava-se um número inteiro");
  }
  if (!isWholeInt(v.number())) return r.fail("número inteiro fora do intervalo admitido");
  out = static_cast<int>(v.number());
  return true;
}

auto integer(Reader& r, int& out) {
  return [&r, &out](const JsonValue& v) { return readInt(r, v, out); };
}

auto intBetween(Reader& r, int& out, int low, int high) {
  return [&r, &out, low, high](const JsonValue& v) {
    if (!readInt(r, v, out)) return false;
    if (out < low || out > high) {
      return r.fail("esperava-se um número inteiro de " + std::to_string(low) + " a " +
                    std::to_string(high));
    }
    return true;
  };
}

bool readIntOrNull(Reader& r, const JsonValue& v, std::optional<int>& out) {
  if (v.kind() == Kind::kNull) {
    out.reset();
    return true;
  }
  if (v.kind() != Kind::kNumber || !std::isfinite(v.number()) ||
      v.number() != std::floor(v.number())) {
    return r.fail("esperava-se um número inteiro ou null");
  }
  int value = 0;
  if (!readInt(r, v, value)) return false;
  out = value;
  return true;
}

auto intOrNull(Reader& r, std::optional<int>& out) {
  return [&r, &out](const JsonValue& v) { return readIntOrNull(r, v, out); };
}

auto oneOf(Reader& r, std::string& out, std::initializer_list<std::string_view> allowed,
           std::string_view description) {
  return [&r, &out, allowed, description](const JsonValue& v) {
    if (v.kind() == Kind::kString) {
      for (auto a : allowed) {
        if (v.text() == a) {
          out = v.text();
          return true;
        }
      }
    }
    return r.fail(description);
  };
}

auto textList(Reader& r, std::vector<std::string>& out) {
  return [&r, &out](const JsonValue& v) {
    out.clear();
    return r.list(v, [&](const JsonValue& item, size_t) {
      out.emplace_back();
      return text(r, out.back())(item);
    });
  };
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

// A list of records, each read by `read(reader, json, record)`. Two records with the same
// identity would be one record to every page that picks or edits it, so the second is refused.
template <class T, class F>
auto records(Reader& r, CowVector<T>& out, F read) {
  return [&r, &out, read](const JsonValue& v) {
    std::vector<T> items;
    if (v.kind() == Kind::kArray) items.reserve(v.items().size());
    bool ok = r.list(v, [&](const JsonValue& item, size_t) {
      items.emplace_back();
      return r.object(item) && read(r, item, items.back());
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
  };
}

bool readSchool(Reader& r, const JsonValue& v, SchoolInfo& s) {
  return r.object(v) && r.member(v, "name", text(r, s.name)) &&
         r.member(v, "locality", text(r, s.locality)) &&
         r.member(v, "country", text(r, s.country)) && r.member(v, "year", integer(r, s.year)) &&
         r.member(v, "logo", textOrNull(r, s.logo, kLogoBound)) &&
         r.member(v, "primaryColor", text(r, s.primaryColor)) &&
         r.member(v, "accentColor", text(r, s.accentColor)) &&
         r.member(v, "genderSeparation", boolean(r, s.genderSeparation)) &&
         r.member(v, "genderSeparationFromGrade", integer(r, s.genderSeparationFromGrade)) &&
         r.member(v, "signatures", textList(r, s.signatures));
}

bool readDay(Reader& r, const JsonValue& v, Day& d) {
  return r.member(v, "name", text(r, d.name)) && r.member(v, "active", boolean(r, d.active));
}

bool readShift(Reader& r, const JsonValue& v, Shift& s) {
  return r.member(v, "id", text(r, s.id)) && r.member(v, "name", text(r, s.name)) &&
         r.member(v, "start", text(r, s.start)) &&
         r.member(v, "duration", integer(r, s.duration)) && r.member(v, "gap", integer(r, s.gap)) &&
         r.member(v, "periods", intBetween(r, s.periods, 1, 12)) &&
         r.member(v, "bigBreakAfter", integer(r, s.bigBreakAfter)) &&
         r.member(v, "bigBreakDuration", integer(r, s.bigBreakDuration));
}

bool readRoom(Reader& r, const JsonValue& v, Room& room) {
  return r.member(v, "id", text(r, room.id)) && r.member(v, "name", text(r, room.name)) &&
         r.member(v, "capacity", [&](const JsonValue& c) {
           if (!readInt(r, c, room.capacity)) return false;
           return room.capacity >= 1 ||
                  r.fail("esperava-se um número inteiro igual ou superior a 1");
         });
}

bool readSubject(Reader& r, const JsonValue& v, Subject& s) {
  s.roomHours.reset();
  s.area.clear();
  return r.member(v, "id", text(r, s.id)) && r.member(v, "code", text(r, s.code)) &&
         r.member(v, "name", text(r, s.name)) && r.member(v, "short", text(r, s.shortName)) &&
         r.member(v, "color", text(r, s.color)) &&
         r.member(v, "maxPerDay", intOrNull(r, s.maxPerDay)) &&
         r.member(v, "double", boolean(r, s.doublePeriods)) &&
         r.member(v, "roomId", textOrNull(r, s.roomId)) &&
         r.member(v, "roomHours", intOrNull(r, s.roomHours), true) &&
         r.member(v, "area", text(r, s.area), true) &&
         r.member(v, "pref",
                  oneOf(r, s.pref, {"none", "early", "late"},
                        "esperava-se \"none\", \"early\" ou \"late\"")) &&
         r.member(v, "sameGenderTeacher", boolean(r, s.sameGenderTeacher));
}

bool readPlanColumn(Reader& r, const JsonValue& v, PlanColumn& c) {
  return r.member(v, "id", text(r, c.id)) && r.member(v, "grade", integer(r, c.grade)) &&
         r.member(v, "section", text(r, c.section)) && r.member(v, "source", text(r, c.source));
}

bool readPlanRow(Reader& r, const JsonValue& v, PlanRow& row) {
  return r.member(v, "subjectId", text(r, row.subjectId)) &&
         r.member(v, "hours", [&](const JsonValue& h) {
           if (!r.object(h)) return false;
           std::vector<PlanHours::Entry> entries;
           entries.reserve(h.members().size());
           for (const auto& m : h.members()) {
             std::optional<int> value;
             // A key too long fails at the list of hours, since the location would hold it.
             std::string column;
             if (!takeText(r, m.key, column)) return false;
             r.pushPath(m.key);
             if (!readIntOrNull(r, m.value, value)) return false;
             r.popPath();
             entries.emplace_back(std::move(column), value);
           }
           row.hours = PlanHours(std::move(entries));
           return true;
         });
}

bool readPlan(Reader& r, const JsonValue& v, StudyPlan& p) {
  return r.object(v) && r.member(v, "columns", records(r, p.columns, readPlanColumn)) &&
         r.member(v, "rows", records(r, p.rows, readPlanRow));
}

bool readClass(Reader& r, const JsonValue& v, SchoolClass& c) {
  return r.member(v, "id", text(r, c.id)) && r.member(v, "name", text(r, c.name)) &&
         r.member(v, "grade", intBetween(r, c.grade, 1, 12)) &&
         r.member(v, "section", text(r, c.section)) &&
         r.member(v, "gender",
                  oneOf(r, c.gender, {"M", "F", "X"}, "esperava-se \"M\", \"F\" ou \"X\"")) &&
         r.member(v, "shiftId", text(r, c.shiftId)) && r.member(v, "room", text(r, c.room)) &&
         r.member(v, "directorId", textOrNull(r, c.directorId));
}

bool readTeacher(Reader& r, const JsonValue& v, Teacher& t) {
  return r.member(v, "id", text(r, t.id)) && r.member(v, "code", text(r, t.code)) &&
         r.member(v, "name", text(r, t.name)) &&
         r.member(
             v, "gender",
             oneOf(r, t.gender, {"M", "F", ""}, "esperava-se \"M\", \"F\" ou um texto vazio")) &&
         r.member(v, "phone", text(r, t.phone)) && r.member(v, "subjects", text(r, t.subjects)) &&
         r.member(v, "maxPerWeek", intOrNull(r, t.maxPerWeek)) &&
         r.member(v, "maxPerDay", intOrNull(r, t.maxPerDay)) &&
         r.member(v, "unavailable", textList(r, t.unavailable));
}

bool readLesson(Reader& r, const JsonValue& v, Lesson& l) {
  return r.member(v, "id", text(r, l.id)) && r.member(v, "classId", text(r, l.classId)) &&
         r.member(v, "subjectId", text(r, l.subjectId)) &&
         r.member(v, "teacherId", textOrNull(r, l.teacherId)) &&
         r.member(v, "hoursOverride", intOrNull(r, l.hoursOverride)) &&
         r.member(v, "manual", boolean(r, l.manual));
}

bool readFixed(Reader& r, const JsonValue& v, FixedPlacement& f) {
  return r.member(v, "id", text(r, f.id)) && r.member(v, "lessonId", text(r, f.lessonId)) &&
         r.member(v, "day", integer(r, f.day)) && r.member(v, "period", integer(r, f.period));
}

bool readRules(Reader& r, const JsonValue& v, Rules& rules) {
  return r.object(v) && r.member(v, "maxPerDayDefault", integer(r, rules.maxPerDayDefault)) &&
         r.member(v, "teacherMaxPerDay", integer(r, rules.teacherMaxPerDay)) &&
         r.member(v, "teacherMaxPerWeek", integer(r, rules.teacherMaxPerWeek)) &&
         r.member(v, "maxGapConsecutive", integer(r, rules.maxGapConsecutive)) &&
         r.member(v, "timeLimit", number(r, rules.timeLimit)) &&
         r.member(v, "seed", integer(r, rules.seed));
}

bool readLength(Reader& r, const JsonValue& v, int& length) {
  if (!readInt(r, v, length)) return false;
  return length == 1 || length == 2 || r.fail("esperava-se 1 ou 2");
}

bool readPlacement(Reader& r, const JsonValue& v, Placement& p) {
  return r.member(v, "lessonId", text(r, p.lessonId)) && r.member(v, "day", integer(r, p.day)) &&
         r.member(v, "period", integer(r, p.period)) &&
         r.member(v, "length", [&](const JsonValue& l) { return readLength(r, l, p.length); }) &&
         r.member(v, "locked", boolean(r, p.locked)) &&
         r.member(v, "inRoom", optBoolean(r, p.inRoom), true);
}

bool readUnplaced(Reader& r, const JsonValue& v, UnplacedLesson& u) {
  return r.member(v, "lessonId", text(r, u.lessonId)) &&
         r.member(v, "length", integer(r, u.length)) && r.member(v, "message", text(r, u.message));
}

bool readTimetable(Reader& r, const JsonValue& v, std::optional<Timetable>& out) {
  if (v.kind() == Kind::kNull) {
    out.reset();
    return true;
  }
  if (!r.object(v)) return false;
  Timetable t;
  bool ok = r.member(v, "generatedAt", text(r, t.generatedAt)) &&
            r.member(v, "engine", text(r, t.engine)) &&
            r.member(v, "seconds", number(r, t.seconds)) &&
            r.member(v, "provenMinimum", boolean(r, t.provenMinimum)) &&
            r.member(v, "stoppedByUser", boolean(r, t.stoppedByUser)) &&
            r.member(v, "classGaps", integer(r, t.classGaps), true) &&
            r.member(v, "teacherGaps", intOrNull(r, t.teacherGaps), true) &&
            r.member(v, "teacherGapsLowerBound", intOrNull(r, t.teacherGapsLowerBound), true) &&
            r.member(v, "edited", optBoolean(r, t.edited), true) &&
            r.member(v, "dataSignature", text(r, t.dataSignature)) &&
            r.member(v, "placements", records(r, t.placements, readPlacement)) &&
            r.member(v, "unplaced", records(r, t.unplaced, readUnplaced));
  if (ok) out = std::move(t);
  return ok;
}

bool readDays(Reader& r, const JsonValue& v, CowVector<Day>& days) {
  if (v.kind() == Kind::kArray && v.items().size() != 6) {
    return r.fail("esperava-se uma lista de exactamente 6 dias");
  }
  return records(r, days, readDay)(v);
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
  Reader r;
  bool ok =
      r.member(root, "version", integer(r, doc.version)) &&
      r.member(root, "school", [&](const JsonValue& v) { return readSchool(r, v, doc.school); }) &&
      r.member(root, "days", [&](const JsonValue& v) { return readDays(r, v, doc.days); }) &&
      r.member(root, "shifts", records(r, doc.shifts, readShift)) &&
      r.member(root, "rooms", records(r, doc.rooms, readRoom)) &&
      r.member(root, "subjects", records(r, doc.subjects, readSubject)) &&
      r.member(root, "plan", [&](const JsonValue& v) { return readPlan(r, v, doc.plan); }) &&
      r.member(root, "classes", records(r, doc.classes, readClass)) &&
      r.member(root, "teachers", records(r, doc.teachers, readTeacher)) &&
      r.member(root, "lessons", records(r, doc.lessons, readLesson)) &&
      r.member(root, "fixed", records(r, doc.fixed, readFixed)) &&
      r.member(root, "rules", [&](const JsonValue& v) { return readRules(r, v, doc.rules); }) &&
      r.member(
          root, "timetable", [&](const JsonValue& v) { return readTimetable(r, v, doc.timetable); },
          true);
  if (!ok) return Error{r.breach()};
  return doc;
}

}  // namespace calvara
