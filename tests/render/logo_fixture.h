// Logo files written byte by byte, so that a test says exactly what one holds: any PNG bit depth
// and colour type, a palette, transparency, and the damage of a bad checksum or a file cut short.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/base64.h"

namespace calvara::testing {

struct PngSpec {
  uint32_t width = 1, height = 1;
  int bitDepth = 8;
  int colorType = 2;         // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  std::string pixels;        // the rows without their filter bytes
  std::string palette;       // PLTE: three bytes an entry
  std::string transparency;  // tRNS: one alpha byte per palette entry
};

inline void putBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

inline std::string pngChunk(std::string_view type, std::string_view data) {
  std::string chunk;
  putBigEndian(chunk, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type) + std::string(data);
  chunk += body;
  putBigEndian(chunk, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                  static_cast<uInt>(body.size()))));
  return chunk;
}

inline std::string pngFile(const PngSpec& png) {
  std::string header;
  putBigEndian(header, png.width);
  putBigEndian(header, png.height);
  header += static_cast<char>(png.bitDepth);
  header += static_cast<char>(png.colorType);
  header += std::string(3, '\0');  // deflate, adaptive filters, not interlaced
  const size_t row = png.height ? png.pixels.size() / png.height : 0;
  std::string raw;
  for (uint32_t y = 0; y < png.height; ++y) raw += '\0' + png.pixels.substr(y * row, row);
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string deflated(size, '\0');
  compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
            reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
  deflated.resize(size);
  std::string file = "\x89PNG\r\n\x1a\n";
  file += pngChunk("IHDR", header);
  if (!png.palette.empty()) file += pngChunk("PLTE", png.palette);
  if (!png.transparency.empty()) file += pngChunk("tRNS", png.transparency);
  file += pngChunk("IDAT", deflated);
  file += pngChunk("IEND", "");
  return file;
}

// An 8 × 4 logo, its left half blue and its right half gold, as an 8-bit RGB PNG.
inline std::string twoColourPng() {
  std::string pixels;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) pixels += x < 4 ? "\x1f\x4e\x9a" : "\xe0\xb0\x30";
  }
  return pngFile({.width = 8, .height = 4, .pixels = pixels});
}

// The same file with one byte of its pixel data changed, so that its IDAT checksum is wrong.
inline std::string withBadChecksum(std::string png) {
  const size_t idat = png.find("IDAT");
  png[idat + 6] = static_cast<char>(png[idat + 6] ^ 0x55);
  return png;
}

inline std::string dataUrl(std::string_view mediaType, std::string_view bytes) {
  return "data:" + std::string(mediaType) + ";base64," + encodeBase64(bytes);
}

}  // namespace calvara::testing
