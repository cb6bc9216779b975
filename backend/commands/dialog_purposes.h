// The file choosers the page may ask for, each by its purpose: the title, the filter and the use
// the chosen path is granted for are fixed here, so the page names a purpose and nothing else (no
// extensions, no title). A chooser for something new (an import, another export) is one more
// entry, with a use that only the command taking its path accepts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/commands/path_grants.h"

namespace calvara {

enum class DialogKind { kOpen, kSave };

struct DialogPurpose {
  std::string_view name;  // what the page asks for, unique among the choosers of its kind
  DialogKind kind;
  std::string_view title;
  std::string_view filterName;
  // Without dots. A save has one, added to a chosen name that does not end with it.
  std::vector<std::string> extensions;
  PathUse use;
};

const std::vector<DialogPurpose>& dialogPurposes();
const DialogPurpose* findDialogPurpose(DialogKind kind, std::string_view name);
// The TypeScript type of the purposes of `kind` for the UI's catalogue: "'school' | 'logo'".
std::string_view dialogPurposeType(DialogKind kind);

}  // namespace calvara
