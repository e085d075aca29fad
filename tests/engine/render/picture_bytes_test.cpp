#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tests/helpers/pictures.h"

namespace cw {
namespace {

using test::EncodePicture;

TEST(PictureBytes, PngAndJpegDecode) {
  for (bool jpeg : {false, true}) {
    std::string error;
    auto t = Texture::FromBytes(EncodePicture(5, 3, jpeg), &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width(), 5);
    EXPECT_EQ(t->height(), 3);
    EXPECT_EQ(t->pixels().size(), 5u * 3 * 4);
  }
}

// A JPEG whose first Huffman table claims 16 * 17 codes: the decoder would write past its table.
std::string JpegWithAnOverfullTable() {
  std::string jpeg = EncodePicture(4, 4, true);
  const size_t table = jpeg.find("\xFF\xC4");
  if (table == std::string::npos) return jpeg;
  for (size_t k = 0; k < 16; ++k) jpeg[table + 5 + k] = 17;
  return jpeg;
}

// Inputs the fuzzer found, in tests/fixtures/pictures.
std::string FoundByFuzzing(const std::string& name) {
  std::ifstream in(CW_FIXTURES_DIR "/pictures/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_FALSE(bytes.str().empty()) << name;
  return bytes.str();
}

TEST(PictureBytes, WhatIsNotAPictureIsAnError) {
  const std::string png = EncodePicture(4, 4, false);
  struct Case {
    std::string bytes;
    const char* error;
  } cases[] = {
      {"", "no picture data"},
      {"<html><body>Not found</body></html>", "not a PNG or JPEG"},
      {png.substr(0, png.size() / 2), "cannot decode"},
      {EncodePicture(3000, 1, false), "larger than 2048 pixels"},
      {JpegWithAnOverfullTable(), "more than 256 codes"},
      // A chunk stating 1.5 GiB in a 157-byte PNG: no room is made for it.
      {FoundByFuzzing("png_idat_of_1_5_gib.png"), "PNG chunk runs past the end"},
      {FoundByFuzzing("png_chunk_past_the_end.png"), "PNG chunk runs past the end"},
      // Broken entropy-coded data: the decoder's bit reader shifts by 32 on its way to the refusal.
      {FoundByFuzzing("jpeg_broken_entropy_data.jpg"), "cannot decode"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Texture::FromBytes(c.bytes, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace cw
