#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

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
    // Four bytes per pixel for both formats, though a JPEG carries no alpha: 5 * 3 * 4 = 60.
    EXPECT_EQ(t->pixels().size(), 5u * 3 * 4);
  }
}

// A JPEG whose first Huffman table claims 16 * 17 codes.
std::string JpegWithAnOverfullTable() {
  std::string jpeg = EncodePicture(4, 4, true);
  const size_t table = jpeg.find("\xFF\xC4");
  for (size_t k = 0; k < 16; ++k) jpeg[table + 5 + k] = 17;
  return jpeg;
}

// A PNG whose second chunk says it holds 2 GiB: nothing may make room for it.
std::string PngWithAChunkOf2GiB() {
  const std::string png = EncodePicture(4, 4, false);
  const size_t afterHeader = 8 + 25;  // the signature, then the header chunk
  return png.substr(0, afterHeader) + std::string("\x7F\xFF\xFF\xFF", 4) + "IDAT" + png.substr(afterHeader + 8);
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
  const std::string png = EncodePicture(4, 4, false), jpeg = EncodePicture(4, 4, true);
  struct Case {
    std::string bytes;
    const char* error;
  } cases[] = {
      {"", "no picture data"},
      {"<html><body>Not found</body></html>", "not a PNG or JPEG"},
      {png.substr(0, png.size() / 2), "cannot decode the PNG"},
      {jpeg.substr(0, jpeg.size() / 2), "cannot decode the JPEG"},
      {EncodePicture(3000, 1, false), "picture of 3000x1 is larger than 2048 pixels"},
      {EncodePicture(1, 3000, true), "picture of 1x3000 is larger than 2048 pixels"},
      {JpegWithAnOverfullTable(), "cannot decode the JPEG"},
      {PngWithAChunkOf2GiB(), "cannot decode the PNG"},
      {FoundByFuzzing("png_idat_of_1_5_gib.png"), "cannot decode the PNG"},
      {FoundByFuzzing("png_chunk_past_the_end.png"), "cannot decode the PNG"},
      {FoundByFuzzing("jpeg_broken_entropy_data.jpg"), "cannot decode the JPEG"},
      {FoundByFuzzing("jpeg_read_outside_tables.jpg"), "cannot decode the JPEG"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Texture::FromBytes(c.bytes, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// A w x h JPEG whose scan reads Huffman tables 2 and 3; `defined` false: its file defines only
// tables 0 and 1.
std::string JpegOnTables2And3(int w, int h, bool defined) {
  std::string jpeg = EncodePicture(w, h, true);
  const size_t dht = jpeg.find("\xFF\xC4");
  const size_t end = dht + 2 + ((uint8_t(jpeg[dht + 2]) << 8) | uint8_t(jpeg[dht + 3]));
  for (size_t p = dht + 4; p < end;) {
    if (defined) jpeg[p] = char(jpeg[p] | 2);  // class and number: 0x00 becomes 0x02, 0x11 becomes 0x13
    size_t codes = 0;
    for (size_t k = 1; k <= 16; ++k) codes += uint8_t(jpeg[p + k]);
    p += 17 + codes;
  }
  const size_t sos = jpeg.find("\xFF\xDA");
  for (int c = 0; c < uint8_t(jpeg[sos + 4]); ++c) {
    char& tables = jpeg[sos + 6 + 2 * c];
    tables = tables == 0 ? char(0x22) : char(0x33);
  }
  return jpeg;
}

// The sequence that crashed an earlier decoder: three pictures that define tables 2 and 3, then
// one that reads them without defining them, which must not find the tables of the picture before.
TEST(PictureBytes, NothingIsLeftOverFromThePictureBefore) {
  const std::string lacking = JpegOnTables2And3(16, 16, false);
  std::string alone;
  EXPECT_FALSE(Texture::FromBytes(lacking, &alone));
  EXPECT_NE(alone.find("Huffman table 0x02 was not defined"), std::string::npos) << alone;
  for (int round = 0; round < 2; ++round) {
    for (auto [w, h] : {std::pair{16, 16}, {8, 24}, {32, 8}}) {
      std::string error;
      auto t = Texture::FromBytes(JpegOnTables2And3(w, h, true), &error);
      ASSERT_TRUE(t) << error;
      EXPECT_EQ(t->width(), w);
    }
    std::string after;
    EXPECT_FALSE(Texture::FromBytes(lacking, &after));
    EXPECT_EQ(after, alone);
  }
}

}  // namespace
}  // namespace cw
