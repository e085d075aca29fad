/*
 * Fills a picture with one grey value and encodes it through a callback that appends the encoder's
 * output to a string, so no file is written.
 */
#include "tests/helpers/pictures.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace cw::test {

std::string EncodePicture(int w, int h, bool jpeg) {
  // Three bytes per pixel with no row padding, hence the stride w * 3 below.
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3, 200);
  std::string out;
  auto write = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
  };
  if (jpeg)
    stbi_write_jpg_to_func(write, &out, w, h, 3, rgb.data(), 90);
  else
    stbi_write_png_to_func(write, &out, w, h, 3, rgb.data(), w * 3);
  return out;
}

}  // namespace cw::test
