// The new-school wizard's queries: its defaults, what it shows while the answers are typed, its
// number entries and the finished school.
#include "core/api/query_table.h"
#include "core/api/wizard_json.h"
#include "core/model/document_format.h"
#include "core/model/new_school_wizard.h"
#include "core/model/templates.h"

namespace calvara {

namespace {

using json = nlohmann::json;
using T = ArgType;

// The wizard's answers argument, or an error.
Result<WizardAnswers> answersOf(QueryContext& q) {
  // The argument reader records a missing or mistyped argument in the context, so `ok()` has to be
  // tested before the value is parsed. Errors inside the answers come from the parser instead.
  const json& answers = q.args.object("answers");
  if (!q.ok()) return q.error();
  return wizardAnswersFromJson(answers);
}

// Each entry gives the query's name, its arguments, the name of its result type and the handler.
// The handlers capture nothing and take all their input from the context.
const QuerySpec kQueries[] = {
    {"wizardDefaults",
     {{"year", T::kInteger}},
     "WizardAnswers",
     [](QueryContext& q) -> Result<json> {
       const int year = q.args.integer("year");
       if (!q.ok()) return q.error();
       return wizardAnswersToJson(defaultWizardAnswers(year));
     }},
    {"wizardView",
     {{"answers", T::kObject, Presence::kRequired, "WizardAnswers"}},
     "WizardView",
     [](QueryContext& q) -> Result<json> {
       auto answers = answersOf(q);
       if (!answers) return Error{answers.error()};
       return wizardViewToJson(wizardView(*answers));
     }},
    // The new school's file text, which the user interface opens without a path.
    {"wizardSchool",
     {{"answers", T::kObject, Presence::kRequired, "WizardAnswers"}},
     "string",
     [](QueryContext& q) -> Result<json> {
       auto answers = answersOf(q);
       if (!answers) return Error{answers.error()};
       // The school is built with ids from the default generator, then written as document text
       // and returned as one JSON string, not as a nested object.
       return json(writeDocument(createWizardSchool(*answers, defaultIdGenerator())));
     }},
    {"sectionName",
     {{"section", T::kString}},
     "string",
     [](QueryContext& q) -> Result<json> {
       const std::string section = q.args.text("section");
       if (!q.ok()) return q.error();
       return json(sectionName(section));
     }},
    {"wizardEntry",
     {{"field", T::kString, Presence::kRequired, "WizardNumberField"},
      {"text", T::kString},
      {"previous", T::kInteger}},
     "number",
     [](QueryContext& q) -> Result<json> {
       // All three arguments are read before the single check of `ok()`, so nothing is computed
       // from them until they are known to be good.
       const std::string field = q.args.text("field");
       const std::string text = q.args.text("text");
       const int previous = q.args.integer("previous");
       if (!q.ok()) return q.error();
       auto value = wizardNumberEntry(field, text, previous);
       // An empty result is reported as an unknown field name, with the name quoted in the
       // message.
       if (!value) return Error{"Campo do assistente desconhecido: " + field + "."};
       return json(*value);
     }},
};

}  // namespace

// The span points at the table itself, which has static storage, so callers may keep it for the
// life of the program.
std::span<const QuerySpec> wizardQueries() { return kQueries; }

}  // namespace calvara
