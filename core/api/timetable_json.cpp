/*
 * Turns the checker's and the editing rules' results into JSON, and reads a dragged block back
 * from it. Lists keep their order, while the verdicts become one object keyed by cell. Reading
 * stops at the first member that fails, and the error carries the reader's own text for it.
 */
#include "core/api/timetable_json.h"

#include "core/util/member_reader.h"

namespace calvara {

using json = nlohmann::json;

json toJson(const std::vector<TimetableFinding>& findings) {
  json out = json::array();
  for (const TimetableFinding& f : findings) {
    json cells = json::array();
    for (const FindingCell& c : f.cells) {
      // A part the finding does not set is left out rather than written as null, so a reader has
      // to test for the key.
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
  // If a cell came twice, its later verdict would replace the earlier one.
  json out = json::object();
  for (const TargetVerdict& v : verdicts) {
    out[v.cell] = v.ok ? json{{"ok", true}} : json{{"ok", false}, {"reason", v.reason}};
  }
  return out;
}

Result<DragItem> dragItemFromJson(const json& value) {
  MemberReader r;
  DragItem item;
  // This key alone decides the form: a value that also has "lessonId" and "length" is read as a
  // placed block, and those two are not read.
  const bool placed = value.is_object() && value.contains("placementKey");
  // A placed block by its key; a block still to place by its lesson and length.
  const bool ok =
      r.object(value) &&
      (placed
           ? r.member(value, "placementKey",
                      [&](const json& v) {
                        std::string key;
                        if (!r.text(v, key)) return false;
                        item.placementKey = std::move(key);
                        return true;
                      })
           : r.member(value, "lessonId", [&](const json& v) { return r.text(v, item.lessonId); }) &&
                 r.member(value, "length",
                          [&](const json& v) { return r.integerIn(v, item.length, 1, 2); }));
  if (!ok) return Error{"O bloco arrastado tem dados inválidos (" + r.breach() + ")."};
  return item;
}

}  // namespace calvara
