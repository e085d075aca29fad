/*
 * Turns a picture's name into a texture kept in the world's asset store. The prefix picks the
 * source: an icon drawn in code, a material's texture, or a PNG under the content folder. Scene
 * fields go through the same load, and unloading rebuilds the same key, so it needs the name the
 * picture was loaded by.
 */
#include "engine/ui/picture.h"

#include <algorithm>
#include <compare>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/icons.h"

namespace cw {
namespace {

// Pictures are textures of their own kind, cached apart from the materials' textures.
struct PictureKey {
  std::string key;                                                   // "icon:NAME" or the picture's path
  bool operator<(const PictureKey& o) const { return key < o.key; }  // older libc++ has no <=> for strings
};

// An icon's key is its bare name. Other names get the content folder in front: with folder
// "content", "material:WallStars" becomes "content/material:WallStars".
PictureKey KeyOf(const std::string& name, const std::string& contentDir) {
  return {name.rfind("icon:", 0) == 0 ? name : contentDir + "/" + name};
}

}  // namespace

Picture LoadPicture(World& world, const std::string& name) {
  if (name.empty()) return {};
  const bool icon = name.rfind("icon:", 0) == 0, material = name.rfind("material:", 0) == 0;
  const PictureKey key = KeyOf(name, world.options().contentDir);
  auto make = [&] {
    std::shared_ptr<Texture> texture;
    if (icon) {
      texture = MakeIcon(name.substr(5));
      if (!texture) {
        std::string known;
        for (auto& n : IconNames()) known += (known.empty() ? "" : ", ") + n;
        throw ContentError("no icon '" + name.substr(5) + "' (icons: " + known + ")");
      }
    } else if (material) {
      // The picture shares ownership of the material's own texture.
      texture = LoadMaterial(world, name.substr(9))->texture;
      if (!texture) throw ContentError("material '" + name.substr(9) + "' has no texture to show");
    } else {
      const std::filesystem::path relative(name);
      // Whole path components are compared, so "a..b.png" passes while "x/../y.png" is refused
      // before the file is opened.
      const bool inside = !relative.is_absolute() &&
                          std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
      if (!inside) throw ContentError("'" + name + "': a picture's path is below content/, without '..'");
      texture = Texture::FromPng(key.key, true, false);
    }
    return texture;
  };
  return {name, world.Assets<Texture, PictureKey>().Load(key, make)};
}

void UnloadPicture(World& world, const std::string& name) {
  world.Assets<Texture, PictureKey>().Unload(KeyOf(name, world.options().contentDir));
}

void FieldCodec<Picture>::Read(const Json& j, Picture& v, LoadContext& ctx) {
  if (j.is_null()) {
    // An explicit null clears whatever picture the field held.
    v = {};
    return;
  }
  if (!j.is_string()) throw ContentError("expected \"icon:NAME\", \"material:NAME\" or a PNG path below content/");
  v = LoadPicture(ctx.world(), j.get<std::string>());
}

}  // namespace cw
