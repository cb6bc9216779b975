// The UI's built files, compiled into the program Brotli-compressed and served decompressed
// under the application's own URL scheme.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calvara {

struct Asset {
  const char* path;       // "/index.html", "/assets/index-XXXX.js", …
  const char* mediaType;  // "text/javascript", "application/wasm", …
  // A page's Content-Security-Policy, taken from its <meta> at build time and sent as a header
  // too; empty for everything else.
  const char* securityPolicy;
  const std::uint8_t* compressed;
  std::size_t compressedSize;
  std::size_t size;  // decompressed
};

// The table generated at build time from the UI build.
extern const Asset kAssets[];
extern const std::size_t kAssetCount;

const Asset* findAsset(std::string_view path);

// The asset's bytes, or nothing when the stored data does not decompress to its recorded size.
std::optional<std::string> decompressAsset(const Asset& asset);

}  // namespace calvara
