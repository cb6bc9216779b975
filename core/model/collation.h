// Portuguese ("pt-PT") ordering of texts for every sorted list the user sees. Natively it is
// ICU's collator (collation_native.cpp); in the browser it is Intl.Collator (collation_wasm.cpp),
// so both sides sort alike.
#pragma once

#include <string_view>

namespace calvara {

// Negative, zero or positive as a sorts before, with or after b. With `numeric`, runs of digits
// compare by their value ("9.ª A" before "10.ª A").
int compareText(std::string_view a, std::string_view b, bool numeric = false);

struct TextLess {
  bool numeric = false;
  bool operator()(std::string_view a, std::string_view b) const {
    return compareText(a, b, numeric) < 0;
  }
};

}  // namespace calvara
