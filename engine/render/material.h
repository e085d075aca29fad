#pragma once
// Materials: a colour, an optional texture with offset and scale, and whether it is see-through.
// Named materials live in content/materials/NAME.json:
//   {"color": "#ffffff", "texture": "bricks", "textureScale": [2, 1], "textureOffset": [0, 0]}
//   "texture" is a pattern name (stripes, dots, checks, bricks, wood, flowers, stars, hearts), a pattern in
//   chosen colours {"pattern": "dots", "colors": ["#ffffff", "#ff9ec4"]}, or an image file
//   content/textures/NAME.png. "transparent": true blends it (also implied by a colour alpha < 1).
// "Default" (plain white) needs no file.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/texture.h"

namespace cw {

struct Material {
  std::string name;
  Color color{1};
  std::shared_ptr<Texture> texture;  // null: plain colour
  Vec2 textureOffset{0};             // added to the texture coordinates (scrolling)
  Vec2 textureScale{1};              // repeats of the texture per face
  bool transparent = false;

  // Drawn after opaque things, blended and sorted back to front.
  bool IsTransparent() const { return transparent || color.a < 0.999f; }
};

// The named material, loaded once per world; throws ContentError when it is unknown or its file is bad.
std::shared_ptr<Material> LoadMaterial(World& world, std::string_view name);
// Lets the world's copy go (renderers using it keep it); the next load reads the file again.
void UnloadMaterial(World& world, std::string_view name);
// The same, but nullptr (and a warning) instead of an error; for game code swapping materials.
std::shared_ptr<Material> FindMaterial(World& world, std::string_view name);
// The plain white material renderers start with.
const std::shared_ptr<Material>& DefaultMaterial();
// A texture by name: a pattern, or content/textures/NAME.png; throws ContentError.
std::shared_ptr<Texture> LoadTexture(World& world, std::string_view name);
void UnloadTexture(World& world, std::string_view name);

// Scene fields naming a material: "material": "Brick" (or "material:Brick").
template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static void Read(const Json& j, std::shared_ptr<Material>& v, LoadContext&);
};

}  // namespace cw
