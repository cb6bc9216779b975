#include "core/engine_contract/engine_result.h"

#include "core/engine_contract/json_fields.h"

namespace calvara {

namespace {

using json_fields::FieldReader;
using json_fields::Json;

bool trueLike(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_string()) return !v.get<std::string>().empty();
  if (v.is_array() || v.is_object()) return true;
  return false;  // null
}

}  // namespace

std::string writeEngineResult(const EngineResult& result) {
  Json out = Json::object();
  out["status"] = result.status;
  Json issues = Json::array();
  for (const auto& i : result.issues)
    issues.push_back({{"level", i.level}, {"message", i.message}});
  out["issues"] = std::move(issues);
  if (result.stats) {
    const EngineStats& s = *result.stats;
    Json stats = Json::object();
    if (s.engine) stats["engine"] = *s.engine;
    if (s.seconds) stats["seconds"] = *s.seconds;
    if (s.minimumUnplacedProven) stats["minimum_unplaced_proven"] = *s.minimumUnplacedProven;
    if (s.stoppedByUser) stats["stopped_by_user"] = *s.stoppedByUser;
    if (s.classGaps) stats["class_gaps"] = *s.classGaps;
    if (s.teacherGaps) stats["teacher_gaps"] = *s.teacherGaps;
    out["stats"] = std::move(stats);
  }
  Json placements = Json::array();
  for (const auto& p : result.placements) {
    Json j = {{"lesson", p.lesson},
              {"day", p.day},
              {"period", p.period},
              {"length", p.length},
              {"fixed", p.fixed}};
    if (p.room) j["room"] = *p.room;
    placements.push_back(std::move(j));
  }
  out["placements"] = std::move(placements);
  Json unplaced = Json::array();
  for (const auto& u : result.unplaced)
    unplaced.push_back({{"lesson", u.lesson}, {"length", u.length}, {"message", u.message}});
  out["unplaced"] = std::move(unplaced);
  return out.dump(-1, ' ', false, Json::error_handler_t::replace);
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
