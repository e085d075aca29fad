#include "engine/ui/picture.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/icons.h"

namespace cw {

Picture LoadPicture(const std::string& name, const std::string& contentDir) {
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  if (name.empty()) return {};
  const bool icon = name.rfind("icon:", 0) == 0, material = name.rfind("material:", 0) == 0;
  const std::string key = icon ? name : contentDir + "/" + name;
  if (auto it = cache.find(key); it != cache.end()) return {name, it->second};

  std::shared_ptr<Texture> texture;
  if (icon) {
    texture = MakeIcon(name.substr(5));
    if (!texture) {
      std::string known;
      for (auto& n : IconNames()) known += (known.empty() ? "" : ", ") + n;
      throw ContentError("no icon '" + name.substr(5) + "' (icons: " + known + ")");
    }
  } else if (material) {
    texture = LoadMaterial(name.substr(9))->texture;
    if (!texture) throw ContentError("material '" + name.substr(9) + "' has no texture to show");
  } else {
    const std::filesystem::path relative(name);
    const bool inside = !relative.is_absolute() &&
                        std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
    if (!inside) throw ContentError("'" + name + "': a picture's path is below content/, without '..'");
    texture = Texture::FromPng(key, true, false);
  }
  cache[key] = texture;
  return {name, texture};
}

void FieldCodec<Picture>::Read(const Json& j, Picture& v, LoadContext&) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) throw ContentError("expected \"icon:NAME\", \"material:NAME\" or a PNG path below content/");
  v = LoadPicture(j.get<std::string>(), World::HasCurrent() ? World::Current().options().contentDir : CW_CONTENT_DIR);
}

}  // namespace cw
