#include "core/api/queries.h"

#include <algorithm>
#include <string>

#include "core/api/json_convert.h"
#include "core/model/check_data.h"
#include "core/model/file_flows.h"
#include "core/model/frame_texts.h"
#include "core/model/new_school_wizard.h"

namespace calvara {

namespace {

using json = nlohmann::json;

struct QueryContext {
  const DocumentStore& store;
  const json& args;

  // A required argument of the given JSON type, or why it cannot be had.
  Result<json> arg(std::string_view key, json::value_t type, std::string_view typeName) const {
    const auto it = args.find(key);
    if (it == args.end()) return Error{"Falta o argumento \"" + std::string(key) + "\"."};
    const bool matches =
        it->type() == type || (type == json::value_t::number_integer && it->is_number_integer());
    if (!matches) {
      return Error{"O argumento \"" + std::string(key) + "\" deve ser " + std::string(typeName) +
                   "."};
    }
    return *it;
  }
  Result<std::string> text(std::string_view key) const {
    auto value = arg(key, json::value_t::string, "texto");
    if (!value) return Error{value.error()};
    return value->get<std::string>();
  }
  Result<std::vector<std::string>> texts(std::string_view key) const {
    auto value = arg(key, json::value_t::array, "uma lista de textos");
    if (!value) return Error{value.error()};
    std::vector<std::string> out;
    for (const json& item : *value) {
      if (!item.is_string())
        return Error{"O argumento \"" + std::string(key) + "\" deve ser uma lista de textos."};
      out.push_back(item.get<std::string>());
    }
    return out;
  }
  Result<int> integer(std::string_view key) const {
    auto value = arg(key, json::value_t::number_integer, "um número inteiro");
    if (!value) return Error{value.error()};
    return value->get<int>();
  }
  Result<WizardAnswers> answers() const {
    auto value = arg("answers", json::value_t::object, "um objecto");
    if (!value) return Error{value.error()};
    return wizardAnswersFromJson(*value);
  }
  Result<const SchoolDocument*> doc() const {
    if (!store.doc()) return Error{"Não há nenhuma escola aberta."};
    return store.doc();
  }
};

using QueryFn = Result<json> (*)(const QueryContext&);

struct QuerySpec {
  std::string_view name;
  QueryFn run;
};

const QuerySpec kQueries[] = {
    {"fileName",
     [](const QueryContext& q) -> Result<json> {
       auto path = q.text("path");
       return path ? Result<json>(fileNameOf(*path)) : Error{path.error()};
     }},
    {"saveDialogFileName",
     [](const QueryContext& q) -> Result<json> {
       auto name = q.text("suggested");
       return name ? Result<json>(saveDialogFileName(*name)) : Error{name.error()};
     }},
    {"withSchoolExtension",
     [](const QueryContext& q) -> Result<json> {
       auto path = q.text("path");
       return path ? Result<json>(withSchoolExtension(*path)) : Error{path.error()};
     }},
    {"recentWith",
     [](const QueryContext& q) -> Result<json> {
       auto list = q.texts("list");
       auto path = q.text("path");
       if (!list) return Error{list.error()};
       if (!path) return Error{path.error()};
       return json(recentWith(*list, *path));
     }},
    {"recentWithout",
     [](const QueryContext& q) -> Result<json> {
       auto list = q.texts("list");
       auto path = q.text("path");
       if (!list) return Error{list.error()};
       if (!path) return Error{path.error()};
       return json(recentWithout(*list, *path));
     }},
    {"parseRecentList",
     [](const QueryContext& q) -> Result<json> {
       auto stored = q.text("stored");
       return stored ? Result<json>(json(parseRecentList(*stored))) : Error{stored.error()};
     }},
    {"wizardDefaults",
     [](const QueryContext& q) -> Result<json> {
       auto year = q.integer("year");
       return year ? Result<json>(wizardAnswersToJson(defaultWizardAnswers(*year)))
                   : Error{year.error()};
     }},
    {"wizardView",
     [](const QueryContext& q) -> Result<json> {
       auto answers = q.answers();
       return answers ? Result<json>(wizardViewToJson(wizardView(*answers)))
                      : Error{answers.error()};
     }},
    {"wizardEntry",
     [](const QueryContext& q) -> Result<json> {
       auto field = q.text("field");
       auto text = q.text("text");
       auto previous = q.integer("previous");
       if (!field) return Error{field.error()};
       if (!text) return Error{text.error()};
       if (!previous) return Error{previous.error()};
       auto value = wizardNumberEntry(*field, *text, *previous);
       if (!value) return Error{"Campo do assistente desconhecido: " + *field + "."};
       return json(*value);
     }},
    {"frameTexts",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       if (!doc) return Error{doc.error()};
       return json{{"heading", schoolHeading((*doc)->school)},
                   {"fileState", fileStateText(q.store.path(), q.store.dirty())},
                   {"saveSuggestion", saveSuggestion((*doc)->school)}};
     }},
    {"dataIssues",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       return doc ? Result<json>(dataIssuesToJson(checkData(**doc))) : Error{doc.error()};
     }},
    {"navigationBadges",
     [](const QueryContext& q) -> Result<json> {
       auto doc = q.doc();
       return doc ? Result<json>(navigationBadgesToJson(navigationBadges(checkData(**doc))))
                  : Error{doc.error()};
     }},
};

}  // namespace

Result<json> query(const DocumentStore& store, std::string_view name, const json& args) {
  const auto* spec = std::find_if(std::begin(kQueries), std::end(kQueries),
                                  [&](const QuerySpec& s) { return s.name == name; });
  if (spec == std::end(kQueries)) return Error{"Consulta desconhecida: " + std::string(name) + "."};
  if (!args.is_object()) return Error{"Os argumentos da consulta devem ser um objecto JSON."};
  return spec->run(QueryContext{store, args});
}

std::vector<std::string> queryNames() {
  std::vector<std::string> names;
  for (const QuerySpec& s : kQueries) names.emplace_back(s.name);
  return names;
}

}  // namespace calvara
