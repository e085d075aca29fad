#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <string_view>

#include "engine/core/math.h"

namespace cw {

class GameObject;

enum class Space { Self, World };

class Transform;

// Hears of every change to a watched transform: its local values, its parent or its children.
class TransformWatcher {
 public:
  virtual void OnTransformChanged(Transform& t) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;
  // Re-parents; with keepWorld the world pose stays, otherwise the local values stay.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // Direct child by name, or a path "a/b/c" below this transform.
  Transform* Find(std::string_view path) const;

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    Changed();
  }
  Vec3 localEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 e) {
    localRotation_ = Euler(e);
    Changed();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Changed();
  }

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return ToEuler(rotation()); }
  void SetEulerAngles(Vec3 e) { SetRotation(Euler(e)); }
  // World scale, ignoring skew from rotated parents.
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 right() const { return rotation() * kRight; }

  Mat4 localMatrix() const;
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vec3 TransformPoint(Vec3 p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
  Vec3 InverseTransformPoint(Vec3 p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

  // Moves by `v`, in own axes (Self) or world axes.
  void Translate(Vec3 v, Space space = Space::Self);
  // Turns by `degrees` about `axis`, in own axes (Self) or world axes.
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  // Turns by Euler angles (z, x, y order), in own or world axes.
  void Rotate(Vec3 eulers, Space space = Space::Self);
  // Turns so that forward points at `point`, with `worldUp` as the up hint.
  void LookAt(Vec3 point, Vec3 worldUp = kUp);

  // The one watcher told of every change (the UI watches what it lays out); nullptr for none.
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }

 private:
  void Changed() {
    if (watcher_) watcher_->OnTransformChanged(*this);
  }

  GameObject& owner_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  TransformWatcher* watcher_ = nullptr;
};

}  // namespace cw
