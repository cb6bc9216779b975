/*
 * Compares UTF-8 texts with ICU's Portuguese collator, kept open per thread in a plain and a
 * digit-aware form. When the collator cannot be opened or a comparison fails, the order falls back
 * to plain bytes, so sorting still works but accented letters land after "z". Callers may rely
 * only on the sign of the result.
 */
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <climits>
#include <memory>

#include "core/model/collation.h"

namespace calvara {

namespace {

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

CollatorPtr openCollator(bool numeric) {
  UErrorCode status = U_ZERO_ERROR;
  CollatorPtr c(ucol_open("pt-PT", &status));
  if (U_FAILURE(status)) return nullptr;
  ucol_setAttribute(c.get(), UCOL_NUMERIC_COLLATION, numeric ? UCOL_ON : UCOL_OFF, &status);
  return c;
}

// One collator per thread: ICU collators are cheap to share within a thread, not across.
UCollator* collator(bool numeric) {
  thread_local CollatorPtr plain = openCollator(false);
  thread_local CollatorPtr withNumbers = openCollator(true);
  return numeric ? withNumbers.get() : plain.get();
}

}  // namespace

int compareText(std::string_view a, std::string_view b, bool numeric) {
  UCollator* c = collator(numeric);
  // ICU takes the lengths as int32_t, so a text longer than INT_MAX must not reach the casts
  // below.
  if (c == nullptr || a.size() > INT_MAX || b.size() > INT_MAX) return a.compare(b);
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult r = ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                        static_cast<int32_t>(b.size()), &status);
  if (U_FAILURE(status)) return a.compare(b);
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

}  // namespace calvara
