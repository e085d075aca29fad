#include "engine/render/picture_decoder.h"

#include <spng.h>
#include <turbojpeg.h>

#include <memory>

namespace cw {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegStart = "\xFF\xD8";

std::string TooLarge(uint32_t w, uint32_t h, int maxSide) {
  return "picture of " + std::to_string(w) + "x" + std::to_string(h) + " is larger than " + std::to_string(maxSide) +
         " pixels a side";
}

std::optional<DecodedPicture> DecodePng(std::string_view bytes, int maxSide, std::string& why) {
  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), spng_ctx_free);
  if (!ctx) {
    why = "out of memory";
    return std::nullopt;
  }
  // Every chunk lies inside the bytes, so none may claim more than they hold; the chunks kept
  // beside the pixels (texts, colour profiles) are bounded the same way.
  int err = spng_set_chunk_limits(ctx.get(), bytes.size(), bytes.size());
  if (!err) err = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  spng_ihdr header{};
  if (!err) err = spng_get_ihdr(ctx.get(), &header);
  if (!err && (header.width > static_cast<uint32_t>(maxSide) || header.height > static_cast<uint32_t>(maxSide))) {
    why = TooLarge(header.width, header.height, maxSide);
    return std::nullopt;
  }
  size_t size = 0;
  if (!err) err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
  DecodedPicture picture;
  if (!err) {
    picture.rgba.resize(size);
    err = spng_decode_image(ctx.get(), picture.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  }
  if (err) {
    why = std::string("cannot decode the PNG: ") + spng_strerror(err);
    return std::nullopt;
  }
  picture.width = static_cast<int>(header.width);
  picture.height = static_cast<int>(header.height);
  return picture;
}

std::optional<DecodedPicture> DecodeJpeg(std::string_view bytes, int maxSide, std::string& why) {
  // A decoder of its own for each picture, so that nothing (no Huffman table) is left over from the
  // picture before.
  std::unique_ptr<void, decltype(&tjDestroy)> tj(tjInitDecompress(), tjDestroy);
  if (!tj) {
    why = "out of memory";
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  int w = 0, h = 0, subsampling = 0, colourSpace = 0;
  if (tjDecompressHeader3(tj.get(), data, bytes.size(), &w, &h, &subsampling, &colourSpace) != 0) {
    why = std::string("cannot decode the JPEG: ") + tjGetErrorStr2(tj.get());
    return std::nullopt;
  }
  if (w < 1 || h < 1 || w > maxSide || h > maxSide) {
    why = TooLarge(w, h, maxSide);
    return std::nullopt;
  }
  DecodedPicture picture{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  // At most a few hundred scans of a progressive picture, and broken data is an error, not a
  // picture of whatever came out.
  if (tjDecompress2(tj.get(), data, bytes.size(), picture.rgba.data(), w, 0, h, TJPF_RGBA,
                    TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING) != 0) {
    why = std::string("cannot decode the JPEG: ") + tjGetErrorStr2(tj.get());
    return std::nullopt;
  }
  return picture;
}

}  // namespace

std::optional<DecodedPicture> DecodePicture(std::string_view bytes, int maxSide, std::string* error) {
  std::string why;
  std::optional<DecodedPicture> picture;
  if (bytes.empty())
    why = "no picture data";
  else if (bytes.starts_with(kPngSignature))
    picture = DecodePng(bytes, maxSide, why);
  else if (bytes.starts_with(kJpegStart))
    picture = DecodeJpeg(bytes, maxSide, why);
  else
    why = "not a PNG or JPEG picture";
  if (!picture && error) *error = std::move(why);
  return picture;
}

}  // namespace cw
