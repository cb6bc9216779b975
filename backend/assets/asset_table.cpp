/*
 * Looks up a built UI file by its exact path and unpacks it in memory; a caller finds the Asset
 * first, then decompresses it.
 */
#include "backend/assets/asset_table.h"

#include <brotli/decode.h>

namespace calvara {

const Asset* findAsset(std::string_view path) {
  for (std::size_t i = 0; i < kAssetCount; ++i) {
    if (path == kAssets[i].path) return &kAssets[i];
  }
  return nullptr;
}

std::optional<std::string> decompressAsset(const Asset& asset) {
  std::string out(asset.size, '\0');
  std::size_t decodedSize = out.size();
  const auto status = BrotliDecoderDecompress(asset.compressedSize, asset.compressed, &decodedSize,
                                              reinterpret_cast<std::uint8_t*>(out.data()));
  // A decode that ends short is refused too, as the rest of the buffer would still hold zero
  // bytes.
  if (status != BROTLI_DECODER_RESULT_SUCCESS || decodedSize != asset.size) return std::nullopt;
  return out;
}

}  // namespace calvara
