// Images the renderers cannot place themselves (a WebP logo), turned into PNG by Qt's image
// plugins (WebP comes with qt6-image-formats-plugins). Safe off the GUI thread.
#pragma once

#include <string>
#include <string_view>

#include "core/util/result.h"

namespace calvara {

// Succeeds when Qt decodes the whole image (in any format it reads); else why not.
Status decodeImage(std::string_view bytes);

// The PNG bytes of an image in any format Qt reads, or why it could not be read.
Result<std::string> imageAsPng(std::string_view bytes);

}  // namespace calvara
