// The editing cells' queries: the rules of a form's fields, what a number cell stores and shows
// when the user leaves it, and the message a text cell shows under its input. A cell names its
// field as "form.key" ("shift.duration"); its range and kind are the core's table's.
#include "core/api/query_table.h"
#include "core/model/field_rules.h"
#include "core/views/cell_rules.h"

namespace calvara {

namespace {

using json = nlohmann::json;
using T = ArgType;

json toJson(const FieldRule& rule) {
  json choices = json::array();
  for (const FieldChoice& c : rule.choices) {
    choices.push_back({{"value", c.value}, {"label", c.label}});
  }
  const auto text = [](std::string_view t) { return t.empty() ? json(nullptr) : json(t); };
  return {{"key", rule.key},
          {"label", rule.label},
          {"kind", textOf(kFieldKindTexts, rule.kind)},
          {"min", rule.min},
          {"max", rule.max},
          {"allowEmpty", rule.allowEmpty},
          {"outOfRange", textOf(kOutOfRangeTexts, rule.outOfRange)},
          {"checksText", textCellChecks(rule.kind)},
          {"description", text(rule.description)},
          {"placeholder", text(rule.placeholder)},
          {"choices", std::move(choices)}};
}

// The rule of the field the argument "field" names as "form.key".
const FieldRule* namedField(QueryContext& q) {
  const std::string name = q.args.text("field");
  if (!q.ok()) return nullptr;
  const size_t dot = name.find('.');
  const FieldRule* rule =
      dot == std::string::npos ? nullptr : fieldRule(name.substr(0, dot), name.substr(dot + 1));
  if (!rule) q.args.fail("Campo desconhecido: " + name + ".");
  return rule;
}

const QuerySpec kQueries[] = {
    // {"form"} → the rules of its fields, in the form's order.
    {"fieldRules",
     {{"form", T::kString}},
     "FieldRule[]",
     [](QueryContext& q) -> Result<json> {
       const std::string form = q.args.text("form");
       if (!q.ok()) return q.error();
       const auto rules = fieldRules(form);
       if (rules.empty()) return Error{"Formulário desconhecido: " + form + "."};
       json out = json::array();
       for (const FieldRule& rule : rules) out.push_back(toJson(rule));
       return out;
     }},
    {"leaveNumberCell",
     {{"typed", T::kString},
      {"stored", T::kNumber, Presence::kNullable},
      {"field", T::kString, Presence::kRequired, "FieldKey"}},
     "NumberCellOutcome",
     [](QueryContext& q) -> Result<json> {
       const std::string typed = q.args.text("typed");
       const std::optional<double> stored = q.args.numberOrNull("stored");
       const FieldRule* rule = namedField(q);
       if (!q.ok()) return q.error();
       if (rule->kind != FieldKind::kWhole) {
         return Error{"O campo «" + std::string(rule->label) + "» não é um número."};
       }
       const NumberCellOutcome out = leaveNumberCell(typed, stored, numberCellRange(*rule));
       return json{{"shown", out.shown},
                   {"commit", out.commit},
                   {"value", out.value ? json(*out.value) : json(nullptr)}};
     }},
    {"textCellMessage",
     {{"field", T::kString, Presence::kRequired, "FieldKey"}, {"text", T::kString}},
     "string | null",
     [](QueryContext& q) -> Result<json> {
       const FieldRule* rule = namedField(q);
       const std::string text = q.args.text("text");
       if (!q.ok()) return q.error();
       const std::string message = textCellMessage(rule->kind, text);
       return message.empty() ? json(nullptr) : json(message);
     }},
};

}  // namespace

std::span<const QuerySpec> cellQueries() { return kQueries; }

}  // namespace calvara
