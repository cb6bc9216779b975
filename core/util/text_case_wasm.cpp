// The browser's own upper-case mapping, so the WebAssembly core matches the page around it.
#include <emscripten/emscripten.h>

#include "core/util/text_case.h"

// Two steps: the length of the result in UTF-8 bytes, then the bytes into a buffer the caller
// made; the upper-cased text is kept on the module between them.
EM_JS(int, calvaraUpperLength, (const char* text, int length), {
  Module.calvaraUpper = UTF8ToString(text, length).toUpperCase();
  return lengthBytesUTF8(Module.calvaraUpper);
});
EM_JS(void, calvaraUpperCopy, (char* out, int capacity), {
  stringToUTF8(Module.calvaraUpper, out, capacity);
  Module.calvaraUpper = "";
});

namespace calvara {

std::string unicodeUpperText(std::string_view text) {
  int n = calvaraUpperLength(text.data(), static_cast<int>(text.size()));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  calvaraUpperCopy(out.data(), n + 1);
  out.resize(static_cast<size_t>(n));
  return out;
}

}  // namespace calvara
