#include "core/engine_contract/engine_result.h"

#include "core/engine_contract/json_fields.h"
#include "core/util/json_text.h"

namespace calvara {

namespace {

using json_fields::FieldReader;
using json_fields::Json;

// Counts the entries of the root object's block lists while the text is read, and stops the
// reading when one holds too many.
class BlockCounter : public nlohmann::json_sax<Json> {
 public:
  explicit BlockCounter(std::size_t maxBlocks) : maxBlocks_(maxBlocks) {}

  // The list found too long ("placements" or "unplaced"), or empty.
  const std::string& overfull() const { return overfull_; }

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(); }
  bool start_array(std::size_t) override {
    if (depth_ == 1 && (key_ == "placements" || key_ == "unplaced")) {
      counted_ = key_;
      count_ = 0;
    }
    return open();
  }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& key) override {
    if (depth_ == 1) key_ = key;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // An entry of the list being counted starts with its first value at depth 2.
  bool value() {
    if (depth_ == 2 && !counted_.empty() && ++count_ > maxBlocks_) {
      overfull_ = counted_;
      return false;
    }
    return true;
  }
  bool open() {
    if (!value()) return false;
    ++depth_;
    return true;
  }
  bool close() {
    if (--depth_ == 1) counted_.clear();
    return true;
  }

  std::size_t maxBlocks_;
  std::size_t depth_ = 0;
  std::string key_;
  std::string counted_;
  std::size_t count_ = 0;
  std::string overfull_;
};

bool trueLike(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_string()) return !v.get<std::string>().empty();
  if (v.is_array() || v.is_object()) return true;
  return false;  // null
}

}  // namespace

// Written as a stream: a result of hundreds of thousands of placements is out in a fraction of
// the time a document tree takes to build.
void writeEngineResult(const EngineResult& result,
                       const std::function<void(std::string_view)>& sink) {
  constexpr size_t kPiece = 1 << 20;
  JsonWriter w;
  w.reserve(kPiece + 64 * 1024);
  auto field = [&](const char* key, const auto& value) {
    w.key(key);
    w.value(value);
  };
  auto optional = [&](const char* key, const auto& value) {
    if (value) field(key, *value);
  };
  // A list of objects, each written by `fields`.
  auto list = [&](const char* key, const auto& items, auto fields) {
    w.key(key);
    w.beginArray();
    for (const auto& item : items) {
      w.beginObject();
      fields(item);
      w.endObject();
      if (w.text().size() >= kPiece) w.drain(sink);
    }
    w.endArray();
  };
  w.beginObject();
  field("status", result.status);
  list("issues", result.issues, [&](const EngineIssue& i) {
    field("level", i.level);
    field("message", i.message);
  });
  if (result.stats) {
    const EngineStats& s = *result.stats;
    w.key("stats");
    w.beginObject();
    optional("engine", s.engine);
    optional("seconds", s.seconds);
    optional("minimum_unplaced_proven", s.minimumUnplacedProven);
    optional("stopped_by_user", s.stoppedByUser);
    optional("class_gaps", s.classGaps);
    optional("teacher_gaps", s.teacherGaps);
    optional("teacher_gaps_lower_bound", s.teacherGapsLowerBound);
    optional("teacher_gaps_proven", s.teacherGapsProven);
    optional("moved", s.moved);
    optional("moves_lower_bound", s.movesLowerBound);
    optional("moves_proven", s.movesProven);
    w.endObject();
  }
  list("placements", result.placements, [&](const EnginePlacement& p) {
    field("lesson", p.lesson);
    field("day", p.day);
    field("period", p.period);
    field("length", p.length);
    field("fixed", p.fixed);
    optional("room", p.room);
  });
  list("unplaced", result.unplaced, [&](const EngineUnplaced& u) {
    field("lesson", u.lesson);
    field("length", u.length);
    field("message", u.message);
  });
  w.endObject();
  w.drain(sink);
}

std::string writeEngineResult(const EngineResult& result) {
  std::string text;
  writeEngineResult(result, [&](std::string_view piece) { text.append(piece); });
  return text;
}

