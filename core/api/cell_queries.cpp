// The editing cells' queries: what a number cell stores and shows when the user leaves it, and
// the message a text cell shows under its input.
#include "core/api/query_table.h"
#include "core/views/cell_rules.h"

namespace calvara {

namespace {

using json = nlohmann::json;

const QuerySpec kQueries[] = {
    {"leaveNumberCell",
     [](QueryContext& q) -> Result<json> {
       const std::string typed = q.args.text("typed");
       const std::optional<double> stored = q.args.numberOrNull("stored");
       const NumberCellRange defaults;
       const NumberCellRange range{q.args.number("min", defaults.min),
                                   q.args.number("max", defaults.max),
                                   q.args.boolean("allowEmpty", defaults.allowEmpty),
                                   q.args.boolean("clamp", defaults.clamp)};
       if (!q.ok()) return q.error();
       const NumberCellOutcome out = leaveNumberCell(typed, stored, range);
       return json{{"shown", out.shown},
                   {"commit", out.commit},
                   {"value", out.value ? json(*out.value) : json(nullptr)}};
     }},
    {"textCellMessage",
     [](QueryContext& q) -> Result<json> {
       const std::string rule = q.args.text("rule");
       const std::string text = q.args.text("text");
       if (!q.ok()) return q.error();
       const std::string message = textCellMessage(rule, text);
       return message.empty() ? json(nullptr) : json(message);
     }},
};

}  // namespace

std::span<const QuerySpec> cellQueries() { return kQueries; }

}  // namespace calvara
