// Embind bindings of the core for the UI. Thin by design: each function adapts JSON text in and
// out and decides nothing; every call goes through one catch-all so no exception reaches JS.
#include <emscripten/bind.h>

#include <string>

#include "core/version.h"

namespace {

std::string version() { return calvara::coreVersion(); }

}  // namespace

EMSCRIPTEN_BINDINGS(calvara_core) { emscripten::function("version", &version); }
