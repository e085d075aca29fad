#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace cw {
namespace {

// A w x h picture encoded as PNG or JPEG in memory, as a download would bring it.
std::string Encode(int w, int h, bool jpeg) {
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

TEST(PictureBytes, PngAndJpegDecode) {
  for (bool jpeg : {false, true}) {
    std::string error;
    auto t = Texture::FromBytes(Encode(5, 3, jpeg), &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width(), 5);
    EXPECT_EQ(t->height(), 3);
    EXPECT_EQ(t->pixels().size(), 5u * 3 * 4);
  }
}

TEST(PictureBytes, WhatIsNotAPictureIsAnError) {
  const std::string png = Encode(4, 4, false);
  struct Case {
    std::string bytes;
    const char* error;
  } cases[] = {
      {"", "no picture data"},
      {"<html><body>Not found</body></html>", "not a PNG or JPEG"},
      {png.substr(0, png.size() / 2), "cannot decode"},
      {Encode(3000, 1, false), "larger than 2048 pixels"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Texture::FromBytes(c.bytes, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace cw
