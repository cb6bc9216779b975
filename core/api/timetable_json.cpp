#include "core/api/timetable_json.h"

namespace calvara {

using json = nlohmann::json;

json toJson(const std::vector<TimetableFinding>& findings) {
  json out = json::array();
  for (const TimetableFinding& f : findings) {
    json cells = json::array();
    for (const FindingCell& c : f.cells) {
      json cell = json::object();
      if (c.classId) cell["classId"] = *c.classId;
      if (c.teacherId) cell["teacherId"] = *c.teacherId;
      if (c.day) cell["day"] = *c.day;
      if (c.period) cell["period"] = *c.period;
      cells.push_back(std::move(cell));
    }
    out.push_back({{"code", f.code}, {"message", f.message}, {"cells", std::move(cells)}});
  }
  return out;
}

json toJson(const PlacedCount& count) { return {{"placed", count.placed}, {"total", count.total}}; }

json toJson(const std::vector<MissingBlock>& blocks) {
  json out = json::array();
  for (const MissingBlock& b : blocks) {
    out.push_back(
        {{"lessonId", b.lessonId}, {"missing", b.missing}, {"blockLength", b.blockLength}});
  }
  return out;
}

json toJson(const std::vector<TargetVerdict>& verdicts) {
  json out = json::object();
  for (const TargetVerdict& v : verdicts) {
    out[v.cell] = v.ok ? json{{"ok", true}} : json{{"ok", false}, {"reason", v.reason}};
  }
  return out;
}

Result<DragItem> dragItemFromJson(const json& value) {
  if (!value.is_object()) return Error{"O bloco arrastado deve ser um objecto."};
  DragItem item;
  if (const auto key = value.find("placementKey"); key != value.end()) {
    if (!key->is_string()) return Error{"A chave do bloco deve ser texto."};
    item.placementKey = key->get<std::string>();
    return item;
  }
  const auto lesson = value.find("lessonId");
  const auto length = value.find("length");
  if (lesson == value.end() || !lesson->is_string() || length == value.end() ||
      !length->is_number_integer() || (*length != 1 && *length != 2)) {
    return Error{"O bloco por colocar precisa da aula e do comprimento (1 ou 2)."};
  }
  item.lessonId = lesson->get<std::string>();
  item.length = length->get<int>();
  return item;
}

}  // namespace calvara
