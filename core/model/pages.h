// The pages of the main window, in the navigation bar's order: the key the navigation and the
// data check's findings name, the label of the page's navigation entry, the label of the button
// that takes a finding to the page (none for the pages no finding is mended on), and what the
// entry's badge counts. The UI's page list is written from this table at build time.
#pragma once

#include <string_view>

namespace calvara {

enum class PageBadge {
  kPageErrors,  // the errors found on this page
  kAllErrors,   // every error (the verification page)
  kNone,
};

struct PageInfo {
  std::string_view key;
  std::string_view label;
  std::string_view findingLabel = {};
  PageBadge badge = PageBadge::kPageErrors;
};

inline constexpr PageInfo kPages[] = {
    {"escola", "Escola", "Escola"},
    {"calendario", "Calendário e turnos", "Calendário"},
    {"disciplinas", "Disciplinas e salas", "Disciplinas"},
    {"plano", "Plano de estudos", "Plano de estudos"},
    {"turmas", "Turmas", "Turmas"},
    {"professores", "Professores", "Professores"},
    {"atribuicoes", "Atribuições", "Atribuições"},
    {"verificacao", "Verificação", {}, PageBadge::kAllErrors},
    {"horario", "Horário", {}, PageBadge::kNone},
    {"impressao", "Impressão", {}, PageBadge::kNone},
};

// The page of `key`; nullptr for an unknown key.
constexpr const PageInfo* findPage(std::string_view key) {
  for (const PageInfo& page : kPages) {
    if (page.key == key) return &page;
  }
  return nullptr;
}

}  // namespace calvara
