#pragma once
// A picture for an image, named in scene files: "icon:star" (one of our drawn icons), the texture
// of a material ("material:WallStars", one tile of its pattern) or a PNG file below content/
// ("textures/castle.png").
#include <memory>
#include <string>

#include "engine/core/registry.h"

namespace cw {

class Texture;

struct Picture {
  std::string name;  // as written in the scene; empty for none
  std::shared_ptr<Texture> texture;
};

// Loads a picture by name (once per world, from its content folder); throws ContentError naming what is wrong.
Picture LoadPicture(World& world, const std::string& name);
// Lets the world's copy go (images showing it keep it).
void UnloadPicture(World& world, const std::string& name);

template <>
struct FieldCodec<Picture> {
  static void Read(const Json& j, Picture& v, LoadContext&);
};

}  // namespace cw
