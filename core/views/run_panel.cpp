#include "core/views/run_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>

#include "core/model/check_data.h"
#include "core/timetable/checker.h"
#include "core/timetable/problem.h"
#include "core/util/json_text.h"

namespace calvara {
namespace {

using json = nlohmann::json;

inline constexpr std::size_t kShownDataErrors = 5;
inline constexpr std::size_t kShownFindings = 8;

std::string numberText(double value) {
  std::string out;
  appendJsonNumber(out, value);
  return out;
}

// A progress value that is present and not 0, as text.
std::optional<std::string> presentValue(const json& progress, const char* key, bool zeroCounts) {
  const auto it = progress.find(key);
  if (it == progress.end() || it->is_null()) return std::nullopt;
  if (it->is_number()) {
    const double v = it->get<double>();
    if (v == 0 && !zeroCounts) return std::nullopt;
    return numberText(v);
  }
  if (it->is_string()) {
    if (it->get<std::string>().empty() && !zeroCounts) return std::nullopt;
    return it->get<std::string>();
  }
  if (it->is_boolean() && !it->get<bool>() && !zeroCounts) return std::nullopt;
  return it->dump();
}

std::string plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

json badge(std::string label, const char* color, const char* tooltip = nullptr) {
  json b = {{"label", std::move(label)}, {"color", color}};
  b["tooltip"] = tooltip ? json(tooltip) : json(nullptr);
  return b;
}

// The engine's teacher gaps, and how far they are from the least it proved, while the
// timetable is still the engine's own.
json teacherGapsBadge(const Timetable& tt) {
  const char* tip =
      "Tempos vazios no meio do dia dos professores, em cada turno; «ótimo provado»: nenhum "
      "horário com estes dados e sem mais aulas por colocar tem menos";
  const int gaps = *tt.teacherGaps;
  if (gaps == 0) return badge("Sem tempos vazios dos professores", "green", tip);
  std::string label = std::to_string(gaps) + " tempo(s) vazio(s) dos professores";
  const int least = tt.edited.value_or(false) ? 0 : tt.teacherGapsLowerBound.value_or(0);
  if (least >= gaps) return badge(label + " · ótimo provado", "green", tip);
  if (least > 0) label += " · a " + std::to_string(gaps - least) + " do mínimo provado";
  return badge(label, "yellow", tip);
}

json summaryView(const SchoolDocument& doc, const Timetable& tt,
                 const std::vector<MissingBlock>& missing) {
  const auto& placements = tt.placements.get();
  const std::vector<TimetableFinding> findings = checkTimetable(doc, placements);
  const PlacedCount count = placedCount(doc, placements);
  json badges = json::array();
  badges.push_back(missing.empty() ? badge("Completo", "green") : badge("Parcial", "yellow"));
  badges.push_back(badge(
      std::to_string(count.placed) + " / " + std::to_string(count.total) + " tempos colocados",
      "blue"));
  const char* checkedTip = "Verificação independente feita pelo programa";
  badges.push_back(findings.empty() ? badge("Sem conflitos", "green", checkedTip)
                                    : badge(std::to_string(findings.size()) + " conflito(s)", "red",
                                            checkedTip));
  const char* gapsTip = "Tempos vazios no meio do dia das turmas (o ideal é 0)";
  badges.push_back(
      tt.classGaps != 0
          ? badge(std::to_string(tt.classGaps) + " tempo(s) vazio(s) nas turmas", "orange", gapsTip)
          : badge("Sem tempos vazios nas turmas", "green", gapsTip));
  if (tt.teacherGaps) badges.push_back(teacherGapsBadge(tt));
  badges.push_back(badge(std::string(tt.engine == "cpsat" ? "Optimizado (SAT)" : "Heurística") +
                             " · " + numberText(tt.seconds) + " s",
                         "gray"));

  std::string generated = "Gerado em " + localDateTime(tt.generatedAt);
  if (tt.stoppedByUser) generated += " · interrompido pelo utilizador";
  if (tt.edited.value_or(false)) generated += " · com alterações manuais";

  json shown = json::array();
  for (std::size_t i = 0; i < findings.size() && i < kShownFindings; ++i) {
    shown.push_back(findings[i].message);
  }
  const bool outOfDate = tt.dataSignature != computeDataSignature(doc);
  return {{"badges", std::move(badges)},
          {"generated", std::move(generated)},
          {"outOfDate",
           outOfDate ? json("Os dados foram alterados depois de o horário ter sido gerado. Gere de "
                            "novo para os incluir.")
                     : json(nullptr)},
          {"findings", std::move(shown)}};
}

json missingView(const Timetable& tt, const std::vector<MissingBlock>& missing) {
  int periods = 0;
  std::set<std::string_view> missingLessons;
  for (const MissingBlock& m : missing) {
    periods += m.missing;
    missingLessons.insert(m.lessonId);
  }
  // The engine gives the blocks of one lesson with one reason the same text: shown once.
  json reasons = json::array();
  std::set<std::string_view> shown;
  for (const UnplacedLesson& u : tt.unplaced.get()) {
    if (missingLessons.count(u.lessonId) && shown.insert(u.message).second)
      reasons.push_back(u.message);
  }
  const std::size_t further = reasons.empty() ? 0 : reasons.size() - 1;
  return {
      {"title", "Aulas por colocar (" + std::to_string(periods) +
                    " tempos) — pode colocá-las à mão no editor, por turma"},
      {"advice",
       std::string(tt.provenMinimum
                       ? "Está provado que, com estes dados, não é possível colocar mais aulas "
                         "sem quebrar regras."
                       : "Pode tentar gerar de novo com mais tempo de cálculo, ou rever as "
                         "regras indicadas.") +
           " Sugestões: reduzir indisponibilidades, rever a distribuição de serviço, "
           "acrescentar tempos ao turno ou aumentar os limites diários."},
      {"reasons", std::move(reasons)},
      {"showMore", further ? json("Mostrar as outras " + std::to_string(further)) : json(nullptr)},
      {"showLess", "Mostrar menos"}};
}

}  // namespace

bool mergeProgress(json& progress, std::string_view line) {
  json parsed = json::parse(line, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  if (!progress.is_object()) progress = json::object();
  for (auto& [key, value] : parsed.items()) progress[key] = std::move(value);
  return true;
}

std::string runningStatus(const json& progress, bool stopping) {
  if (stopping) return "A parar e a guardar o melhor horário encontrado…";
  const auto phase = progress.is_object() ? progress.find("phase") : json::const_iterator{};
  const std::string name = progress.is_object() && phase != progress.end() && phase->is_string()
                               ? phase->get<std::string>()
                               : "";
  if (name == "cpsat") {
    std::string text = "A optimizar (SAT)";
    if (auto solutions = presentValue(progress, "solutions", false)) {
      text += " — " + *solutions + " solução(ões) encontradas";
    }
    return text;
  }
  if (name == "heuristic") {
    std::string text = "A construir o horário";
    if (auto attempt = presentValue(progress, "attempt", false)) {
      text += " — tentativa " + *attempt + " de " +
              presentValue(progress, "attempts", true).value_or("?");
    }
    if (auto unplaced = presentValue(progress, "unplaced", true)) {
      text += ", " + *unplaced + " bloco(s) por colocar";
    }
    return text;
  }
  return "A preparar os dados…";
}

std::string elapsedLine(std::chrono::milliseconds elapsed, double timeLimit,
                        std::string_view whereToChange) {
  const long long seconds = std::llround(static_cast<double>(elapsed.count()) / 1000.0);
  return std::to_string(seconds) + " s decorridos · tempo máximo " + numberText(timeLimit) +
         " s (" + std::string(whereToChange) + ")";
}

std::string localDateTime(std::string_view isoUtc) {
  std::tm utc{};
  int year = 0, month = 0;
  const std::string text(isoUtc);
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &utc.tm_mday,
                  &utc.tm_hour, &utc.tm_min, &utc.tm_sec) != 6) {
    return text;
  }
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  const std::time_t when = timegm(&utc);
  std::tm local{};
  if (when == -1 || !localtime_r(&when, &local)) return text;
  char out[32];
  std::strftime(out, sizeof out, "%d/%m/%Y, %H:%M:%S", &local);
  return out;
}

