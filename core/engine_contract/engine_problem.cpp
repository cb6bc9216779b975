#include "core/engine_contract/engine_problem.h"

#include <algorithm>
#include <cmath>

#include "core/engine_contract/json_fields.h"

namespace calvara {

namespace {

using json_fields::FieldReader;
using json_fields::Json;

std::string entry(const char* list, size_t index) {
  return "em \"" + std::string(list) + "\" (entrada " + std::to_string(index + 1) + ")";
}

template <class T, class F>
std::vector<T> readList(FieldReader& r, const Json& root, const char* key, F readOne) {
  std::vector<T> out;
  const Json* items = r.list(root, key, "no problema");
  if (!items) return out;
  out.reserve(items->size());
  for (size_t i = 0; i < items->size() && !r.failed(); ++i) {
    out.push_back(readOne((*items)[i], entry(key, i)));
  }
  return out;
}

// The parser's own DOM builder, asking every 65536 keys whether to go on. (nlohmann's callback
// parser could do the asking too, but reads large texts ten times slower.)
class AbandonableDom : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  AbandonableDom(Json& document, const std::function<bool()>& keepGoing)
      : json_sax_dom_parser(document, /*allow_exceptions=*/false), keepGoing_(keepGoing) {}
  bool key(string_t& name) {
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
  if (dom.abandoned()) return Error{"A leitura do problema foi interrompida."};
  if (!read) return Error{"O ficheiro do problema não é JSON válido."};
  if (!root.is_object()) return Error{"O ficheiro do problema não contém um objecto JSON."};
  FieldReader r;
  EngineProblem p;

  if (const Json* days = r.list(root, "days", "no problema")) {
    for (size_t i = 0; i < days->size(); ++i) {
      if (!(*days)[i].is_string()) {
        r.fail("Os nomes dos dias em \"days\" deviam ser textos.");
        break;
      }
      p.days.push_back((*days)[i].get<std::string>());
    }
  }

  p.shifts = readList<EngineShift>(r, root, "shifts", [&](const Json& j, const std::string& w) {
    EngineShift s;
    s.id = r.text(j, "id", w);
    s.name = r.text(j, "name", w);
    if (const Json* periods = r.list(j, "periods", w)) {
      for (size_t i = 0; i < periods->size(); ++i) {
        std::string pw = w + ", tempo " + std::to_string(i + 1);
        s.periods.push_back(
            {r.integer((*periods)[i], "start", pw), r.integer((*periods)[i], "end", pw)});
      }
    }
    return s;
  });

  p.subjects =
      readList<EngineSubject>(r, root, "subjects", [&](const Json& j, const std::string& w) {
        EngineSubject s;
        s.id = r.text(j, "id", w);
        s.name = r.text(j, "name", w);
        s.maxPerDay = r.optionalInteger(j, "maxPerDay", w);
        s.isDouble = r.boolean(j, "double", w);
        s.room = r.optionalText(j, "room", w);
        s.pref = r.text(j, "pref", w);
        return s;
      });

  p.rooms = readList<EngineRoom>(r, root, "rooms", [&](const Json& j, const std::string& w) {
    return EngineRoom{r.text(j, "id", w), r.text(j, "name", w), r.integer(j, "capacity", w)};
  });

  p.classes = readList<EngineClass>(r, root, "classes", [&](const Json& j, const std::string& w) {
    return EngineClass{r.text(j, "id", w), r.text(j, "name", w), r.text(j, "shift", w)};
  });

  p.teachers =
      readList<EngineTeacher>(r, root, "teachers", [&](const Json& j, const std::string& w) {
        EngineTeacher t;
        t.id = r.text(j, "id", w);
        t.name = r.text(j, "name", w);
        t.maxPerWeek = r.optionalInteger(j, "maxPerWeek", w);
        t.maxPerDay = r.optionalInteger(j, "maxPerDay", w);
        if (const Json* un = r.list(j, "unavailable", w)) {
          for (const Json& u : *un) {
            if (!u.is_array() || u.size() != 3 || !u[1].is_string()) {
              r.fail("Cada indisponibilidade em " + w + " devia ser [dia, turno, tempo].");
              break;
            }
            auto day = r.asInteger(u[0], "unavailable", w);
            auto period = r.asInteger(u[2], "unavailable", w);
            t.unavailable.push_back({day.value_or(0), u[1].get<std::string>(), period.value_or(0)});
          }
        }
        return t;
      });

  p.lessons = readList<EngineLesson>(r, root, "lessons", [&](const Json& j, const std::string& w) {
    EngineLesson l;
    l.id = r.text(j, "id", w);
    l.classId = r.text(j, "class", w);
    l.subjectId = r.text(j, "subject", w);
    l.teacherId = r.text(j, "teacher", w);
    l.hours = r.integer(j, "hours", w);
    l.roomHours = r.optionalInteger(j, "roomHours", w);
    return l;
  });

  auto readPeriod = [&](const Json& j, const std::string& w) {
    return EngineFixed{r.text(j, "lesson", w), r.integer(j, "day", w), r.integer(j, "period", w)};
  };
  p.fixed = readList<EngineFixed>(r, root, "fixed", readPeriod);

  if (const Json* s = r.member(root, "settings", "no problema")) {
    const std::string w = "\"settings\"";
    p.settings.maxPerDayDefault = r.integer(*s, "maxPerDayDefault", w);
    p.settings.teacherMaxPerDay = r.integer(*s, "teacherMaxPerDay", w);
    p.settings.teacherMaxPerWeek = r.integer(*s, "teacherMaxPerWeek", w);
    p.settings.maxGapConsecutive = r.integer(*s, "maxGapConsecutive", w);
    p.settings.timeLimitSeconds = r.number(*s, "timeLimit", w);
    p.settings.timeLimit =
        static_cast<int>(std::clamp(std::ceil(p.settings.timeLimitSeconds), -2e9, 2e9));
    p.settings.seed = r.integer(*s, "seed", w);
  }

  if (auto it = root.find("reference"); it != root.end() && !it->is_null()) {
    p.reference = readList<EngineFixed>(r, root, "reference", readPeriod);
  }

  if (r.failed()) return Error{r.error()};
  return p;
}

}  // namespace calvara
