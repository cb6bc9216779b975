/*
 * Turns the problem's JSON text into an EngineProblem in two stages. The text is first parsed into
 * a DOM that the caller's keepGoing can interrupt, then one chain of reads copies the members into
 * the structs. The small lambdas share a single MemberReader, whose breach() supplies the detail
 * of the error message. The whole-second time limit is derived last, and a failure at any stage
 * returns an Error, not a partly filled problem.
 */
#include "core/engine_contract/engine_problem.h"

#include <algorithm>
#include <cmath>

#include "core/util/member_reader.h"

namespace calvara {

namespace {

using Json = nlohmann::json;

// The parser's own DOM builder, asking every 65536 keys whether to go on. (nlohmann's callback
// parser could do the asking too, but reads large texts ten times slower.)
class AbandonableDom : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  // Only a reference to the predicate is kept, so the function object must outlive this builder;
  // both stay within one call of readEngineProblem. Without exceptions a syntax error makes the
  // parse return false instead of throwing.
  AbandonableDom(Json& document, const std::function<bool()>& keepGoing)
      : json_sax_dom_parser(document, /*allow_exceptions=*/false), keepGoing_(keepGoing) {}
  // Hides the base class's key() and is still the one called, because sax_parse is a template on
  // the handler's own type.
  bool key(string_t& name) {
    // The low 16 bits are zero at keys 65536, 131072 and so on, so a text with fewer keys is read
    // without asking. An empty function is tested before the call, which would otherwise throw.
    if ((++keys_ & 0xFFFF) == 0 && keepGoing_ && !keepGoing_()) {
      abandoned_ = true;
      return false;
    }
    return json_sax_dom_parser::key(name);
  }
  bool abandoned() const { return abandoned_; }

 private:
  const std::function<bool()>& keepGoing_;
  std::size_t keys_ = 0;
  bool abandoned_ = false;
};

}  // namespace

