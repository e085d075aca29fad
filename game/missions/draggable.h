#pragma once
// A furniture icon on the furnishing panel: its picture follows the finger, and flies home when it
// is let go anywhere but on its own spot. The object's name says which spot takes it.
#include <vector>

#include "engine/core/registry.h"
#include "engine/ui/pointer_handler.h"

namespace cw {

class Draggable : public Component, public PointerHandler {
 public:
  // Element 0 is the picture that follows the finger (an image with a rectangle).
  std::vector<Ref<GameObject>> Sprite;

  void Start() override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

  // Puts the object's picture back home at once.
  void returntoposition(GameObject* obj);
  // Destroys the object.
  void destroy(GameObject* gb);

  static void Describe(TypeBuilder<Draggable>& t);

  static constexpr float kReturnTime = 0.5f;

 private:
  GameObject* Picture() const { return Sprite.empty() ? nullptr : Sprite[0].get(); }

  Vec3 pos1{0};  // the picture's home; x and y are used
};

}  // namespace cw
