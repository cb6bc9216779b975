// Images the renderers cannot place themselves (a WebP logo), turned into PNG by Qt's image
// plugins (WebP comes with qt6-image-formats-plugins). Safe off the GUI thread.
#pragma once

#include <string>
#include <string_view>

#include "core/util/result.h"

namespace calvara {

// The PNG bytes of an image in any format Qt reads, or why it could not be read.
Result<std::string> imageAsPng(std::string_view bytes);

}  // namespace calvara
