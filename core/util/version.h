// The program's version, one value for the window, the command line and the WebAssembly core.
#pragma once

#include <string>

namespace calvara {

std::string coreVersion();

}  // namespace calvara
