#pragma once
// Textures from RGBA pixels. They can be made without a GL context (headless); the pixels go to
// the GPU the first time a renderer draws with them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class Texture {
 public:
  // `rgba` holds width * height * 4 bytes, rows top to bottom.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba, bool smooth = true,
                                             bool repeat = true);
  // Reads a PNG file; throws ContentError naming the file and what is wrong with it.
  static std::shared_ptr<Texture> FromPng(const std::string& path, bool smooth = true, bool repeat = true);
  // Decodes a PNG or JPEG held in memory (a download); nullptr and `error` set when the bytes are
  // not such a picture or it is more than `maxSide` pixels wide or high.
  static std::shared_ptr<Texture> FromBytes(std::string_view bytes, std::string* error = nullptr, int maxSide = 2048);
  ~Texture();
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  bool smooth() const { return smooth_; }
  bool repeat() const { return repeat_; }
  // Replaces the pixels (same size); uploaded again on next use.
  void SetPixels(std::vector<uint8_t> rgba);
  // The box of texels whose alpha is not zero, x0, y0 in and x1, y1 past it (x1 = x0 when there
  // are none): nothing outside it shows.
  struct Texels {
    int x0, y0, x1, y1;
  };
  Texels Visible() const;

  // Renderer side: the GL name, uploading first if needed. Needs a current GL context.
  unsigned GlId() const;

 private:
  Texture() = default;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  bool smooth_ = true, repeat_ = true;
  mutable unsigned glId_ = 0;
  mutable int glGeneration_ = 0;  // the GL context glId_ belongs to
  mutable bool dirty_ = true;
  mutable std::optional<Texels> visible_;  // worked out when first asked for
};

}  // namespace cw
