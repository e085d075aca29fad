/*
 * Builds textures from raw RGBA or decoded pictures and uploads them to OpenGL on demand. FromPng
 * and FromBytes both end in FromPixels, whose size check lets the later loops and the upload index
 * pixels_ by width and height. GlId uploads while dirty_ is set, and compares context generations
 * to notice that its name belongs to an earlier context. The pixels stay in memory after an
 * upload, so a new context can be filled from them.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/read_file.h"
#include "engine/core/registry.h"
#include "engine/render/gl.h"
#include "engine/render/picture_decoder.h"

namespace cw {
namespace {

// Pictures of the game's own content may be larger than downloaded ones.
constexpr int kMaxContentSide = 8192;

}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba, bool smooth,
                                             bool repeat) {
  // The sides are tested first, so a negative one never reaches the cast, and the product is
  // worked out in size_t rather than int. A 2 x 3 picture needs 24 bytes.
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
  const std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) throw ContentError("cannot read the PNG image " + path + ": the file cannot be opened");
  std::string error;
  std::optional<DecodedPicture> picture = DecodePicture(*bytes, kMaxContentSide, &error);
  if (!picture) throw ContentError("cannot read the PNG image " + path + ": " + error);
  return FromPixels(picture->width, picture->height, std::move(picture->rgba), smooth, repeat);
}

std::shared_ptr<Texture> Texture::FromBytes(std::string_view bytes, std::string* error, int maxSide) {
  std::optional<DecodedPicture> picture = DecodePicture(bytes, maxSide, error);
  if (!picture) return nullptr;
  return FromPixels(picture->width, picture->height, std::move(picture->rgba), true, false);
}

Texture::~Texture() {
  // A name from an earlier context is left alone: in the current one the same number may belong to
  // another texture.
  if (glId_ && glGeneration_ == gl::Generation()) glDeleteTextures(1, &glId_);
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != pixels_.size()) throw std::invalid_argument("Texture::SetPixels: the size must not change");
  pixels_ = std::move(rgba);
  dirty_ = true;
  visible_.reset();
}

Texture::Texels Texture::Visible() const {
  if (visible_) return *visible_;
  // Starts inside out, so the first texel with alpha sets all four sides. In a 4 x 4 picture where
  // only texel (2, 1) shows, the result is {2, 1, 3, 2}.
  Texels v{width_, height_, 0, 0};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (pixels_[(static_cast<size_t>(y) * width_ + x) * 4 + 3]) {
        v = {std::min(v.x0, x), std::min(v.y0, y), std::max(v.x1, x + 1), std::max(v.y1, y + 1)};
      }
  if (v.x1 <= v.x0) v = {0, 0, 0, 0};
  visible_ = v;
  return v;
}

unsigned Texture::GlId() const {
  // Returns before any GL call and leaves dirty_ as it is, so the upload can still happen later.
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
      // Must follow glTexImage2D, because the smaller levels are made from the one just uploaded.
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
