#include <unicode/ucasemap.h>

#include <climits>
#include <memory>

#include "core/util/text_case.h"

namespace calvara {

namespace {

struct CaseMapCloser {
  void operator()(UCaseMap* m) const { ucasemap_close(m); }
};

// Root locale: no Turkish or Lithuanian special cases, as in JavaScript.
UCaseMap* caseMap() {
  thread_local std::unique_ptr<UCaseMap, CaseMapCloser> map = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* m = ucasemap_open("", 0, &status);
    return std::unique_ptr<UCaseMap, CaseMapCloser>(U_FAILURE(status) ? nullptr : m);
  }();
  return map.get();
}

std::string asciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

std::string unicodeUpperText(std::string_view text) {
  UCaseMap* map = caseMap();
  if (map == nullptr || text.size() > INT_MAX / 4) return asciiUpper(text);
  // Full mappings can grow a text (ß → SS), at most threefold per character.
  std::string out(text.size() * 3 + 1, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucasemap_utf8ToUpper(map, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                   static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status) || n < 0) return asciiUpper(text);
  out.resize(static_cast<size_t>(n));
  return out;
}

}  // namespace calvara
