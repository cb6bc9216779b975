#include "core/api/queries.h"

#include <algorithm>
#include <string>

#include "core/api/check_data_json.h"
#include "core/api/wizard_json.h"
#include "core/model/document_format.h"
#include "core/model/file_flows.h"
#include "core/model/templates.h"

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
  Result<WizardAnswers> wizardAnswers() const {
    auto value = arg("answers", json::value_t::object, "um objecto");
    if (!value) return Error{value.error()};
    return wizardAnswersFromJson(*value);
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
       auto year = q.arg("year", json::value_t::number_integer, "um número inteiro");
       if (!year) return Error{year.error()};
       return wizardAnswersToJson(defaultWizardAnswers(year->get<int>()));
     }},
    {"wizardView",
     [](const QueryContext& q) -> Result<json> {
       auto answers = q.wizardAnswers();
       if (!answers) return Error{answers.error()};
       return wizardViewToJson(wizardView(*answers));
     }},
    // The new school's file text, which the user interface opens without a path.
    {"wizardSchool",
     [](const QueryContext& q) -> Result<json> {
       auto answers = q.wizardAnswers();
       if (!answers) return Error{answers.error()};
       return json(writeDocument(createWizardSchool(*answers, defaultIdGenerator())));
     }},
    {"sectionName",
     [](const QueryContext& q) -> Result<json> {
       auto section = q.text("section");
       return section ? Result<json>(json(sectionName(*section))) : Error{section.error()};
     }},
    {"dataIssues",
     [](const QueryContext& q) -> Result<json> {
       if (!q.store.doc()) return Error{"Não há nenhuma escola aberta."};
       return dataIssuesToJson(checkData(*q.store.doc()));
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