json runPanelView(const SchoolDocument* doc) {
  if (!doc) return {{"open", false}};
  json errors = json::array();
  std::size_t errorCount = 0;
  for (const DataIssue& issue : checkData(*doc)) {
    if (issue.level != "error") continue;
    if (errorCount++ < kShownDataErrors) errors.push_back("• " + issue.message);
  }
  const std::optional<Timetable>& tt = doc->timetable;
  int locked = 0;
  if (tt) {
    for (const Placement& p : tt->placements.get()) locked += p.locked ? 1 : 0;
  }

  json view = {
      {"open", true},
      {"title", "Horário"},
      {"description",
       "Gera o horário de todas as turmas respeitando todas as regras. O resultado é verificado "
       "de novo pelo programa antes de ser aceite."},
      {"hasTimetable", tt.has_value()},
      {"lockedCount", locked},
      {"runDisabled", errorCount > 0},
      {"generateLabel", tt ? "Gerar novo horário" : "Gerar horário"},
      {"recalcLabel", locked
                          ? json("Recalcular (manter " + plural(locked, "trancada)", "trancadas)"))
                          : json(nullptr)},
      {"recalcTooltip", "Mantém as aulas trancadas e recalcula as restantes"},
      {"timeLimit", doc->rules.timeLimit},
  };
  view["dataErrors"] =
      errorCount ? json{{"title", "Há " + std::to_string(errorCount) + " erro(s) nos dados"},
                        {"lines", std::move(errors)},
                        {"button", "Ver todos na Verificação"}}
                 : json(nullptr);
  view["confirmKeepLocked"] =
      tt ? json("As " + std::to_string(locked) +
                " aula(s) trancada(s) ficam no lugar; todas as outras são recalculadas (pode "
                "anular com Ctrl+Z). Continuar?")
         : json(nullptr);
  view["confirmFresh"] = tt ? json(
                                  "Já existe um horário. Gerar um novo horário substitui o "
                                  "actual, incluindo as alterações manuais (pode anular com "
                                  "Ctrl+Z). Continuar?")
                            : json(nullptr);
  if (tt) {
    const std::vector<MissingBlock> missing = missingBlocks(*doc, tt->placements.get());
    view["summary"] = summaryView(*doc, *tt, missing);
    view["missing"] = missing.empty() ? json(nullptr) : missingView(*tt, missing);
    view["empty"] = nullptr;
  } else {
    view["summary"] = nullptr;
    view["missing"] = nullptr;
    view["empty"] =
        errorCount ? json(nullptr) : json("Ainda não há horário. Clique em \"Gerar horário\".");
  }
  return view;
}

json toJson(const RunNotice& notice) {
  const char* color = notice.isError()                            ? "red"
                      : notice.kind == RunNotice::Kind::kComplete ? "green"
                                                                  : "yellow";
  return {{"title", notice.title},
          {"message", notice.message},
          {"color", color},
          {"stays", notice.isError()},
          {"stored",
           notice.kind == RunNotice::Kind::kComplete || notice.kind == RunNotice::Kind::kPartial}};
}

}  // namespace calvara
