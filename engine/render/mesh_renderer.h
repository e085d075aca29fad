#pragma once
// Draws a primitive mesh with a material:
//   {"type": "MeshRenderer", "mesh": "box", "size": [2, 1, 1], "material": "Brick", "color": "#e04040"}
// "size" is the extent along x, y and z (a plane uses x and z); "segments" the sides of round
// shapes; "color" tints the material; "castShadows" defaults to true.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace cw {

class MeshRenderer : public Component {
 public:
  static void Describe(TypeBuilder<MeshRenderer>& t);
  void OnEnable() override;
  void OnDisable() override;

  MeshKind mesh = MeshKind::Box;
  Vec3 size{1};
  int segments = 24;
  Color color{1};  // multiplied with the material's colour
  bool castShadows = true;

  // This renderer's own material: copied from the shared one on first use, so that changing it
  // (colour, texture, offset) leaves other renderers alone.
  Material& material();
  // The material as assigned (shared with others until material() makes a copy).
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Assigns a material, shared again; a null one means the default.
  void SetMaterial(std::shared_ptr<Material> m);

  // Renderer side: the mesh and the matrix that scales it to `size` and places it.
  const Mesh& GetMesh() const;
  Mat4 ModelMatrix() const;

 private:
  std::shared_ptr<Material> material_ = DefaultMaterial();
  bool ownsMaterial_ = false;
};

}  // namespace cw
