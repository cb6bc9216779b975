/*
 * Returns the build's CALVARA_VERSION macro as a std::string, for display.
 */
#include "core/util/version.h"

namespace calvara {

std::string coreVersion() { return CALVARA_VERSION; }

}  // namespace calvara
