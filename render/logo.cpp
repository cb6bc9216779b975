/*
 * Turns a logo's data URL into pixels ready for printing, and such pixels back into a PNG.
 * decodeLogo checks the URL, lets the decoded bytes choose between decodePng and decodeJpeg, and
 * passes the result to printable, which shrinks it and separates colour from alpha. Both decoders
 * test the size in the image's header before they make room for the pixels. Failures of decodeLogo
 * carry a message, while logoPng answers with an empty string.
 */
#include "render/logo.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <memory>

#include "core/util/base64.h"
#include "core/util/image_kind.h"
#include "core/util/text.h"

namespace calvara {
namespace {

constexpr char kNotAnImage[] = "O logótipo não é uma imagem PNG ou JPEG.";
constexpr char kDamaged[] = "A imagem está danificada ou incompleta e não pode ser usada.";

Error tooLarge(long width, long height) {
  return Error{"A imagem tem " + std::to_string(width) + " × " + std::to_string(height) +
               " píxeis; o máximo é " + std::to_string(kMaxLogoSide) + " × " +
               std::to_string(kMaxLogoSide) + "."};
}

// The sides come from the file's header and decide how much memory is reserved, so this must be
// asked before any resize.
bool fits(long width, long height) {
  return width > 0 && height > 0 && width <= kMaxLogoSide && height <= kMaxLogoSide;
}

// Decoded pixels: 3 or 4 bytes each (RGB or RGBA), row after row.
struct Pixels {
  int width = 0, height = 0, channels = 3;
  std::string bytes;
};

Result<Pixels> decodePng(std::string_view file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // The simplified interface keeps libpng's errors in `message` instead of ending the program.
  std::unique_ptr<png_image, void (*)(png_image*)> release(&image, png_image_free);
  // Reads only the header; the pixels come with png_image_finish_read.
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return Error{kDamaged};
  if (!fits(image.width, image.height)) return tooLarge(image.width, image.height);
  const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // Asking for one of these two formats makes libpng turn palette, grey and 16-bit images into
  // 8-bit RGB or RGBA.
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // 16-bit files from phones and scanners are sRGB like 8-bit ones; libpng would take them for
  // linear light unless told.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  Pixels out{static_cast<int>(image.width), static_cast<int>(image.height), alpha ? 4 : 3, {}};
  // PNG_IMAGE_SIZE counts from the format, so it is used only after the format has been set.
  out.bytes.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without padding, as Pixels holds them.
  if (!png_image_finish_read(&image, nullptr, out.bytes.data(), 0, nullptr)) return Error{kDamaged};
  return out;
}

Result<Pixels> decodeJpeg(std::string_view file) {
  std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitDecompress(), tjDestroy);
  if (!handle) return Error{kDamaged};
  auto* data = reinterpret_cast<const unsigned char*>(file.data());
  const auto size = static_cast<unsigned long>(file.size());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace)) {
    return Error{kDamaged};
  }
  if (!fits(width, height)) return tooLarge(width, height);
  // TurboJPEG does not turn CMYK or YCCK into RGB, so such files are decoded to four inks and
  // converted below.
  const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
  Pixels out{width, height, cmyk ? 4 : 3, {}};
  out.bytes.resize(static_cast<size_t>(width) * height * out.channels);
  // A warning (data cut short, a bad marker) counts as damage: the picture would be partly grey.
  if (tjDecompress2(handle.get(), data, size, reinterpret_cast<unsigned char*>(out.bytes.data()),
                    width, 0, height, cmyk ? TJPF_CMYK : TJPF_RGB, 0)) {
    return Error{kDamaged};
  }
  if (cmyk) {
    // Such files store their inks inverted (as Adobe's programs write them): light = C × K.
    std::string rgb(static_cast<size_t>(width) * height * 3, '\0');
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
      const auto ink = [&](int c) { return static_cast<unsigned char>(out.bytes[4 * i + c]); };
      for (int c = 0; c < 3; ++c) {
        // With a stored C of 200 and K of 128, red is 200 × 128 / 255 = 100.
        rgb[3 * i + c] = static_cast<char>(static_cast<unsigned char>(ink(c) * ink(3) / 255));
      }
    }
    out.bytes = std::move(rgb);
    // printable takes a fourth channel for alpha, so the inks must be down to three channels
    // before they leave here.
    out.channels = 3;
  }
  return out;
}

