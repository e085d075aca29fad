// Fuzzes the decoding of downloaded pictures (PNG or JPEG bytes): a texture of the size it says, or
// a refusal.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto texture =
      cw::Texture::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, 256);
  if (texture && (texture->width() < 1 || texture->width() > 256 || texture->height() < 1 || texture->height() > 256 ||
                  texture->pixels().size() != size_t(texture->width()) * texture->height() * 4))
    std::abort();
  return 0;
}
