/*
 * Computes the printing page from the document, the selection and the print options, changing none
 * of them. printPageView builds the batch of sheets for the selection and takes the sheet count,
 * the file names and the "incomplete" text from it, while choiceKey digests the inputs so that an
 * earlier preview can be told to be stale. changeSelection works the other way: one control's new
 * value gives a new selection, ready for the next printPageView, or an error.
 */
#include "core/views/print_page.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/export/builders.h"
#include "core/export/sheet_json.h"
#include "core/model/derived.h"
#include "core/model/document_format.h"
#include "core/timetable/checker.h"
#include "core/timetable/problem.h"
#include "core/util/local_time.h"
#include "core/util/text.h"
#include "core/views/choices.h"
#include "core/views/print_files.h"

namespace calvara {

namespace {

using json = nlohmann::json;

json kindCards() {
  json cards = json::array();
  for (const ExportKindInfo& k : exportKinds()) {
    cards.push_back({{"value", k.key}, {"label", k.label}, {"hint", k.hint}});
  }
  return cards;
}

// Sorts the rooms into two groups, keeping the order of roomList within each. An empty group is
// left out, so a school without rooms gets an empty array.
json roomGroups(const SchoolDocument& doc) {
  json special = json::array(), classRooms = json::array();
  for (const RoomEntry& r : roomList(doc)) {
    (r.kind == RoomEntry::Kind::kSpecial ? special : classRooms)
        .push_back({{"value", r.id}, {"label", r.name}});
  }
  json groups = json::array();
  if (!special.empty()) groups.push_back({{"group", "Salas especiais"}, {"items", special}});
  if (!classRooms.empty()) groups.push_back({{"group", "Salas de aula"}, {"items", classRooms}});
  return groups;
}

// The day as text, so that it matches the `value` strings of the choices: day 0 gives "0". Without
// a day the result is `none`, or JSON null when `none` is a null pointer.
json dayValue(const std::optional<int>& day, const char* none) {
  return day ? json(std::to_string(*day)) : none ? json(none) : json(nullptr);
}

// What box "2. Escolha" offers for the chosen kind.
json choicesOf(const SchoolDocument& doc, const ExportSelection& selection) {
  switch (selection.kind) {
    case ExportKind::kTurmas: {
      const std::vector<const SchoolClass*> classes = filterClasses(doc, selection.filter);
      // Ids that the filter no longer lets through are dropped from the view only; the selection
      // itself keeps them. The order is that of the selection, not of the filtered list.
      json chosen = json::array();
      for (const Id& id : selection.classIds) {
        if (std::any_of(classes.begin(), classes.end(),
                        [&](const SchoolClass* c) { return c->id == id; })) {
          chosen.push_back(id);
        }
      }
      return {{"classes", classChoices(classes)},
              {"classIds", std::move(chosen)},
              {"classPlaceholder",
               "Todas as que correspondem aos filtros (" + std::to_string(classes.size()) + ")"}};
    }
    case ExportKind::kProfessores:
      return {{"teachers", teacherNameChoicesByName(doc)}};
    case ExportKind::kSalas:
      return {{"rooms", roomGroups(doc)}};
    case ExportKind::kDisciplina: {
      json areas = json::array();
      for (const std::string& area : curricularAreas(doc)) {
        areas.push_back({{"value", area}, {"label", area}});
      }
      // Picked while `areas` still holds its items, because it is moved into the result below.
      const char* placeholder =
          areas.empty() ? "Defina as áreas em Disciplinas e salas" : "Escolha a área";
      return {{"subjects", subjectChoices(taughtSubjects(doc))},
              {"areas", std::move(areas)},
              {"areaPlaceholder", placeholder}};
    }
    case ExportKind::kSubstituicoes:
      return {{"teachers", teacherNameChoicesByName(doc)},
              {"days", dayChoices(doc, activeDays(doc))},
              {"day", dayValue(selection.day, nullptr)}};
    case ExportKind::kSalasLivres: {
      json days = dayChoices(doc, activeDays(doc));
      // The entry "all" stands first and is also what dayValue gives for no day, so the control
      // shows it as chosen.
      days.insert(days.begin(), json{{"value", "all"}, {"label", "Todos os dias"}});
      return {{"days", std::move(days)}, {"day", dayValue(selection.day, "all")}};
    }
    case ExportKind::kGeral:
    case ExportKind::kDistribuicao:
      break;
  }
  // An empty object rather than null: printPageView may still add "changed" to it.
  return json::object();
}

json signaturesView(const SchoolDocument& doc, const PrintOptions& options) {
  const auto& texts = doc.school.signatures;
  // A signature text of white space alone counts as none.
  const bool any = std::any_of(texts.begin(), texts.end(),
                               [](const std::string& s) { return !trimText(s).empty(); });
  // Without texts the box shows unchecked whatever the option says; the stored option is not
  // touched.
  return {{"label", any ? "Linhas de assinatura" : "Defina-as na página Escola"},
          {"enabled", any},
          {"checked", any && options.signatures}};
}

// FNV-1a: the key only has to tell choices apart, and the school's logo may be megabytes long.
class KeyHash {
 public:
  void add(std::string_view text) {
    for (const char c : text) {
      // The cast matters where char is signed: a byte above 127, as in "ã", would otherwise be
      // sign-extended and flip the upper bits of the hash.
      hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    // The byte 0xFF does not occur in UTF-8, so it can't be mistaken for text: "ab" then "c"
    // hashes other bytes than "a" then "bc".
    hash_ = (hash_ ^ 0xFFu) * 1099511628211ull;  // ends each part, so parts cannot run together
  }
  std::string hex() const {
    static const char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the right, the lowest four bits last in the text. Leading zeros stay, so the key
    // has 16 digits whatever the hash.
    for (int i = 0; i < 16; ++i) out[15 - i] = kDigits[(hash_ >> (4 * i)) & 0xF];
    return out;
  }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

json printWarnings(const SchoolDocument& doc) {
  json out = json::array();
  auto add = [&](const char* color, std::string text) {
    out.push_back({{"color", color}, {"text", std::move(text)}});
  };
  // The checks below all read the timetable, so without one this warning stands alone.
  if (!doc.timetable) {
    add("yellow",
        "Ainda não há horário gerado. Só a distribuição de serviço pode ser impressa; gere o "
        "horário na página Horário.");
    return out;
  }
  const std::span<const Placement> placements = doc.timetable->placements.get();
  // The signature stored with the timetable is compared with one computed from the document as it
  // is now; a difference means the data changed since.
  if (doc.timetable->dataSignature != computeDataSignature(doc)) {
    add("yellow",
        "Os dados da escola foram alterados depois de o horário ser gerado. Confirme que o "
        "horário ainda está correcto antes de imprimir.");
  }
  if (const size_t n = checkTimetable(doc, placements).size(); n > 0) {
    add("red", "O horário tem " + std::to_string(n) +
                   " conflito(s). Corrija-os na página Horário antes de imprimir documentos "
                   "oficiais.");
  }
  // Shows the difference: 118 placed of 120 gives "Faltam colocar 2 tempo(s)".
  if (const PlacedCount count = placedCount(doc, placements); count.placed < count.total) {
    add("yellow", "Faltam colocar " + std::to_string(count.total - count.placed) +
                      " tempo(s) no horário. As folhas afectadas indicam-no em rodapé.");
  }
  return out;
}

// Feeds the parts in a fixed order into one hash. The order counts: swapping two parts changes the
// key, and with it previews already shown would read as stale.
std::string choiceKey(const SchoolDocument& doc, const ExportSelection& selection,
                      const PrintOptions& options) {
  KeyHash key;
  key.add(exportSelectionToJson(selection).dump());
  key.add(printOptionsToJson(options).dump());
  if (doc.timetable) {
    key.add(doc.timetable->generatedAt);
    const std::span<const Placement> placements = doc.timetable->placements.get();
    key.add(std::to_string(placements.size()));
    // Where each lesson lies too: an undo on this page may move one and keep the count.
    for (const Placement& p : placements) {
      // The separators keep numbers apart: day 1 with period 12 gives "1|12", day 11 with period 2
      // gives "11|2". The lock is not part of the text, so locking a lesson leaves the key as it
      // was.
      key.add(p.lessonId + "|" + std::to_string(p.day) + "|" + std::to_string(p.period) + "|" +
              std::to_string(p.length));
    }
  }
  // If the member can't be written, an empty part takes its place and the key is still made.
  key.add(writeDocumentMember(doc, "school").value_or(""));
  return key.hex();
}

// Keys: kinds [{value, label, hint}]; choices (of the chosen kind: classes, classIds,
// classPlaceholder; teachers; rooms as groups; subjects, areas, areaPlaceholder; days, day);
// teacherLabel (whether "Professor nos horários" is shown); signatures {label, enabled, checked};
// sheets; badge "{n} folha(s)" or null; missing (no timetable for this kind) and incomplete
// (nothing matches the choice), texts or null; fileNames {pdf, xlsx}; key; stale.
json printPageView(const SchoolDocument& doc, const ExportSelection& selection,
                   const PrintOptions& options, std::optional<std::string_view> previewKey) {
  const bool missing = exportKindInfo(selection.kind).needsTimetable && !doc.timetable;
  // Built even when the timetable is missing, since the file names below need its label.
  const SheetBatch batch = buildDocumentBatch(doc, selection, options);
  const size_t sheets = batch.sheets.size();
  const bool teacherLabel = selection.kind == ExportKind::kTurmas ||
                            selection.kind == ExportKind::kGeral ||
                            selection.kind == ExportKind::kSalas;
  const std::string key = choiceKey(doc, selection, options);
  auto fileName = [&](std::string_view extension) {
    return proposedExportName(batch.label, doc.school.name, doc.school.year, extension);
  };
  json choices = choicesOf(doc, selection);
  // Offered only when there is a reference timetable to compare with and the kind supports it.
  if (doc.timetable && doc.timetable->reference && hasChangedSheets(selection.kind)) {
    ExportSelection changed = selection;
    changed.changedOnly = true;
    // When the box is already checked, the batch above holds just the changed sheets and its count
    // serves; otherwise a second batch is built only to count them. So the caption tells the same
    // number before and after checking.
    const size_t count =
        selection.changedOnly ? sheets : buildDocumentBatch(doc, changed, options).sheets.size();
    choices["changed"] = {{"label", "Só as folhas que mudaram (" + std::to_string(count) + ")"},
                          {"description", "Desde o horário de " +
                                              localDateTime(doc.timetable->reference->generatedAt) +
                                              "; cada folha diz «Horário alterado em " +
                                              localDate(doc.timetable->generatedAt) + "»."},
                          {"checked", selection.changedOnly}};
  }
  // "missing" and "incomplete" are never both set: zero sheets counts as an incomplete choice only
  // once the timetable isn't what is lacking. Without a preview key nothing is stale.
  return {{"kinds", kindCards()},
          {"choices", std::move(choices)},
          {"teacherLabel", teacherLabel},
          {"signatures", signaturesView(doc, options)},
          {"sheets", sheets},
          {"badge", missing ? json(nullptr) : json(std::to_string(sheets) + " folha(s)")},
          {"missing", missing ? json("Precisa de um horário gerado.") : json(nullptr)},
          {"incomplete", !missing && sheets == 0
                             ? json("Complete a escolha acima (nada corresponde aos filtros).")
                             : json(nullptr)},
          {"fileNames", {{"pdf", fileName("pdf")}, {"xlsx", fileName("xlsx")}}},
          {"key", key},
          {"stale", previewKey.has_value() && *previewKey != key}};
}

// Works on the JSON form of the selection, so that exportSelectionFromJson judges the new value
// together with the rest and its error reaches the caller.
Result<ExportSelection> changeSelection(const ExportSelection& selection, std::string_view field,
                                        const json& value) {
  if (field == "kind") {
    // Starts from an object with the kind alone, so the other fields take their defaults; chosen
    // classes or a chosen teacher don't carry over. The filter and changedOnly are then copied
    // back.
    auto chosen = exportSelectionFromJson(json{{"kind", value}});
    if (!chosen) return Error{chosen.error()};
    ExportSelection reset = *chosen;
    reset.filter = selection.filter;
    reset.changedOnly = selection.changedOnly;
    return reset;
  }
  json next = exportSelectionToJson(selection);
  // Accepts just the fields that exportSelectionToJson writes, so an unknown name is an error
  // instead of a change without effect.
  if (!next.contains(field)) {
    return Error{"A escolha de impressão não tem o campo «" + std::string(field) + "»."};
  }
  if (field == "filter") {
    next["filter"] = value;
    next["classIds"] = json::array();
  } else if (field == "day" && value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    int day = 0;
    // The whole text must be the number: "3" gives 3, while "3x" stops before its end and "" or an
    // overflowing number fails, all three being refused below. "all" fails here too, so it is
    // tested first.
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), day);
    if (text == "all") {
      next["day"] = nullptr;
    } else if (failed == std::errc() && end == text.data() + text.size()) {
      next["day"] = day;
    } else {
      return Error{
          "A escolha de impressão tem dados inválidos (day: esperava-se um número inteiro ou "
          "null)."};
    }
  } else {
    // A day given as null or as a number, not text, also comes this way unchanged.
    next[std::string(field)] = value;
  }
  return exportSelectionFromJson(next);
}

}  // namespace calvara
