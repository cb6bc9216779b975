// calvara-cli new: a school made as the wizard makes it, with the wizard's days and shifts.
#include <charconv>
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

constexpr std::string_view kUsage =
    "Uso: calvara-cli new --template MZ|blank --name NOME [--classes TURMAS] "
    "[--gender-from CLASSE] -o FICHEIRO\n"
    "  TURMAS: turmas por classe, e por secção de 10.ª a 12.ª, como 1-6:2,7-9:3,10A:2,10B:1\n";

std::optional<int> number(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// One item "G:N", "G-H:N" or, for grades 10 to 12, "GS:N" / "G-HS:N" with S the section.
Status applyClassItem(std::string_view item, WizardAnswers& answers) {
  auto bad = [&](std::string_view why) {
    return Error{"Turmas inválidas em \"" + std::string(item) + "\": " + std::string(why)};
  };
  size_t colon = item.find(':');
  if (colon == std::string_view::npos) return bad("falta \":N\".");
  std::string_view grades = item.substr(0, colon);
  std::optional<int> count = number(item.substr(colon + 1));
  if (!count || *count < 0 || *count > 9) return bad("o número de turmas vai de 0 a 9.");

  int section = -1;
  if (!grades.empty() && grades.back() >= 'A' && grades.back() <= 'C') {
    section = grades.back() - 'A';
    grades.remove_suffix(1);
  }
  size_t dash = grades.find('-');
  std::optional<int> from = number(grades.substr(0, dash));
  std::optional<int> to = dash == std::string_view::npos ? from : number(grades.substr(dash + 1));
  if (!from || !to || *from < 1 || *to > 12 || *from > *to) {
    return bad("as classes vão de 1 a 12.");
  }
  if (section >= 0 && *from < 10) return bad("só as classes 10 a 12 têm secções.");
  if (section < 0 && *to >= 10) return bad("indique a secção (A, B ou C) das classes 10 a 12.");
  for (int grade = *from; grade <= *to; ++grade) {
    answers.grades[grade - 1].counts[section < 0 ? 0 : section] = *count;
  }
  return okStatus();
}

Status applyClassSpec(std::string_view list, WizardAnswers& answers) {
  while (!list.empty()) {
    size_t comma = list.find(',');
    Status item = applyClassItem(trimText(list.substr(0, comma)), answers);
    if (!item) return item;
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return okStatus();
}

int currentYear() {
  auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day(today).year());
}

int usageError(std::string_view message = {}) {
  if (!message.empty()) std::cerr << message << "\n";
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int newSchool(const Args& args) {
  WizardAnswers answers = defaultWizardAnswers(currentYear());
  std::optional<std::string> tmpl, name, output;
  std::optional<std::string> classes, genderFrom;
  for (size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return usageError("Falta o valor de " + args[i] + ".");
    const std::string& value = args[i + 1];
    if (args[i] == "--template")
      tmpl = value;
    else if (args[i] == "--name")
      name = value;
    else if (args[i] == "--classes")
      classes = value;
    else if (args[i] == "--gender-from")
      genderFrom = value;
    else if (args[i] == "-o")
      output = value;
    else
      return usageError("Opção desconhecida: " + args[i] + ".");
  }
  if (!tmpl || !name || !output) return usageError();

  std::optional<SchoolTemplate> t = valueOf(kSchoolTemplateKeys, *tmpl);
  if (!t) return usageError("Modelo desconhecido: " + *tmpl + " (use MZ ou blank).");
  answers.tmpl = *t;
  if (trimText(*name).empty()) return usageError("Indique o nome da escola.");
  answers.name = *name;
  if (genderFrom) {
    std::optional<int> grade = number(*genderFrom);
    if (!grade || *grade < 1 || *grade > 12) {
      return usageError("A separação por género começa numa classe de 1 a 12.");
    }
    answers.genderSeparation = true;
    answers.genderSeparationFromGrade = *grade;
  }
  if (classes) {
    Status parsed = applyClassSpec(*classes, answers);
    if (!parsed) return usageError(parsed.error());
  }

  SchoolDocument doc = createWizardSchool(answers, defaultIdGenerator());
  Status written = writeFile(*output, writeDocument(doc));
  if (!written) {
    std::cerr << written.error() << "\n";
    return 1;
  }
  std::cout << "Escola criada com " << doc.classes.size() << " turma(s) e " << doc.lessons.size()
            << " atribuição(ões).\n";
  return 0;
}

}  // namespace calvara::cli
