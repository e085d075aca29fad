/*
 * Loads materials from JSON files and textures from patterns or PNG files, sharing them by name
 * within a world. LoadMaterial checks the name and, through the cache, has ParseMaterial read the
 * file key by key; a texture named there goes through LoadTexture and its own cache. Failures
 * travel up as ContentError, gaining the file and key on the way, and FindMaterial turns them into
 * a warning and a null pointer.
 */
#include "engine/render/material.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/core/world.h"
#include "engine/render/procedural_texture.h"

namespace cw {
namespace {

// Loaded once per world, so that its scenes share them.
template <class T, class Make>
std::shared_ptr<T> Cached(World& world, std::string_view name, Make&& make) {
  return world.Assets<T>().Load(std::string(name), make);
}

// Material files hold no object references.
struct NoReferences : LoadContext {
  using LoadContext::LoadContext;
  // Field codecs require a LoadContext even for a plain colour; this one serves them and throws if
  // a value asks for an object or prefab.
  void Resolve(const Json&, std::function<void(GameObject*)>) override {
    throw ContentError("materials cannot refer to objects");
  }
  void CheckPrefab(const std::string&) override { throw ContentError("materials cannot name prefabs"); }
};

Color ReadColor(World& world, const Json& j) {
  Color c;
  NoReferences none(world);
  // Goes through the codec of Vec4 fields, so a colour is written here as it is in such a field.
  FieldCodec<Vec4>::Read(j, c, none);
  return c;
}

Vec2 ReadVec2(const Json& j) {
  // Exactly two numbers, whole or fractional: [2, 0.5] passes, while [2] and a lone 2 are
  // rejected.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) throw ContentError("expected [x, y]");
  return {j[0].get<float>(), j[1].get<float>()};
}

std::shared_ptr<Texture> ReadTexture(World& world, const Json& j) {
  // A texture given by name is shared through the cache; a pattern object below makes a new
  // texture for this material.
  if (j.is_string()) return LoadTexture(world, j.get<std::string>());
  if (!j.is_object() || !j.contains("pattern") || !j["pattern"].is_string())
    throw ContentError("expected a texture name or {\"pattern\": NAME, \"colors\": [A, B]}");
  const std::string pattern = j["pattern"].get<std::string>();
  Color a, b;
  // The pattern's own colours are set first, so they remain when "colors" is left out.
  DefaultPatternColors(pattern, a, b);
  for (auto& [key, value] : j.items()) {
    if (key == "pattern") continue;
    if (key != "colors") throw ContentError("unknown key '" + key + "' (pattern, colors)");
    if (!value.is_array() || value.size() != 2) throw ContentError("colors: expected two colours");
    a = ReadColor(world, value[0]);
    b = ReadColor(world, value[1]);
  }
  auto t = MakePattern(pattern, a, b);
  if (!t) throw ContentError("unknown pattern '" + pattern + "'");
  return t;
}

std::shared_ptr<Material> ParseMaterial(World& world, const std::string& name, const std::string& path) {
  const std::optional<std::string> text = ReadFile(path);
  if (!text) throw ContentError("unknown material '" + name + "' (no file " + path + ")");
  Json doc;
  try {
    // The arguments after the text mean no callback, exceptions on errors, and comments allowed in
    // the file.
    doc = Json::parse(*text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    throw ContentError(path + ": not valid JSON: " + e.what());
  }
  if (!doc.is_object()) throw ContentError(path + ": a material is one JSON object");
  auto m = std::make_shared<Material>();
  m->name = name;
  // Keys missing from the file leave the Material's defaults in place, so an empty object is a
  // valid material.
  for (auto& [key, value] : doc.items()) {
    try {
      // A "transparent" that is not a boolean fails its condition and falls through to the last
      // branch, which is why that message also speaks of a bad value.
      if (key == "color")
        m->color = ReadColor(world, value);
      else if (key == "texture")
        m->texture = ReadTexture(world, value);
      else if (key == "textureOffset")
        m->textureOffset = ReadVec2(value);
      else if (key == "textureScale")
        m->textureScale = ReadVec2(value);
      else if (key == "transparent" && value.is_boolean())
        m->transparent = value.get<bool>();
      else
        throw ContentError("unknown key or bad value (color, texture, textureOffset, textureScale, transparent)");
    } catch (const ContentError& e) {
      // Puts the file and key before the reason, as in "PATH: textureScale: expected [x, y]".
      throw ContentError(path + ": " + key + ": " + e.what());
    }
  }
  return m;
}

// Names of materials and textures are file names in their content folder, never paths out of it.
void CheckAssetName(std::string_view kind, std::string_view name) {
  // The name is pasted into a file path, so a slash is refused, and so is ".." anywhere, even in
  // "a..b".
  if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
    throw ContentError("'" + std::string(name) + "' is not a " + std::string(kind) + " name (a file name in content/" +
                       std::string(kind) + "s)");
}

}  // namespace

const std::shared_ptr<Material>& DefaultMaterial() {
  // Made on the first call and shared by every world, so a change to this object shows wherever it
  // is used.
  static const std::shared_ptr<Material> m = [] {
    auto d = std::make_shared<Material>();
    d->name = "Default";
    return d;
  }();
  return m;
}

std::shared_ptr<Texture> LoadTexture(World& world, std::string_view name) {
  CheckAssetName("texture", name);
  return Cached<Texture>(world, name, [&]() -> std::shared_ptr<Texture> {
    Color a, b;
    DefaultPatternColors(name, a, b);
    // Patterns are tried first, so a PNG file with a pattern's name is not read.
    if (auto pattern = MakePattern(name, a, b)) return pattern;
    try {
      return Texture::FromPng(world.options().contentDir + "/textures/" + std::string(name) + ".png");
    } catch (const ContentError& e) {
      // Both attempts have failed by now, so the message names both.
      throw ContentError("texture '" + std::string(name) + "' is not a pattern, and " + e.what());
    }
  });
}

void UnloadTexture(World& world, std::string_view name) {
  world.Assets<Texture>().Unload(std::string(name));
}

std::shared_ptr<Material> LoadMaterial(World& world, std::string_view name) {
  // Answered before the cache and the folder, so a file named Default.json is not read.
  if (name == "Default") return DefaultMaterial();
  CheckAssetName("material", name);
  return Cached<Material>(world, name, [&] {
    return ParseMaterial(world, std::string(name),
                         world.options().contentDir + "/materials/" + std::string(name) + ".json");
  });
}

void UnloadMaterial(World& world, std::string_view name) {
  world.Assets<Material>().Unload(std::string(name));
}

std::shared_ptr<Material> FindMaterial(World& world, std::string_view name) {
  // Only content errors become a warning; other exceptions pass through. Callers have to handle
  // the null result.
  try {
    return LoadMaterial(world, name);
  } catch (const ContentError& e) {
    Warn(e.what());
    return nullptr;
  }
}

void FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& v, LoadContext& ctx) {
  if (!j.is_string()) throw ContentError("expected a material name");
  // Taken by reference because the view must point into the string held by `j`, not into a
  // temporary copy.
  std::string_view name = j.get_ref<const std::string&>();
  // The prefix is nine characters long: "material:Sand" becomes "Sand", the same cache key as the
  // bare name.
  if (name.starts_with("material:")) name.remove_prefix(9);  // the asset-reference spelling
  // Assigned only once the load has succeeded, so `v` keeps its old material when it throws.
  v = LoadMaterial(ctx.world(), name);
}

}  // namespace cw