// Scaled down by averaging the pixels each new one covers, colours weighted by their alpha so
// that transparent pixels lend no colour to the edges.
LogoImage printable(const Pixels& in) {
  // The longer side is brought to kLogoPrintSide. The cap of 1 means a smaller logo is never
  // enlarged.
  const double scale = std::min(1.0, static_cast<double>(kLogoPrintSide) /
                                         static_cast<double>(std::max(in.width, in.height)));
  LogoImage out;
  // Rounded to the nearest pixel, and at least 1, so that a very thin logo does not lose a side.
  out.width = std::max(1, static_cast<int>(in.width * scale + 0.5));
  out.height = std::max(1, static_cast<int>(in.height * scale + 0.5));
  const bool alpha = in.channels == 4;
  bool opaque = true;
  out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
  if (alpha) out.alpha.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    // The source rows that fall into row y. From 10 rows to 4 the groups are 0–1, 2–4, 5–6 and
    // 7–9: each source row is used once, with no gap. The columns below work the same way.
    const int y0 = y * in.height / out.height,
              y1 = std::max(y0 + 1, (y + 1) * in.height / out.height);
    for (int x = 0; x < out.width; ++x) {
      const int x0 = x * in.width / out.width,
                x1 = std::max(x0 + 1, (x + 1) * in.width / out.width);
      double sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const auto* row = reinterpret_cast<const unsigned char*>(in.bytes.data()) +
                          static_cast<size_t>(sy) * in.width * in.channels;
        for (int sx = x0; sx < x1; ++sx) {
          const unsigned char* px = row + static_cast<size_t>(sx) * in.channels;
          // Without alpha all pixels weigh the same, which makes this a plain average.
          const double a = alpha ? px[3] : 255;
          for (int c = 0; c < 3; ++c) sum[c] += px[c] * a;
          sum[3] += a;
        }
      }
      const size_t i = static_cast<size_t>(y) * out.width + x;
      const double count = static_cast<double>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 3; ++c) {
        // An opaque red pixel and a transparent black one give 255 × 255 / 255 = 255, still full
        // red, where a plain average would darken it to half. A spot with no opacity at all has
        // nothing to divide by and becomes white.
        out.rgb[3 * i + c] =
            static_cast<char>(static_cast<unsigned char>(sum[3] > 0 ? sum[c] / sum[3] + 0.5 : 255));
      }
      if (alpha) {
        // Alpha is averaged over all the pixels covered: for 255 and 0 that is 127.5, rounded to
        // 128.
        const auto a = static_cast<unsigned char>(sum[3] / count + 0.5);
        out.alpha[i] = static_cast<char>(a);
        opaque = opaque && a == 255;
      }
    }
  }
  // An empty alpha means an opaque logo; logoPng chooses between RGB and RGBA by it.
  if (opaque) out.alpha.clear();
  return out;
}

}  // namespace

Result<LogoImage> decodeLogo(std::string_view dataUrl) {
  const std::string_view url = trimText(dataUrl);
  const size_t comma = url.find(',');
  if (comma == std::string_view::npos) return Error{kNotAnImage};
  std::string head(url.substr(0, comma));
  // Only the head is put in lower case, as base64 after the comma tells capitals from small
  // letters.
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!head.starts_with("data:image/") || !head.ends_with(";base64")) return Error{kNotAnImage};
  const auto bytes = decodeBase64(url.substr(comma + 1));
  if (!bytes) return Error{kNotAnImage};
  // The bytes say which decoder reads them: a JPEG named image/png is still placed.
  const std::optional<ImageKind> kind = imageKind(*bytes);
  // Bytes of no known kind leave `kind` empty, which differs from both values and is refused too.
  // So is a WebP, which must be converted before it comes here.
  if (kind != ImageKind::kPng && kind != ImageKind::kJpeg) return Error{kNotAnImage};
  auto pixels = kind == ImageKind::kPng ? decodePng(*bytes) : decodeJpeg(*bytes);
  if (!pixels) return Error{pixels.error()};
  return printable(*pixels);
}

std::string logoPng(const LogoImage& logo) {
  std::string pixels;
  const bool alpha = !logo.alpha.empty();
  if (alpha) {
    pixels.reserve(logo.alpha.size() * 4);
    // Colour and alpha are kept apart in LogoImage, but libpng takes them interleaved, four bytes
    // a pixel.
    for (size_t i = 0; i < logo.alpha.size(); ++i) {
      pixels.append(logo.rgb, 3 * i, 3);
      pixels += logo.alpha[i];
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(logo.width);
  image.height = static_cast<png_uint_32>(logo.height);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  const void* buffer = alpha ? pixels.data() : logo.rgb.data();
  png_alloc_size_t size = 0;
  // Without a buffer this call only measures the PNG. The second call writes into a string of that
  // size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, buffer, 0, nullptr)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, buffer, 0, nullptr)) return {};
  out.resize(size);
  return out;
}

}  // namespace calvara
