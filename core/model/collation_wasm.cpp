// The browser's own Portuguese collator, so the WebAssembly core sorts like the page around it.
#include <emscripten/emscripten.h>

#include "core/model/collation.h"

// The two collators are made once and kept on the module.
EM_JS(int, calvaraCompareText,
      (const char* a, int aLength, const char* b, int bLength, int numeric), {
        const cache = Module.calvaraCollators || (Module.calvaraCollators = {});
        const key = numeric ? "numeric" : "plain";
        const collator =
            cache[key] || (cache[key] = new Intl.Collator("pt-PT", {numeric : !!numeric}));
        return collator.compare(UTF8ToString(a, aLength), UTF8ToString(b, bLength));
      });

namespace calvara {

int compareText(std::string_view a, std::string_view b, bool numeric) {
  int r = calvaraCompareText(a.data(), static_cast<int>(a.size()), b.data(),
                             static_cast<int>(b.size()), numeric ? 1 : 0);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

}  // namespace calvara
