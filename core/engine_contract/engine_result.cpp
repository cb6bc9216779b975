/*
 * Writes an EngineResult as JSON, reads one back, and can check the length of its block lists
 * beforehand. The writer hands its text to a sink piece by piece, and the string overload merely
 * joins those pieces. The reader builds a full DOM and copies it out through one MemberReader.
 * checkResultSize is a separate pass that builds no DOM; readEngineResult does not call it, so a
 * caller wanting the limit must run it first.
 */
#include "core/engine_contract/engine_result.h"

#include <type_traits>

#include "core/util/json_text.h"
#include "core/util/member_reader.h"

namespace calvara {

namespace {

using Json = nlohmann::json;

// Counts the entries of the root object's block lists while the text is read, and stops the
// reading when one holds too many.
class BlockCounter : public nlohmann::json_sax<Json> {
 public:
  explicit BlockCounter(std::size_t maxBlocks) : maxBlocks_(maxBlocks) {}

  // The list found too long ("placements" or "unplaced"), or empty.
  const std::string& overfull() const { return overfull_; }

  // Scalars are counted like objects, so a list such as [1, 2, 3] has three entries even though
  // none could be read as a block.
  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(); }
  bool start_array(std::size_t) override {
    // The array is not open yet, so depth 1 means it is a direct member of the root. A root that
    // is itself an array leaves key_ empty and nothing is counted.
    if (depth_ == 1 && (key_ == "placements" || key_ == "unplaced")) {
      counted_ = key_;
      count_ = 0;
    }
    return open();
  }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& key) override {
    // Keys inside entries are ignored; otherwise a nested "placements" could be taken for the
    // root's list.
    if (depth_ == 1) key_ = key;
    return true;
  }
  // Returning false ends the parse with overfull_ still empty, which is how malformed text gets
  // through checkResultSize.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // An entry of the list being counted starts with its first value at depth 2.
  bool value() {
    // With maxBlocks_ 2, the second entry passes (2 > 2 is false) and the third stops the parse.
    // Fields within an entry are at depth 3 and do not count.
    if (depth_ == 2 && !counted_.empty() && ++count_ > maxBlocks_) {
      overfull_ = counted_;
      return false;
    }
    return true;
  }
  bool open() {
    // Counted before the depth grows, so a container belongs to its parent's level. The other way
    // round, an object entry would be seen at depth 3 and missed.
    if (!value()) return false;
    ++depth_;
    return true;
  }
  bool close() {
    // Closing an entry goes from 3 to 2 and keeps the count running; closing the list goes from 2
    // to 1 and ends it, so a later "issues" list is not counted.
    if (--depth_ == 1) counted_.clear();
    return true;
  }

  std::size_t maxBlocks_;
  // Containers now open: 1 inside the root, 2 inside one of its lists, 3 inside an entry.
  std::size_t depth_ = 0;
  std::string key_;
  // Empty while no block list is open.
  std::string counted_;
  std::size_t count_ = 0;
  std::string overfull_;
};

// Follows JavaScript's truthiness: 0 and "" are false, but "0", [] and {} are true.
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
  // The size is checked after each list item, so the text passes kPiece by about one item; the
  // extra 64 KiB absorbs that without a reallocation.
  w.reserve(kPiece + 64 * 1024);
  auto field = [&](const char* key, const auto& value) {
    w.key(key);
    w.value(value);
  };
  auto optional = [&](const char* key, const auto& value) {
    // Tests whether the value is present, not what it is: a gap count of 0 or a false flag is
    // still written.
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
      // Pieces are cut between items, so one alone is not valid JSON; the sink must join them in
      // the order they arrive.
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
  // Hands over what is left since the last full piece; a small result goes out here in one go.
  w.drain(sink);
}

std::string writeEngineResult(const EngineResult& result) {
  std::string text;
  // The view is copied at once, so it need not stay valid after the sink returns.
  writeEngineResult(result, [&](std::string_view piece) { text.append(piece); });
  return text;
}