Status checkResultSize(std::string_view text, std::size_t maxBlocks) {
  BlockCounter counter(maxBlocks);
  Json::sax_parse(text, &counter);
  if (counter.overfull().empty()) return okStatus();
  const std::string most = std::to_string(maxBlocks);
  if (counter.overfull() == "placements") {
    return Error{
        "O resultado do motor tem mais blocos colocados do que as aulas do problema "
        "podem ter (no máximo " +
        most + ")."};
  }
  return Error{
      "O resultado do motor dá por colocar mais blocos do que as aulas do problema "
      "podem ter (no máximo " +
      most + ")."};
}

Result<EngineResult> readEngineResult(const std::string& text) {
  Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return Error{"O resultado do motor não é JSON válido."};
  if (!root.is_object()) return Error{"O resultado do motor não contém um objecto JSON."};
  FieldReader r;
  EngineResult res;
  res.status = r.text(root, "status", "no resultado");

  auto listOrEmpty = [&](const char* key) -> const Json* {
    auto it = root.find(key);
    if (it == root.end() || it->is_null()) return nullptr;
    return r.list(root, key, "no resultado");
  };

  if (const Json* issues = listOrEmpty("issues")) {
    for (size_t i = 0; i < issues->size(); ++i) {
      std::string w = "em \"issues\" (entrada " + std::to_string(i + 1) + ")";
      res.issues.push_back({r.text((*issues)[i], "level", w), r.text((*issues)[i], "message", w)});
    }
  }

  auto st = root.find("stats");
  if (st != root.end() && !st->is_null()) {
    if (!st->is_object()) {
      r.fail("O campo \"stats\" do resultado devia ser um objecto.");
    } else {
      EngineStats s;
      const std::string w = "em \"stats\"";
      if (st->contains("engine")) s.engine = r.text(*st, "engine", w);
      if (st->contains("seconds")) {
        const Json& v = (*st)["seconds"];
        if (v.is_number())
          s.seconds = v.get<double>();
        else
          r.fail("O campo \"seconds\" em \"stats\" devia ser um número.");
      }
      if (st->contains("minimum_unplaced_proven"))
        s.minimumUnplacedProven = r.boolean(*st, "minimum_unplaced_proven", w);
      if (st->contains("stopped_by_user")) s.stoppedByUser = r.boolean(*st, "stopped_by_user", w);
      if (st->contains("class_gaps")) s.classGaps = r.integer(*st, "class_gaps", w);
      if (st->contains("teacher_gaps")) s.teacherGaps = r.integer(*st, "teacher_gaps", w);
      if (st->contains("teacher_gaps_lower_bound"))
        s.teacherGapsLowerBound = r.integer(*st, "teacher_gaps_lower_bound", w);
      if (st->contains("teacher_gaps_proven"))
        s.teacherGapsProven = r.boolean(*st, "teacher_gaps_proven", w);
      if (st->contains("moved")) s.moved = r.integer(*st, "moved", w);
      if (st->contains("moves_lower_bound"))
        s.movesLowerBound = r.integer(*st, "moves_lower_bound", w);
      if (st->contains("moves_proven")) s.movesProven = r.boolean(*st, "moves_proven", w);
      res.stats = s;
    }
  }

  if (const Json* placements = listOrEmpty("placements")) {
    for (size_t i = 0; i < placements->size(); ++i) {
      const Json& j = (*placements)[i];
      std::string w = "em \"placements\" (entrada " + std::to_string(i + 1) + ")";
      EnginePlacement p;
      p.lesson = r.text(j, "lesson", w);
      p.day = r.integer(j, "day", w);
      p.period = r.integer(j, "period", w);
      p.length = r.integer(j, "length", w);
      if (j.is_object() && j.contains("fixed") && !j["fixed"].is_null())
        p.fixed = r.boolean(j, "fixed", w);
      if (j.is_object() && j.contains("room")) p.room = trueLike(j["room"]);
      res.placements.push_back(std::move(p));
    }
  }

  if (const Json* unplaced = listOrEmpty("unplaced")) {
    for (size_t i = 0; i < unplaced->size(); ++i) {
      const Json& j = (*unplaced)[i];
      std::string w = "em \"unplaced\" (entrada " + std::to_string(i + 1) + ")";
      res.unplaced.push_back(
          {r.text(j, "lesson", w), r.integer(j, "length", w), r.text(j, "message", w)});
    }
  }

  if (r.failed()) return Error{r.error()};
  return res;
}

}  // namespace calvara
