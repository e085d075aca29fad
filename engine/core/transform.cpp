/*
 * Works out world poses on demand by walking up the parent chain; only local values are stored, so
 * moving a parent needs no update below it. The world setters convert their argument into the
 * parent's space and store the result. A change is reported to the transform's own watcher, not to
 * those of its descendants.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace cw {

Transform* Transform::parent() const {
  return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

int Transform::childCount() const {
  return static_cast<int>(owner_.children_.size());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_.children_[index]->transform_;
}

// Takes one name per turn: "Arm/Hook" looks for a child Arm, then for Hook below it. The first
// child with a matching name is taken, without going back to try a twin, and an empty path gives
// this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (GameObject* c : cur->owner_.children_)
      if (c->name() == part) {
        next = &c->transform_;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  GameObject* np = newParent ? &newParent->owner_ : nullptr;
  if (np == owner_.parent_) return;
  for (GameObject* p = np; p; p = p->parent_)
    if (p == &owner_) return;  // would make a cycle
  // Read before Reparent, because these values are computed through the parent link that it
  // changes.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  Transform* oldParent = parent();
  owner_.world().Reparent(owner_, np);
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    const Vec3 ps = np ? np->transform_.lossyScale() : Vec3(1);
    // A world scale of 2 under a parent scale of 4 becomes 0.5 locally; on an axis where the
    // parent's scale is 0 the world value is kept, which avoids dividing by zero.
    localScale_ = Vec3(ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z);
  }
  Changed();
  if (oldParent) oldParent->Changed();
  if (newParent) newParent->Changed();
}

Mat4 Transform::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 m = localMatrix();
  for (GameObject* p = owner_.parent_; p; p = p->parent_) m = p->transform_.localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  // Composed without matrices: the hot path of physics sync and rendering.
  Vec3 p = localPosition_;
  for (GameObject* o = owner_.parent_; o; o = o->parent_) {
    const Transform& t = o->transform_;
    // Scale, then turn, then move: the same order as localMatrix, so both ways give the same
    // point.
    p = t.localRotation_ * (t.localScale_ * p) + t.localPosition_;
  }
  return p;
}

void Transform::SetPosition(Vec3 pos) {
  const Transform* p = parent();
  localPosition_ = p ? Vec3(p->worldToLocalMatrix() * Vec4(pos, 1)) : pos;
  Changed();
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (GameObject* p = owner_.parent_; p; p = p->parent_) q = p->transform_.localRotation_ * q;
  return q;
}

void Transform::SetRotation(Quat q) {
  const Transform* p = parent();
  // World rotation is the parent's times the local one, so the parent's inverse on the left leaves
  // the local part.
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * q : q);
  Changed();
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (GameObject* p = owner_.parent_; p; p = p->parent_) s *= p->transform_.localScale_;
  return s;
}

void Transform::Translate(Vec3 v, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * v : v));
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  const Quat q = AngleAxis(degrees, axis);
  // Multiplying on the right turns about the object's own axes; on the left of the world rotation
  // it turns about world axes.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vec3 eulers, Space space) {
  const Quat q = Euler(eulers);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 point, Vec3 worldUp) {
  const Vec3 dir = point - position();
  // A point this close gives no usable direction, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

}  // namespace cw