Status checkResultSize(std::string_view text, std::size_t maxBlocks) {
  BlockCounter counter(maxBlocks);
  // The return value is ignored because it is false both for malformed text and for a list that is
  // too long; only overfull() tells them apart.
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
  // A failed parse yields a discarded value, which is not an object either, so this test must come
  // first to give the right message.
  if (root.is_discarded()) return Error{"O resultado do motor não é JSON válido."};
  if (!root.is_object()) return Error{"O resultado do motor não contém um objecto JSON."};
  MemberReader r;
  EngineResult res;
  // A list that may be missing or null (nothing in it), each item read by `read(item, out)`.
  const auto list = [&r]<class T>(const Json& object, const char* key, std::vector<T>& out,
                                  auto read) {
    return r.member(
        object, key,
        [&](const Json& v) {
          if (v.is_null()) return true;
          if (v.is_array()) out.reserve(v.size());
          return r.items(v, [&](const Json& item, size_t) {
            return r.object(item) && read(item, out.emplace_back());
          });
        },
        true);
  };
  const auto textAt = [&r](const Json& o, const char* key, std::string& out) {
    return r.member(o, key, [&](const Json& v) { return r.text(v, out); });
  };
  const auto integerAt = [&r](const Json& o, const char* key, int& out) {
    return r.member(o, key, [&](const Json& v) { return r.integer(v, out); });
  };
  // A statistic the engine may leave out; present, it has its type.
  const auto stat = [&r](const Json& o, const char* key, auto& out) {
    return r.member(
        o, key,
        [&](const Json& v) {
          using T = typename std::remove_reference_t<decltype(out)>::value_type;
          T value{};
          bool done = false;
          if constexpr (std::is_same_v<T, std::string>) {
            done = r.text(v, value);
          } else if constexpr (std::is_same_v<T, double>) {
            done = r.number(v, value);
          } else if constexpr (std::is_same_v<T, bool>) {
            done = r.boolean(v, value);
          } else {
            done = r.integer(v, value);
          }
          // Assigned only after a successful read, so a value of the wrong type leaves the
          // statistic unset.
          if (done) out = value;
          return done;
        },
        true);
  };

  const bool ok =
      textAt(root, "status", res.status) &&
      list(root, "issues", res.issues,
           [&](const Json& j, EngineIssue& i) {
             return textAt(j, "level", i.level) && textAt(j, "message", i.message);
           }) &&
      r.member(
          root, "stats",
          [&](const Json& st) {
            // A null "stats" stays unset, whereas {} gives a present EngineStats with nothing in
            // it.
            if (st.is_null()) return true;
            EngineStats& s = res.stats.emplace();
            return r.object(st) && stat(st, "engine", s.engine) && stat(st, "seconds", s.seconds) &&
                   stat(st, "minimum_unplaced_proven", s.minimumUnplacedProven) &&
                   stat(st, "stopped_by_user", s.stoppedByUser) &&
                   stat(st, "class_gaps", s.classGaps) && stat(st, "teacher_gaps", s.teacherGaps) &&
                   stat(st, "teacher_gaps_lower_bound", s.teacherGapsLowerBound) &&
                   stat(st, "teacher_gaps_proven", s.teacherGapsProven) &&
                   stat(st, "moved", s.moved) && stat(st, "moves_lower_bound", s.movesLowerBound) &&
                   stat(st, "moves_proven", s.movesProven);
          },
          true) &&
      list(root, "placements", res.placements,
           [&](const Json& j, EnginePlacement& p) {
             return textAt(j, "lesson", p.lesson) && integerAt(j, "day", p.day) &&
                    integerAt(j, "period", p.period) && integerAt(j, "length", p.length) &&
                    r.member(
                        j, "fixed",
                        [&](const Json& v) { return v.is_null() || r.boolean(v, p.fixed); },
                        true) &&
                    r.member(
                        j, "room",
                        [&](const Json& v) {
                          // Missing and null differ here: a missing key leaves `room` unset, null
                          // sets it to false, and 1 sets it to true.
                          p.room = trueLike(v);
                          return true;
                        },
                        true);
           }) &&
      list(root, "unplaced", res.unplaced, [&](const Json& j, EngineUnplaced& u) {
        return textAt(j, "lesson", u.lesson) && integerAt(j, "length", u.length) &&
               textAt(j, "message", u.message);
      });
  if (!ok) return Error{"O resultado do motor tem dados inválidos (" + r.breach() + ")."};
  return res;
}

}  // namespace calvara
