/*
 * Makes the texts and badges of the timetable panel: what a running calculation reports, what the
 * stored timetable is worth now, and the notice at the end of a run. Progress lines go through
 * mergeProgress into one JSON object, from which runningStatus forms its sentence. For a stored
 * timetable, runPanelView computes a TimetableState once and hands it to the summary and to the
 * list of missing lessons, so both agree on hand edits, outdated data and proofs. Nothing here
 * changes the document.
 */
#include "core/views/run_panel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <tuple>

#include "core/model/check_data.h"
#include "core/timetable/checker.h"
#include "core/timetable/problem.h"
#include "core/util/json_text.h"
#include "core/views/moves_views.h"

namespace calvara {
namespace {

using json = nlohmann::json;

// These limit the lines listed, not the counts: the titles and badges still give the full number.
inline constexpr std::size_t kShownDataErrors = 5;
inline constexpr std::size_t kShownFindings = 8;

std::string numberText(double value) {
  std::string out;
  appendJsonNumber(out, value);
  return out;
}

// A progress value that is present and not 0, as text.
std::optional<std::string> presentValue(const json& progress, const char* key, bool zeroCounts) {
  // A missing or null value is never present. With `zeroCounts` false, 0, "" and false are absent
  // too, so "solutions": 0 adds nothing to the status, while "unplaced": 0 with `zeroCounts` true
  // gives "0".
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
  // What is left, such as true or an array, is shown as its JSON text.
  return it->dump();
}

// Callers may pass words with their closing bracket: 1 with "alteração)" gives "1 alteração)", 3
// gives "3 alterações)", and the opening bracket stands in the caller's text.
std::string plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The key "tooltip" is there even without a tip, as null, so each badge has the same shape.
json badge(std::string label, const char* color, const char* tooltip = nullptr) {
  json b = {{"label", std::move(label)}, {"color", color}};
  b["tooltip"] = tooltip ? json(tooltip) : json(nullptr);
  return b;
}

// The placements of one list that the other does not hold, whichever is more: a move counts
// once, a removal or a placement by hand once; a lock changes nothing.
int placementChanges(std::span<const Placement> run, std::span<const Placement> now) {
  using Key = std::tuple<std::string_view, int, int, int>;
  // Sorted because set_intersection needs both lists in the same order. The keys view the lesson
  // ids in the lists, so the lists must outlive them. The lock is left out on purpose of the key,
  // which is why locking isn't a change.
  const auto keys = [](std::span<const Placement> list) {
    std::vector<Key> out;
    for (const Placement& p : list) out.emplace_back(p.lessonId, p.day, p.period, p.length);
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<Key> a = keys(run), b = keys(now);
  std::vector<Key> common;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
  // With three lessons and one moved, two keys are common and 3 - 2 = 1. With one removed, the
  // sizes are 3 and 2, two are common, and the larger size again gives 1. Taking the larger size
  // keeps a move from counting as a removal plus a placement.
  return static_cast<int>(std::max(a.size(), b.size()) - common.size());
}

// What the summary says of the stored timetable as it is now, after any hand edits.
struct TimetableState {
  // Computed from the placements as they are now, not from what the engine reported as unplaced.
  std::vector<MissingBlock> missing;
  // Hand edits since the run: the number of changes when the run's own result is known.
  bool handEdited = false;
  // None when the run's result is not at hand; the badge then says only that there were edits,
  // without a number.
  std::optional<int> changes;
  bool outOfDate = false;
  // The engine's proof still holds: the data are those of the run, and no more periods are
  // missing than it proved must be.
  bool proven = false;
};

// Gathers what summaryView and missingView both need. `runResult` may be null.
TimetableState timetableState(const SchoolDocument& doc, const Timetable& tt,
                              const Timetable* runResult) {
  TimetableState out;
  const auto& placements = tt.placements.get();
  out.missing = missingBlocks(doc, placements);
  // Comparing with the run's own result is preferred to the `edited` flag: a lesson moved and then
  // put back gives 0 changes and counts as not edited.
  if (runResult) {
    out.changes = placementChanges(runResult->placements.get(), placements);
    out.handEdited = *out.changes > 0;
  } else {
    out.handEdited = tt.edited.value_or(false);
  }
  out.outOfDate = tt.dataSignature != computeDataSignature(doc);
  // Both sums are in periods, so they can be compared. If the engine left 4 periods unplaced and 2
  // were since placed by hand, 2 <= 4 and the proof stands; if a lesson was taken out and 5 are
  // missing, the proof no longer describes this timetable.
  int missing = 0, unplacedByRun = 0;
  for (const MissingBlock& m : out.missing) missing += m.missing;
  for (const UnplacedLesson& u : tt.unplaced.get()) unplacedByRun += u.length;
  out.proven = tt.provenMinimum && !out.outOfDate && missing <= unplacedByRun;
  return out;
}

// The engine's teacher gaps as the timetable has them now, and how far they are from the least
// the engine proved while the timetable is still its own.
json teacherGapsBadge(const SchoolDocument& doc, const Timetable& tt, const TimetableState& state) {
  const char* tip =
      "Tempos vazios no meio do dia dos professores, em cada turno; «ótimo provado»: nenhum "
      "horário com estes dados e sem mais aulas por colocar tem menos";
  const int gaps = teacherGaps(doc, tt.placements.get());
  if (gaps == 0) return badge("Sem tempos vazios dos professores", "green", tip);
  std::string label = std::to_string(gaps) + " tempo(s) vazio(s) dos professores";
  const bool own = !state.handEdited && !state.outOfDate;
  // The proved bound counts only for an unedited timetable with unchanged data. 0 means that there
  // is no bound to show, whether none was proved or it no longer applies.
  const int least = own ? tt.teacherGapsLowerBound.value_or(0) : 0;
  // With 5 gaps, a bound of 5 gives "ótimo provado" in green; a bound of 3 gives "a 2 do mínimo
  // provado" in yellow; no bound gives the plain count in yellow.
  if (least >= gaps) return badge(label + " · ótimo provado", "green", tip);
  if (least > 0) label += " · a " + std::to_string(gaps - least) + " do mínimo provado";
  return badge(label, "yellow", tip);
}

// Checks the placements afresh instead of relying on what the run reported, so the badges for
// conflicts, placed periods and gaps follow hand edits too. The order of the pushes is the order
// of the badges.
json summaryView(const SchoolDocument& doc, const Timetable& tt, const TimetableState& state) {
  const auto& placements = tt.placements.get();
  const std::vector<TimetableFinding> findings = checkTimetable(doc, placements);
  const PlacedCount count = placedCount(doc, placements);
  const std::vector<MissingBlock>& missing = state.missing;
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
  const int gaps = classGaps(doc, placements);
  badges.push_back(
      gaps != 0 ? badge(std::to_string(gaps) + " tempo(s) vazio(s) nas turmas", "orange", gapsTip)
                : badge("Sem tempos vazios nas turmas", "green", gapsTip));
  // Shown for the engines that count teacher gaps, from the timetable as it is now.
  if (tt.teacherGaps) badges.push_back(teacherGapsBadge(doc, tt, state));
  // An engine other than "cpsat" is shown as the heuristic.
  badges.push_back(badge(std::string(tt.engine == "cpsat" ? "Optimizado (SAT)" : "Heurística") +
                             " · " + numberText(tt.seconds) + " s",
                         "gray"));
  if (state.handEdited) {
    // `changes` is above 0 here when it is present, since handEdited was derived from it.
    badges.push_back(badge(
        state.changes ? "Alterado à mão (" + plural(*state.changes, "alteração)", "alterações)")
                      : std::string("Alterado à mão"),
        "grape", "Alterações feitas no quadro desde o cálculo"));
  }

  std::string generated = "Gerado em " + localDateTime(tt.generatedAt);
  if (tt.stoppedByUser) generated += " · interrompido pelo utilizador";
  if (state.handEdited) generated += " · com alterações manuais";

  json shown = json::array();
  // The conflict badge above has the full count; only the first messages go into the view.
  for (std::size_t i = 0; i < findings.size() && i < kShownFindings; ++i) {
    shown.push_back(findings[i].message);
  }
  return {{"badges", std::move(badges)},
          {"generated", std::move(generated)},
          {"outOfDate",
           state.outOfDate
               ? json("Os dados foram alterados depois de o horário ter sido gerado. Gere de "
                      "novo para os incluir.")
               : json(nullptr)},
          {"findings", std::move(shown)}};
}

// Explains the periods still to place. The engine's reasons date from the run, so they are
// filtered by what is missing now. Called only when something is missing.
json missingView(const Timetable& tt, const TimetableState& state) {
  const std::vector<MissingBlock>& missing = state.missing;
  int periods = 0;
  // A lesson may have several missing blocks; the set keeps its id once. The views point into
  // `state`, which outlives them.
  std::set<std::string_view> missingLessons;
  for (const MissingBlock& m : missing) {
    periods += m.missing;
    missingLessons.insert(m.lessonId);
  }
  // The engine gives the blocks of one lesson with one reason the same text: shown once.
  json reasons = json::array();
  std::set<std::string_view> shown;
  for (const UnplacedLesson& u : tt.unplaced.get()) {
    // The lesson is tested before the message is recorded. The other way round, a message first
    // met on a lesson placed since would be marked as shown and then be lost for a lesson still
    // missing.
    if (missingLessons.count(u.lessonId) && shown.insert(u.message).second)
      reasons.push_back(u.message);
  }
  // The test for empty keeps 0 - 1 from wrapping to a huge unsigned number. One reason stays
  // outside the count: 4 reasons give "Mostrar as outras 3", and a single one gives no button
  // text.
  const std::size_t further = reasons.empty() ? 0 : reasons.size() - 1;
  return {
      {"title", "Aulas por colocar (" + std::to_string(periods) +
                    " tempos) — pode colocá-las à mão no editor, por turma"},
      {"advice",
       std::string(state.proven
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

// Lays the line's top-level keys over what is already known: {"phase": "cpsat"} followed by
// {"solutions": 2} keeps both. A key that comes again replaces its old value whole, nested objects
// included. A line that is not a JSON object returns false and leaves `progress` as it was.
bool mergeProgress(json& progress, std::string_view line) {
  json parsed = json::parse(line, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  if (!progress.is_object()) progress = json::object();
  for (auto& [key, value] : parsed.items()) progress[key] = std::move(value);
  return true;
}

// Stopping comes before any phase, so the message holds while progress still arrives. An unknown
// or absent phase falls through to the text about preparing the data.
std::string runningStatus(const json& progress, bool stopping) {
  if (stopping) return "A parar e a guardar o melhor horário encontrado…";
  // The default iterator only fills the other branch; is_object is tested again before it is
  // compared or read.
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
    // Attempt 2 of 10 with 3 unplaced gives "A construir o horário — tentativa 2 de 10, 3 bloco(s)
    // por colocar". An unknown total shows as "?", and attempt 0 leaves this part out.
    if (auto attempt = presentValue(progress, "attempt", false)) {
      text += " — tentativa " + *attempt + " de " +
              presentValue(progress, "attempts", true).value_or("?");
    }
    // Here 0 is worth showing: it says that every block has its place.
    if (auto unplaced = presentValue(progress, "unplaced", true)) {
      text += ", " + *unplaced + " bloco(s) por colocar";
    }
    return text;
  }
  return "A preparar os dados…";
}

std::string elapsedLine(std::chrono::milliseconds elapsed, double timeLimit,
                        std::string_view whereToChange) {
  // Rounds to the nearest second, halves upwards: 1499 ms gives 1 and 1500 ms gives 2.
  const long long seconds = std::llround(static_cast<double>(elapsed.count()) / 1000.0);
  return std::to_string(seconds) + " s decorridos · tempo máximo " + numberText(timeLimit) +
         " s (" + std::string(whereToChange) + ")";
}

// Without a document the view is only {open: false}, so a reader must test "open" before the other
// keys. `runResult` may be null and goes on to timetableState.
json runPanelView(const SchoolDocument* doc, const Timetable* runResult) {
  if (!doc) return {{"open", false}};
  json errors = json::array();
  std::size_t errorCount = 0;
  for (const DataIssue& issue : checkData(*doc)) {
    if (issue.level != "error") continue;
    // The count goes up for each error, also past the limit: with 7 errors, 5 lines are listed,
    // the title says 7 and the run is disabled.
    if (errorCount++ < kShownDataErrors) errors.push_back("• " + issue.message);
  }
  const std::optional<Timetable>& tt = doc->timetable;
  // Stays 0 without a timetable, which also leaves "recalcLabel" null.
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
      {"runDisabled", errorCount > 0},
      {"generateLabel", tt ? "Gerar novo horário" : "Gerar horário"},
      {"recalcLabel", locked
                          ? json("Recalcular (manter " + plural(locked, "trancada)", "trancadas)"))
                          : json(nullptr)},
      {"recalcTooltip", "Mantém as aulas trancadas e recalcula as restantes"},
      {"adjustLabel", tt ? json("Reajustar (mexer o mínimo)") : json(nullptr)},
      {"adjustTooltip",
       "Ajusta o horário actual aos dados de agora mudando de tempo o menor número possível de "
       "aulas; as trancadas ficam"},
  };
  // `errors` is moved away here; later lines must use errorCount.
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
    // Computed once, because it compares signatures and placements over the whole document and
    // both views below need the same answer.
    const TimetableState state = timetableState(*doc, *tt, runResult);
    view["summary"] = summaryView(*doc, *tt, state);
    view["missing"] = state.missing.empty() ? json(nullptr) : missingView(*tt, state);
    view["changes"] = changesView(*doc, *tt);
    view["empty"] = nullptr;
  } else {
    view["summary"] = nullptr;
    view["missing"] = nullptr;
    view["changes"] = nullptr;
    // With data errors the run is disabled, so the invitation to press the button is withheld and
    // the error box speaks instead.
    view["empty"] =
        errorCount ? json(nullptr) : json("Ainda não há horário. Clique em \"Gerar horário\".");
  }
  return view;
}

// The error test comes first, so an error is red whatever its kind. Only errors stay on screen,
// and "stored" is true just for a complete or partial result.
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
