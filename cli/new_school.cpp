// calvara-cli new: a school made as the wizard makes it, with the wizard's days and shifts.
#include <chrono>
#include <iostream>
#include <optional>
#include <string_view>

#include "commands.h"
#include "core/model/document_format.h"
#include "core/model/new_school_wizard.h"
#include "core/util/ids.h"
#include "core/util/text.h"
#include "files.h"

namespace calvara::cli {

namespace {

// One item "G:N", "G-H:N" or, for grades 10 to 12, "GS:N" / "G-HS:N" with S the section.
Status applyClassItem(std::string_view item, WizardAnswers& answers) {
  // Each refusal quotes the whole item, so in a long list the user sees which one is wrong.
  auto bad = [&](std::string_view why) {
    return Error{"Valor inválido de --classes em \"" + std::string(item) +
                 "\": " + std::string(why)};
  };
  size_t colon = item.find(':');
  if (colon == std::string_view::npos) return bad("falta \":N\".");
  std::string_view grades = item.substr(0, colon);
  std::optional<int> count = wholeNumber(item.substr(colon + 1));
  // Zero is accepted and gives the grade no classes.
  if (!count || *count < 0 || *count > 9) return bad("o número de turmas vai de 0 a 9.");

  // Minus one means no section was given; A, B and C become 0, 1 and 2. Only capitals are taken as
  // a section, so in "10a" the letter stays in the text to be read as a number.
  int section = -1;
  if (!grades.empty() && grades.back() >= 'A' && grades.back() <= 'C') {
    section = grades.back() - 'A';
    grades.remove_suffix(1);
  }
  size_t dash = grades.find('-');
  // Without a dash, substr(0, npos) takes the whole text, and `to` then repeats `from`, so a
  // single grade is a range of one.
  std::optional<int> from = wholeNumber(grades.substr(0, dash));
  std::optional<int> to =
      dash == std::string_view::npos ? from : wholeNumber(grades.substr(dash + 1));
  // Together these tests keep both ends within 1 to 12, which the index grade - 1 below relies on.
  if (!from || !to || *from < 1 || *to > 12 || *from > *to) {
    return bad("as classes vão de 1 a 12.");
  }
  // These two tests keep a range from crossing between grades 9 and 10. "8-10A:1" has a section
  // but starts at 8, and "8-10:1" reaches 10 without a section, so both are refused.
  if (section >= 0 && *from < 10) return bad("só as classes 10 a 12 têm secções.");
  if (section < 0 && *to >= 10) return bad("indique a secção (A, B ou C) das classes 10 a 12.");
  for (int grade = *from; grade <= *to; ++grade) {
    // Grades without sections keep their number in counts[0]. "10-12B:1" sets counts[1] to 1 for
    // the indexes 9, 10 and 11.
    answers.grades[grade - 1].counts[section < 0 ? 0 : section] = *count;
  }
  return okStatus();
}

// Applies the items from left to right, so a later one wins: "1-6:2,3:1" leaves grade 3 with one
// class. A comma at the very end is accepted, but an empty item between two commas is refused for
// its missing colon. Items before a wrong one have already changed the answers, which run then
// drops.
Status applyClassSpec(std::string_view list, WizardAnswers& answers) {
  while (!list.empty()) {
    size_t comma = list.find(',');
    Status item = applyClassItem(trimText(list.substr(0, comma)), answers);
    if (!item) return item;
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return okStatus();
}

constexpr Option kOptions[] = {
    {.name = "--template",
     .value = "MZ|blank",
     .help = "MZ: com o plano de estudos de Moçambique; blank: sem plano de estudos",
     .required = true},
    {.name = "--name", .value = "NOME", .help = "o nome da escola", .required = true},
    {.name = "--classes",
     .value = "TURMAS",
     .help = "as turmas de cada classe, e de cada secção (A, B, C) das classes 10 a 12, como "
             "1-6:2,7-9:3,10A:2,10B:1 (os últimos valem)"},
    {.name = "--gender-from",
     .value = "CLASSE",
     .help = "separa as turmas por género a partir desta classe (1 a 12)"},
    {.name = "-o", .value = "FICHEIRO", .help = "o ficheiro da escola a criar", .required = true},
    {.name = "--force",
     .help = "substitui FICHEIRO quando já existe (fica uma cópia de segurança)"},
};
constexpr std::string_view kExamples[] = {
    "calvara-cli new --template MZ --name \"Escola Secundária da Munhava\" --classes "
    "7-9:2,10A:1,10B:1 -o munhava.horario",
    "calvara-cli new --template blank --name \"Escola Primária de Chamanculo\" -o "
    "chamanculo.horario"};

// Starts from the wizard's default answers and changes only what the options give, so a grade that
// --classes does not mention keeps its default.
int run(const CommandLine& line) {
  WizardAnswers answers = defaultWizardAnswers(currentYear());
  const std::string tmpl = *line.value("--template");
  std::optional<SchoolTemplate> t = schoolTemplateFromKey(tmpl);
  if (!t) return usageError(line, "O valor de --template deve ser MZ ou blank: " + tmpl);
  answers.tmpl = *t;
  const std::string name = *line.value("--name");
  // Trimming serves only this check; the name is kept as typed, with any spaces around it.
  if (trimText(name).empty()) return usageError(line, "O valor de --name não pode ficar vazio.");
  answers.name = name;
  if (const auto genderFrom = line.value("--gender-from")) {
    std::optional<int> grade = wholeNumber(*genderFrom);
    if (!grade || *grade < 1 || *grade > 12) {
      return usageError(line,
                        "O valor de --gender-from deve ser uma classe de 1 a 12: " + *genderFrom);
    }
    // The two fields are set together: the option both turns the separation on and says where it
    // starts.
    answers.genderSeparation = true;
    answers.genderSeparationFromGrade = *grade;
  }
  if (const auto classes = line.value("--classes")) {
    Status parsed = applyClassSpec(*classes, answers);
    if (!parsed) return usageError(line, parsed.error());
  }

  const SchoolDocument doc = createWizardSchool(answers, defaultIdGenerator());
  // An existing output is refused here, inside writeSchool, after the school has been made in
  // memory.
  const Status written = writeSchool(*line.value("-o"), doc, line.has("--force"));
  if (!written) return workFailed(written.error());
  std::cout << "Escola criada com " << doc.classes.size() << " turma(s) e " << doc.lessons.size()
            << " atribuição(ões).\n";
  return 0;
}

}  // namespace

// Also used by import-fet. The clock counts in UTC, so around New Year the result can differ from
// the local year. Rounding down to whole days is needed because year_month_day is made from a day
// and not from a moment.
int currentYear() {
  auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day(today).year());
}

const Command kNew = {
    .name = "new",
    .options = kOptions,
    .summary =
        "Cria uma escola como o assistente \"Nova escola\": com o plano de estudos "
        "escolhido, as turmas pedidas e os dias e turnos de uma escola nova.",
    .examples = kExamples,
    .run = run,
};

}  // namespace calvara::cli
