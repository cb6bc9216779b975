/*
 * Holds the fixed table of file choosers and two ways to read it: a lookup by kind and name, and a
 * TypeScript union of the names of one kind. Both work from the same static table, so a new entry
 * shows up in each.
 */
#include "backend/commands/dialog_purposes.h"

#include <algorithm>

namespace calvara {

const std::vector<DialogPurpose>& dialogPurposes() {
  static const std::vector<DialogPurpose> kPurposes = {
      {"school",
       DialogKind::kOpen,
       "Abrir escola",
       "Escola (Calvara)",
       {"horario"},
       PathUse::kOpenSchool},
      {"logo",
       DialogKind::kOpen,
       "Escolher logótipo",
       "Imagens",
       {"png", "jpg", "jpeg", "webp"},
       PathUse::kLogo},
      {"school",
       DialogKind::kSave,
       "Gravar escola",
       "Escola (Calvara)",
       {"horario"},
       PathUse::kSchool},
      {"pdf", DialogKind::kSave, "Guardar PDF", "PDF", {"pdf"}, PathUse::kPdf},
      {"xlsx", DialogKind::kSave, "Exportar para Excel", "Excel", {"xlsx"}, PathUse::kXlsx},
  };
  return kPurposes;
}

const DialogPurpose* findDialogPurpose(DialogKind kind, std::string_view name) {
  const std::vector<DialogPurpose>& purposes = dialogPurposes();
  // The name alone is not enough: "school" is both an open and a save entry, with the uses
  // kOpenSchool and kSchool.
  const auto it = std::find_if(purposes.begin(), purposes.end(), [&](const DialogPurpose& p) {
    return p.kind == kind && p.name == name;
  });
  return it == purposes.end() ? nullptr : &*it;
}

std::string_view dialogPurposeType(DialogKind kind) {
  static const auto typeOf = [](DialogKind k) {
    std::string type;
    for (const DialogPurpose& p : dialogPurposes()) {
      if (p.kind != k) continue;
      type += (type.empty() ? "'" : " | '") + std::string(p.name) + "'";
    }
    return type;
  };
  // Static because the returned view points into these strings; kSave becomes "'school' | 'pdf' |
  // 'xlsx'", in table order.
  static const std::string kOpen = typeOf(DialogKind::kOpen);
  static const std::string kSave = typeOf(DialogKind::kSave);
  return kind == DialogKind::kOpen ? kOpen : kSave;
}

}  // namespace calvara
