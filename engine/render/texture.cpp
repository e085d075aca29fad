#include "engine/render/texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/registry.h"
#include "engine/render/gl.h"

namespace cw {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// False for a PNG with a chunk longer than the bytes after it: the system's stb_image makes room
// for a chunk's stated length before it reads the chunk, so a few bytes could ask for 2 GiB.
bool PngChunksFit(std::string_view b) {
  auto be32 = [&](size_t i) {
    size_t v = 0;
    for (size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<uint8_t>(b[i + k]);
    return v;
  };
  for (size_t p = kPngSignature.size(); p + 8 <= b.size();) {
    const size_t length = be32(p);
    if (length > b.size() - p - 8) return false;
    if (b.substr(p + 4, 4) == "IEND") break;
    p += 12 + length;  // length, type, data, checksum
  }
  return true;
}

// False for a JPEG with a Huffman table of more than 256 codes: the system's stb_image writes past
// the end of its table on one, so such a picture is refused before stb sees it. Every table marker
// is checked wherever it stands, since stb skips stray bytes to find the next marker.
bool JpegTablesFit(std::string_view b) {
  auto at = [&](size_t i) { return i < b.size() ? static_cast<size_t>(static_cast<uint8_t>(b[i])) : 0u; };
  for (size_t i = b.find("\xFF\xC4"); i != std::string_view::npos; i = b.find("\xFF\xC4", i + 2)) {
    const size_t end = std::min(b.size(), i + 2 + ((at(i + 2) << 8) | at(i + 3)));
    for (size_t p = i + 4; p < end;) {
      size_t codes = 0;
      for (size_t k = 1; k <= 16; ++k) codes += at(p + k);
      if (codes > 256) return false;
      p += 17 + codes;
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba, bool smooth,
                                             bool repeat) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    throw std::invalid_argument("Texture::FromPixels: expected width * height * 4 bytes of RGBA");
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->pixels_ = std::move(rgba);
  t->smooth_ = smooth;
  t->repeat_ = repeat;
  return t;
}

std::shared_ptr<Texture> Texture::FromPng(const std::string& path, bool smooth, bool repeat) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) throw ContentError("cannot read the PNG image " + path + ": " + stbi_failure_reason());
  std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return FromPixels(w, h, std::move(px), smooth, repeat);
}

std::shared_ptr<Texture> Texture::FromBytes(std::string_view bytes, std::string* error, int maxSide) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (bytes.empty()) return fail("no picture data");
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return fail("picture data too large");
  const bool png = bytes.starts_with(kPngSignature);  // anything else may be read as a JPEG
  if (png && !PngChunksFit(bytes)) return fail("cannot decode the picture: a PNG chunk runs past the end of the data");
  if (!png && !JpegTablesFit(bytes)) return fail("cannot decode the picture: a JPEG table lists more than 256 codes");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) return fail("not a PNG or JPEG picture");
  if (w > maxSide || h > maxSide)
    return fail("picture of " + std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
                std::to_string(maxSide) + " pixels a side");
  stbi_uc* px = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
  if (!px) return fail(std::string("cannot decode the picture: ") + stbi_failure_reason());
  std::vector<uint8_t> rgba(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return FromPixels(w, h, std::move(rgba), true, false);
}

Texture::~Texture() {
  if (glId_ && glGeneration_ == gl::Generation()) glDeleteTextures(1, &glId_);
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != pixels_.size()) throw std::invalid_argument("Texture::SetPixels: the size must not change");
  pixels_ = std::move(rgba);
  dirty_ = true;
}

unsigned Texture::GlId() const {
  if (gl::Generation() == 0) return 0;
  if (glGeneration_ != gl::Generation()) {
    glId_ = 0;  // made by a context that is gone
    dirty_ = true;
  }
  if (!glId_) {
    glGenTextures(1, &glId_);
    glGeneration_ = gl::Generation();
  }
  if (dirty_) {
    glBindTexture(GL_TEXTURE_2D, glId_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    const GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (smooth_) {
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    dirty_ = false;
  }
  return glId_;
}

}  // namespace cw
