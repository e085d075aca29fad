#include "engine/ui/picture.h"

#include <map>

#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/icons.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace cw {

Picture LoadPicture(const std::string& name, const std::string& contentDir) {
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  if (name.empty()) return {};
  const std::string key = name.rfind("icon:", 0) == 0 ? name : contentDir + "/" + name;
  if (auto it = cache.find(key); it != cache.end()) return {name, it->second};

  std::shared_ptr<Texture> texture;
  if (name.rfind("icon:", 0) == 0) {
    texture = MakeIcon(name.substr(5));
    if (!texture) {
      std::string known;
      for (auto& n : IconNames()) known += (known.empty() ? "" : ", ") + n;
      throw ContentError("no icon '" + name.substr(5) + "' (icons: " + known + ")");
    }
  } else {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(key.c_str(), &w, &h, &channels, 4);
    if (!data) throw ContentError("cannot read the PNG picture '" + key + "': " + stbi_failure_reason());
    texture = Texture::FromPixels(w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4), true, false);
    stbi_image_free(data);
  }
  cache[key] = texture;
  return {name, texture};
}

void FieldCodec<Picture>::Read(const Json& j, Picture& v, LoadContext&) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) throw ContentError("expected \"icon:NAME\" or a PNG path below content/");
  v = LoadPicture(j.get<std::string>(), World::HasCurrent() ? World::Current().options().contentDir : CW_CONTENT_DIR);
}

}  // namespace cw
