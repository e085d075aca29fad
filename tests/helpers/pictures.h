#pragma once
// Pictures encoded in memory, as a download would bring them.
#include <string>

namespace cw::test {

// A w x h picture of one light colour, as PNG or JPEG bytes.
std::string EncodePicture(int w, int h, bool jpeg = false);

}  // namespace cw::test