Result<EngineProblem> readEngineProblem(const std::string& text,
                                        const std::function<bool()>& keepGoing) {
  Json root;
  AbandonableDom dom(root, keepGoing);
  const bool read = Json::sax_parse(text, &dom);
  // Tested before `read`: abandoning also makes sax_parse return false, and the message would then
  // blame the JSON.
  if (dom.abandoned()) return Error{"A leitura do problema foi interrompida."};
  if (!read) return Error{"O ficheiro do problema não é JSON válido."};
  if (!root.is_object()) return Error{"O ficheiro do problema não contém um objecto JSON."};
  MemberReader r;
  EngineProblem p;
  // Each item of the list `key` of `object` as a T, read by `read(item, out)`.
  const auto list = [&r]<class T>(const Json& object, const char* key, std::vector<T>& out,
                                  auto read) {
    // The new element is appended before it is read, so it starts from its struct's defaults. An
    // item that fails stays in `out`, which does no harm because the whole problem is then
    // dropped.
    return r.member(object, key, [&](const Json& v) {
      if (v.is_array()) out.reserve(v.size());
      return r.items(v, [&](const Json& item, size_t) {
        return r.object(item) && read(item, out.emplace_back());
      });
    });
  };
  const auto textAt = [&r](const Json& o, const char* key, std::string& out) {
    return r.member(o, key, [&](const Json& v) { return r.text(v, out); });
  };
  const auto textOrNullAt = [&r](const Json& o, const char* key, std::optional<std::string>& out) {
    return r.member(o, key, [&](const Json& v) { return r.textOrNull(v, out); });
  };
  const auto integerAt = [&r](const Json& o, const char* key, int& out) {
    return r.member(o, key, [&](const Json& v) { return r.integer(v, out); });
  };
  const auto integerOrNullAt = [&r](const Json& o, const char* key, std::optional<int>& out) {
    return r.member(o, key, [&](const Json& v) { return r.integerOrNull(v, out); });
  };
  const auto booleanAt = [&r](const Json& o, const char* key, bool& out) {
    return r.member(o, key, [&](const Json& v) { return r.boolean(v, out); });
  };

  // Shared by "fixed" and "reference", whose entries have the same shape.
  const auto readPeriod = [&](const Json& j, EngineFixed& f) {
    return textAt(j, "lesson", f.lesson) && integerAt(j, "day", f.day) &&
           integerAt(j, "period", f.period);
  };

  // The && chain stops at the first failure, so the key reported follows the order written here,
  // not the order of the text: with "rooms" and "lessons" both missing, the message is about
  // "rooms".
  const bool ok =
      r.member(root, "days", [&](const Json& v) { return r.texts(v, p.days); }) &&
      list(root, "shifts", p.shifts,
           [&](const Json& j, EngineShift& s) {
             return textAt(j, "id", s.id) && textAt(j, "name", s.name) &&
                    list(j, "periods", s.periods, [&](const Json& t, EnginePeriod& period) {
                      return integerAt(t, "start", period.start) && integerAt(t, "end", period.end);
                    });
           }) &&
      list(root, "subjects", p.subjects,
           [&](const Json& j, EngineSubject& s) {
             return textAt(j, "id", s.id) && textAt(j, "name", s.name) &&
                    integerOrNullAt(j, "maxPerDay", s.maxPerDay) &&
                    booleanAt(j, "double", s.isDouble) && textOrNullAt(j, "room", s.room) &&
                    textAt(j, "pref", s.pref);
           }) &&
      list(root, "rooms", p.rooms,
           [&](const Json& j, EngineRoom& room) {
             return textAt(j, "id", room.id) && textAt(j, "name", room.name) &&
                    integerAt(j, "capacity", room.capacity);
           }) &&
      list(root, "classes", p.classes,
           [&](const Json& j, EngineClass& c) {
             return textAt(j, "id", c.id) && textAt(j, "name", c.name) &&
                    textAt(j, "shift", c.shift);
           }) &&
      list(root, "teachers", p.teachers,
           [&](const Json& j, EngineTeacher& t) {
             return textAt(j, "id", t.id) && textAt(j, "name", t.name) &&
                    integerOrNullAt(j, "maxPerWeek", t.maxPerWeek) &&
                    integerOrNullAt(j, "maxPerDay", t.maxPerDay) &&
                    r.member(j, "unavailable", [&](const Json& v) {
                      return r.items(v, [&](const Json& u, size_t) {
                        // [day, shift, period]
                        if (!u.is_array() || u.size() != 3 || !u[1].is_string()) {
                          return r.fail("esperava-se [dia, turno, tempo]");
                        }
                        EngineUnavailable& mark = t.unavailable.emplace_back();
                        mark.shift = u[1].get<std::string>();
                        return r.integer(u[0], mark.day) && r.integer(u[2], mark.period);
                      });
                    });
           }) &&
      list(root, "lessons", p.lessons,
           [&](const Json& j, EngineLesson& l) {
             return textAt(j, "id", l.id) && textAt(j, "class", l.classId) &&
                    textAt(j, "subject", l.subjectId) && textAt(j, "teacher", l.teacherId) &&
                    integerAt(j, "hours", l.hours) && integerOrNullAt(j, "roomHours", l.roomHours);
           }) &&
      list(root, "fixed", p.fixed, readPeriod) &&
      r.member(
          root, "reference",
          [&](const Json& v) {
            // Null leaves the optional unset, as a missing key does (the trailing `true` permits
            // that). An empty list still engages it, so "no reference" and "a reference with no
            // entries" stay distinct.
            if (v.is_null()) return true;
            std::vector<EngineFixed>& out = p.reference.emplace();
            return r.items(v, [&](const Json& item, size_t) {
              return r.object(item) && readPeriod(item, out.emplace_back());
            });
          },
          true) &&
      r.member(root, "settings", [&](const Json& s) {
        EngineSettings& set = p.settings;
        return r.object(s) && integerAt(s, "maxPerDayDefault", set.maxPerDayDefault) &&
               integerAt(s, "teacherMaxPerDay", set.teacherMaxPerDay) &&
               integerAt(s, "teacherMaxPerWeek", set.teacherMaxPerWeek) &&
               integerAt(s, "maxGapConsecutive", set.maxGapConsecutive) &&
               r.member(s, "timeLimit",
                        [&](const Json& v) { return r.number(v, set.timeLimitSeconds); }) &&
               integerAt(s, "seed", set.seed);
      });
  if (!ok) return Error{"O problema tem dados inválidos (" + r.breach() + ")."};
  // Rounding up keeps a small positive limit from becoming zero: 0.5 gives 1 and 30.2 gives 31.
  // The clamp comes before the cast because converting a double outside int's range is undefined;
  // 2e9 still fits.
  p.settings.timeLimit =
      static_cast<int>(std::clamp(std::ceil(p.settings.timeLimitSeconds), -2e9, 2e9));
  return p;
}

}  // namespace calvara
