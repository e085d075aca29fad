#pragma once
// Decoding of PNG and JPEG pictures held in memory, downloaded or read from content. The picture's
// size is checked against the bound before any memory is taken for its pixels. One implementation
// per platform behind this one call: on the desktop libspng and TurboJPEG.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

struct DecodedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

// The picture in `bytes`; nothing, and `error` set, when they are not a whole PNG or JPEG picture or
// it is more than `maxSide` pixels wide or high.
std::optional<DecodedPicture> DecodePicture(std::string_view bytes, int maxSide, std::string* error);

}  // namespace cw
